/*
 * Checks that opening a year through its context upgrades an older database file. The test ages
 * the file directly: it drops two indexes, adds lesson lines with bad month numbers and totals,
 * and sets the version back to 2. It then opens the same file through the context and reads back
 * the version, the lines and the indexes.
 */
#include "core/database.h"
#include "core/schema.h"
#include "core/yeardatabase.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace qalvor;
using qalvor::test::TestFolder;

class RegisterUpgradeTest : public QObject {
    Q_OBJECT
private slots:
    // A year written before teachers were looked up by index is upgraded when opened: the serial
    // index is laid, month numbers that are not numbers are taken from the lesson's date or the month
    // named, and a percentage line's total becomes 0.
    void anOlderYearIsUpgradedOnOpen()
    {
        const TestFolder folder;
        const QString yearFile = folder.file(folder.year() + ".mdb");
        {
            // The connection lives only in this block, so it is released before the context opens
            // the file.
            const auto db = Database::open(yearFile);
            db->run("DROP INDEX Tprofesseurs_i2");
            db->run("DROP INDEX Tpresences_i4");
            // No month is named, so the number comes from the date: November gives 11.
            db->run("INSERT INTO Tpresences (ser, cas, dat, moi, mois, tot) VALUES ('1', 'h', '2012-11-05', '', '١١', '200')");
            // The named month, January, wins over the November date, so the result is 1 and not
            // 11.
            db->run("INSERT INTO Tpresences (ser, cas, dat, moi, mois, tot) VALUES ('1', 'm', '2012-11-05', 'يناير', 'x', '3000')");
            // A valid month number is kept even though the date is in November; only the empty
            // total changes. The next line does the same with a NULL total.
            db->run("INSERT INTO Tpresences (ser, cas, dat, moi, mois, tot) VALUES ('1', 'p', '2012-11-05', 'ابريل', 4, '')");
            db->run("INSERT INTO Tpresences (ser, cas, dat, moi, mois, tot) VALUES ('1', 'p', '2012-11-05', 'مايو', 5, NULL)");
            db->setUserVersion(2);
        }
        auto context = folder.context();
        const Database &db = context->year().cont1();
        QCOMPARE(db.userVersion(), schema::currentVersion(schema::Kind::Year));
        QStringList rows;
        // typeof tells a stored integer from text with the same digits, which would look alike in
        // the mois column.
        QSqlQuery query = db.run("SELECT cas, mois, typeof(mois), tot FROM Tpresences ORDER BY aut");
        while (query.next())
            rows << QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                query.value(3).toString()}.join(u'|');
        QCOMPARE(rows, (QStringList{"h|11|integer|200", "m|1|integer|3000", "p|4|integer|0", "p|5|integer|0"}));
        for (const char *index : {"Tprofesseurs_i2", "Tpresences_i4"})
            QVERIFY2(db.value("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?", {QLatin1String(index)}).toInt() == 1,
                     index);
    }
};

QALVOR_TEST(RegisterUpgradeTest)
#include "registerupgrade_test.moc"
