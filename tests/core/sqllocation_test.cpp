#include "support/testregistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The statements that write or read tables; a file that holds one must be a storage file.
bool holdsSql(const QString &text)
{
    static const QRegularExpression statement(
        QStringLiteral(R"(SELECT |INSERT INTO |UPDATE \S+ SET |DELETE FROM )"));
    return statement.match(text).hasMatch();
}

// Storage files of every area, and the core's schema and database layer.
bool mayHoldSql(const QString &relativePath)
{
    static const QRegularExpression allowed(
        QStringLiteral(R"(^(.*/)?[^/]*storage[^/]*\.cpp$|^core/schema[^/]*\.cpp$|^core/database\.cpp$)"));
    return allowed.match(relativePath).hasMatch();
}

} // namespace

class SqlLocationTest : public QObject {
    Q_OBJECT
private slots:
    void recognisesStatementsAndPlaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sql");
        QTest::newRow("select") << "db.run(\"SELECT cla FROM Tclasses\")" << true;
        QTest::newRow("insert") << "\"INSERT INTO Tnotes (cla) VALUES (?)\"" << true;
        QTest::newRow("update") << "\"UPDATE cards.Tbulletin SET cla = ?\"" << true;
        QTest::newRow("update built") << "\"UPDATE %1 SET cla = ?\"" << true;
        QTest::newRow("delete") << "\"DELETE FROM Tabsences WHERE cla = ?\"" << true;
        QTest::newRow("words") << "// select the class, then update the grid" << false;
        QTest::newRow("no statement") << "QString text = \"SELECTED\";" << false;
    }

    void recognisesStatementsAndPlaces()
    {
        QFETCH(QString, text);
        QFETCH(bool, sql);
        QCOMPARE(holdsSql(text), sql);
    }

    void placesThatMayHoldSql_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("area storage") << "classes/classstorage.cpp" << true;
        QTest::newRow("core storage") << "core/settingsstorage.cpp" << true;
        QTest::newRow("schema") << "core/schemadefinition.cpp" << true;
        QTest::newRow("database") << "core/database.cpp" << true;
        QTest::newRow("storage header") << "classes/classstorage.h" << false;
        QTest::newRow("logic") << "classes/classregister.cpp" << false;
        QTest::newRow("widget") << "classes/widgets/classespage.cpp" << false;
        QTest::newRow("schema of an area") << "students/schema.cpp" << false;
        QTest::newRow("storage folder") << "storage/pages.cpp" << false;
    }

    void placesThatMayHoldSql()
    {
        QFETCH(QString, path);
        QFETCH(bool, allowed);
        QCOMPARE(mayHoldSql(path), allowed);
    }

    // Every table's SQL sits behind the functions of a storage file; no other source holds any.
    void sqlOnlyInStorageFiles()
    {
        const QString root = QStringLiteral(QALVOR_SOURCE_DIR "/src/");
        QStringList misplaced;
        int scanned = 0;
        QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++scanned;
            const QString relative = path.mid(root.size());
            if (!mayHoldSql(relative) && holdsSql(QString::fromUtf8(file.readAll())))
                misplaced << relative;
        }
        QVERIFY(scanned > 100);
        QCOMPARE(misplaced, QStringList());
    }

    // A table's name appears in the sources of its owner only (the schema aside; headers may name it
    // in their comments): every other area reaches it through the owner's functions. Where the year
    // and cards databases each have a table of one name, the rows tell them apart by the "cards."
    // qualifier the statements give the cards table.
    void tablesHaveOneOwner_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("owner");
        QTest::newRow("settings row") << "Tseries" << "core/settingsstorage.cpp";
        QTest::newRow("users") << "Tutilisateurs" << "core/userstorage.cpp";
        QTest::newRow("coefficients") << "Tcoffdevoirs" << "core/coefficientstorage.cpp";
        QTest::newRow("card sheet") << "Tcartes" << "core/cardsheetstorage.cpp";
        QTest::newRow("classes") << "Tclasses" << "classes/classstorage.cpp";
        QTest::newRow("subjects") << "Tmatiers" << "classes/subjectstorage.cpp";
        QTest::newRow("timetable") << "Templois" << "classes/timetablestorage.cpp";
        QTest::newRow("partners") << "Tpartenaires" << "administration/partnerstorage.cpp";
        QTest::newRow("operation codes") << "Tcodes" << "cashdesk/codestorage.cpp";
        QTest::newRow("marks") << "Tnotes" << "students/marksstorage.cpp";
        QTest::newRow("absences") << "Tabsences" << "students/absencestorage.cpp";
        QTest::newRow("report cards") << "Tbulletin" << "students/reportcardstorage.cpp";
        QTest::newRow("identities") << "Tnni" << "students/identitystorage.cpp";
        QTest::newRow("students") << R"((?<!cards\.)Tetudiants)" << "students/studentstorage.cpp";
        QTest::newRow("class list print") << R"(cards\.Tetudiants)" << "students/classliststorage.cpp";
        QTest::newRow("receipt checks") << "Tcontrolerecu" << "accounting/receiptcheckstorage.cpp";
    }

    void tablesHaveOneOwner()
    {
        QFETCH(QString, table);
        QFETCH(QString, owner);
        const QRegularExpression name(QStringLiteral(R"(\b)") + table + QStringLiteral(R"(\b)"));
        const QString root = QStringLiteral(QALVOR_SOURCE_DIR "/src/");
        QStringList holders;
        QDirIterator it(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(root.size());
            if (relative.startsWith(QLatin1String("core/schema")))
                continue;
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            if (name.match(QString::fromUtf8(file.readAll())).hasMatch())
                holders << relative;
        }
        holders.sort();
        QCOMPARE(holders, QStringList{owner});
    }
};

QALVOR_TEST(SqlLocationTest)
#include "sqllocation_test.moc"
