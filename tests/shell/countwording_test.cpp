/*
 * Holds two separate checks on the record count: how a total is worded in Arabic, and which rows
 * of a year's database enter it. The wording runs from a table, one run for each row, and needs no
 * database. The counting test works on a fresh year and measures each insertion against the count
 * taken before it.
 */
#include "core/database.h"
#include "core/recordcountstorage.h"
#include "core/yeardatabase.h"
#include "shell/countwording.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::shell;
using qalvor::test::TestFolder;

class CountWordingTest : public QObject {
    Q_OBJECT
private slots:
    void wording_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("noun");
        const QString singular = QStringLiteral("سجلا ");
        const QString plural = QStringLiteral("سجلات ");
        // Zero stands apart from the other singular rows: its noun has no trailing space.
        QTest::newRow("0 keeps the starting noun") << qint64(0) << "0" << QStringLiteral("سجلا");
        // For 1 and 2 no digits are shown: the noun goes into the number field and the numeral
        // word into the noun field, so a caller must not parse number as a figure.
        QTest::newRow("1") << qint64(1) << QStringLiteral("سجلا ") << QStringLiteral("واحدا ");
        QTest::newRow("2") << qint64(2) << QStringLiteral("سجلان ") << QStringLiteral("اثنان ");
        QTest::newRow("3") << qint64(3) << "3" << plural;
        QTest::newRow("7") << qint64(7) << "7" << plural;
        QTest::newRow("10") << qint64(10) << "10" << plural;
        QTest::newRow("11") << qint64(11) << "11" << singular;
        QTest::newRow("99") << qint64(99) << "99" << singular;
        // From 3 on, the last two digits choose the noun: 03 to 10 take the plural, the rest the
        // singular. So 110 is plural by its 10, while 102 is singular by its 02 and does not get
        // the wording of 2.
        QTest::newRow("100: last digits 00") << qint64(100) << "100" << singular;
        QTest::newRow("101: last digits 01") << qint64(101) << "101" << singular;
        QTest::newRow("102: last digits 02") << qint64(102) << "102" << singular;
        QTest::newRow("103: last digits 03") << qint64(103) << "103" << plural;
        QTest::newRow("110: last digits 10") << qint64(110) << "110" << plural;
        QTest::newRow("111: last digits 11") << qint64(111) << "111" << singular;
        QTest::newRow("1003") << qint64(1003) << "1003" << plural;
        QTest::newRow("1011") << qint64(1011) << "1011" << singular;
        QTest::newRow("250007") << qint64(250007) << "250007" << plural;
    }
    void wording()
    {
        QFETCH(qint64, total);
        QFETCH(QString, number);
        QFETCH(QString, noun);
        const CountWording wording = countWording(total);
        QCOMPARE(wording.number, number);
        QCOMPARE(wording.noun, noun);
    }

    void countLeavesStaffOut()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        // Taken before any insertion, as the base for the comparisons below.
        const qint64 fresh = countYearRecords(db);
        // The settings row, both coefficient rows, the calendar and the first user.
        const qint64 calendar = db.value(QStringLiteral("SELECT count(*) FROM Tannees")).toLongLong();
        QCOMPARE(fresh, 4 + calendar);

        // A staff member and a payment to him are two new rows, yet the count must stay at fresh.
        db.run(QStringLiteral("INSERT INTO Tfonctionnaires (nom, tel, foc) VALUES ('a', '', '')"));
        db.run(QStringLiteral("INSERT INTO Tpayfonctionnaires (mtr, aut, nom) VALUES (1, 1, 'a')"));
        QCOMPARE(countYearRecords(db), fresh);

        // One class and one receipt check do count, one each, which also shows that the unchanged
        // count above is no stale figure.
        db.run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES ('1A', 1, '1')"));
        db.run(QStringLiteral("INSERT INTO Tcontrolerecu (rec, mon, dat, act) VALUES (1, '5', '2012-10-01', '1')"));
        QCOMPARE(countYearRecords(db), fresh + 2);
    }
};

QALVOR_TEST(CountWordingTest)
#include "countwording_test.moc"
