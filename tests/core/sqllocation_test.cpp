/*
 * Scans the program's own source tree as text and fails when SQL or a table name turns up outside
 * the files meant to hold it. Two regular expressions decide what counts as a statement and which
 * paths may contain one. The list from owners() ties each table name to the exact set of files
 * that may mention it. It is used twice: tablesHaveOneOwner compares it with the sources, and
 * everyTableHasAnOwner compares it with the schema, so a new table needs a row here before the
 * tests pass. The small data-driven tests check the helpers themselves on fixed examples.
 */
#include "core/schemadefinition.h"
#include "support/testregistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The statements that write or read tables; a file that holds one must be a storage file.
bool holdsSql(const QString &text)
{
    // Matching is case-sensitive and needs the space after the keyword, so prose such as "select
    // the class" and a word such as SELECTED do not count. The text is searched as a whole, which
    // means that a statement quoted in a comment counts as well.
    static const QRegularExpression statement(
        QStringLiteral(R"(SELECT |INSERT INTO |UPDATE \S+ SET |DELETE FROM )"));
    return statement.match(text).hasMatch();
}

// Storage files of every area, and the core's schema and database layer.
bool mayHoldSql(const QString &relativePath)
{
    // The path is relative to src/ and uses forward slashes. In the first alternative "storage"
    // must be in the file name, since [^/]* cannot cross a folder. The other two are tied to the
    // start of the path, so only the schema and database files of core/ qualify.
    static const QRegularExpression allowed(
        QStringLiteral(R"(^(.*/)?[^/]*storage[^/]*\.cpp$|^core/schema[^/]*\.cpp$|^core/database\.cpp$)"));
    return allowed.match(relativePath).hasMatch();
}

// The files that may name a table: its owner and the report layouts printing from it; `covers` says
// which tables of which database ("year", "cards", "list") the row stands for.
struct Owner {
    // Becomes the name of the test row, so a failure shows which entry is concerned.
    const char *label;
    // A regular expression, not a plain name: it is set between word boundaries and may look at
    // the qualifier in front of the table.
    QString pattern;
    // Paths relative to src/. The set has to match exactly, so a file that stops naming the table
    // must be taken out again.
    QStringList holders;
    // Entries have the form "kind:table", the same form everyTableHasAnOwner builds from the
    // schema. One row may stand for tables of two databases.
    QStringList covers;
    // When true, a table that no source names yet is accepted. As soon as one file names it, the
    // holders are compared as usual.
    bool pending = false;
};

// Where the year and the cards database share a table name, two rows split it by qualifier. The
// pattern with (?<!cards\.) takes the name only when "cards." does not stand before it, and the
// pattern beginning with cards\. takes the rest. An unqualified mention therefore counts towards
// the year's table. A new row needs both a pattern for the sources and a covers entry for the
// schema.
const QList<Owner> &owners()
{
    static const QList<Owner> owners = {
        {"settings row", "Tseries", {"core/settingsstorage.cpp"}, {"year:Tseries"}},
        // The year's calendar and the year list are tables of one name in two databases.
        {"years", "Tannees", {"core/settingsstorage.cpp", "core/yearliststorage.cpp"}, {"year:Tannees", "list:Tannees"}},
        {"erased years", "Tannesssuprimees", {"core/yearliststorage.cpp"}, {"list:Tannesssuprimees"}},
        {"users", "Tutilisateurs", {"core/userstorage.cpp"}, {"year:Tutilisateurs"}},
        {"coefficients", "Tcoffdevoirs", {"core/coefficientstorage.cpp"}, {"year:Tcoffdevoirs"}},
        {"second coefficients", "Tcoffdevoirs1", {"core/coefficientstorage.cpp"}, {"year:Tcoffdevoirs1"}},
        {"card sheet", "Tcartes", {"core/cardsheetstorage.cpp"}, {"cards:Tcartes"}},
        {"classes", "Tclasses", {"classes/classstorage.cpp"}, {"year:Tclasses"}},
        {"subjects", "Tmatiers", {"classes/subjectstorage.cpp"}, {"year:Tmatiers"}},
        {"timetable", "Templois", {"classes/timetablestorage.cpp"}, {"year:Templois"}},
        {"partners", "Tpartenaires", {"administration/partnerstorage.cpp"}, {"year:Tpartenaires"}},
        {"staff", "Tfonctionnaires", {"administration/staffstorage.cpp"}, {"year:Tfonctionnaires"}},
        {"operation codes", "Tcodes", {"ledger/codestorage.cpp"}, {"year:Tcodes"}},
        {"cash lines", "Tcaisse", {"ledger/cashlinestorage.cpp"}, {"year:Tcaisse"}},
        {"movement print", "Tcaisses", {"ledger/cashlinestorage.cpp", "cashdesk/movementreport.cpp"}, {"cards:Tcaisses"}},
        {"journal", "Tjournal", {"ledger/journalstorage.cpp"}, {"year:Tjournal"}},
        {"receipts", R"((?<!cards\.)Trecus)", {"fees/accountstorage.cpp", "fees/feesreports.cpp"}, {"year:Trecus"}},
        {"receipt print", R"(cards\.Trecus)", {"fees/accountstorage.cpp"}, {"cards:Trecus"}},
        {"student accounts", "Tcompteetudiants", {"fees/accountstorage.cpp"}, {"year:Tcompteetudiants"}},
        {"receipt checks", "Tcontrolerecu", {"accounting/receiptcheckstorage.cpp"}, {"year:Tcontrolerecu"}},
        {"unpaid students print", "Tetudpaspaye", {"fees/owingstorage.cpp", "fees/feesreports.cpp"}, {"cards:Tetudpaspaye"}},
        {"teacher pay", "Tpayprofesseurs", {"teacherpay/teacherpaystorage.cpp"}, {"year:Tpayprofesseurs"}},
        {"unpaid teachers print", "Tprofpaspaye", {"teacherpay/teacherpaystorage.cpp"}, {"cards:Tprofpaspaye"}},
        {"teacher percentage print", "Tprofpourcentage", {"teacherpay/teacherpaystorage.cpp"}, {"cards:Tprofpourcentage"}},
        {"teacher pay print", "Tpayprof", {"teacherpay/teacherpaystorage.cpp"}, {"cards:Tpayprof"}},
        // The report of the expense print bears the table's name without the qualifier.
        {"expenses", R"((?<!cards\.)Tdepenses)", {"expenses/expensestorage.cpp", "expenses/expensereport.cpp"}, {"year:Tdepenses"}},
        {"expenses print", R"(cards\.Tdepenses)", {"expenses/expensestorage.cpp"}, {"cards:Tdepenses"}},
        {"staff pay", "Tpayfonctionnaires", {"expenses/expensestorage.cpp"}, {"year:Tpayfonctionnaires"}},
        {"partner cash", "Tpaypartenaires", {"partnercash/partnercashstorage.cpp"}, {"year:Tpaypartenaires"}},
        {"partner cash print", "Trecpaypartenaires", {"partnercash/partnercashstorage.cpp", "partnercash/partnerreport.cpp"},
         {"cards:Trecpaypartenaires"}},
        {"bank", "Tbank", {"bank/bankstorage.cpp"}, {"year:Tbank"}},
        {"bank print", "Tbanks", {"bank/bankstorage.cpp", "bank/bankreport.cpp"}, {"cards:Tbanks"}},
        {"marks", "Tnotes", {"students/marksstorage.cpp"}, {"year:Tnotes"}},
        {"absences", "Tabsences", {"students/absencestorage.cpp"}, {"year:Tabsences"}},
        {"report cards", "Tbulletin", {"students/reportcardstorage.cpp"}, {"cards:Tbulletin"}},
        {"identities", "Tnni", {"students/identitystorage.cpp"}, {"cards:Tnni"}},
        {"students", R"((?<!cards\.)Tetudiants)", {"students/studentstorage.cpp"}, {"year:Tetudiants"}},
        {"class list print", R"(cards\.Tetudiants)", {"students/classliststorage.cpp"}, {"cards:Tetudiants"}},
        {"entry cards print", "Tcarts", {"students/entrycardstorage.cpp", "students/entrycardreport.cpp"}, {"cards:Tcarts"}},
        {"subject results print", "Tnotesmat", {"students/subjectresultsstorage.cpp", "students/subjectresults.cpp"},
         {"cards:Tnotesmat"}},
        {"teachers", R"((?<!cards\.)Tprofesseurs)", {"teachers/teacherstorage.cpp", "teachers/teacherprintstorage.cpp"},
         {"year:Tprofesseurs"}},
        {"teachers print", R"(cards\.Tprofesseurs)", {"teachers/teacherprintstorage.cpp"}, {"cards:Tprofesseurs"}},
        {"registers", "Tpresences", {"teachers/registerstorage.cpp"}, {"year:Tpresences"}},
        {"hourly register print", "Tpresencesh", {"teachers/teacherprintstorage.cpp"}, {"cards:Tpresencesh"}},
        {"monthly register print", "Tpresencesm", {"teachers/teacherprintstorage.cpp"}, {"cards:Tpresencesm"}},
        {"percentage register print", "Tpresencesp", {"teachers/teacherprintstorage.cpp"}, {"cards:Tpresencesp"}},
    };
    return owners;
}

// The tables ("kind:name") no owner row stands for.
QStringList unownedOf(const QStringList &tables)
{
    // The covers of all rows are gathered first, because a table may be covered by any of them.
    QStringList covered;
    for (const Owner &owner : owners())
        covered << owner.covers;
    QStringList unowned;
    for (const QString &table : tables) {
        // The whole "kind:table" text is compared, so an owner of year:Tjournal does not stand for
        // cards:Tjournal. The result keeps the order of the input.
        if (!covered.contains(table))
            unowned << table;
    }
    return unowned;
}

} // namespace

class SqlLocationTest : public QObject {
    Q_OBJECT
private slots:
    // The rows for update show that the table may be qualified or still a placeholder: \S+ accepts
    // cards.Tbulletin as well as %1. The last two rows are near misses that must not match.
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

    // The refused rows each break one condition: a header has the wrong ending,
    // students/schema.cpp is outside core/, and storage/pages.cpp has the word only in its folder.
    void placesThatMayHoldSql_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("area storage") << "classes/classstorage.cpp" << true;
        QTest::newRow("core storage") << "core/settingsstorage.cpp" << true;
        QTest::newRow("schema") << "core/schemadefinition.cpp" << true;
        QTest::newRow("database") << "core/database.cpp" << true;
        QTest::newRow("cash tab storage") << "bank/bankstorage.cpp" << true;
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
        // QALVOR_SOURCE_DIR is a string literal joined at compile time. The slash at the end
        // matters: cutting root.size() characters then leaves "core/database.cpp" without a
        // leading slash, as the patterns expect.
        const QString root = QStringLiteral(QALVOR_SOURCE_DIR "/src/");
        QStringList misplaced;
        int scanned = 0;
        // Headers are searched too. No header path passes mayHoldSql, so a statement in one is
        // reported wherever the header lies.
        QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // A source that cannot be read fails the test, since skipping it would hide what it
            // holds.
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++scanned;
            const QString relative = path.mid(root.size());
            // Misplaced files are collected instead of failing at the first, so that one run names
            // them all.
            if (!mayHoldSql(relative) && holdsSql(QString::fromUtf8(file.readAll())))
                misplaced << relative;
        }
        // A wrong root would find no files and leave the list empty, which would look like
        // success. The lower limit rules that out.
        QVERIFY(scanned > 100);
        QCOMPARE(misplaced, QStringList());
    }

    // A table's name appears in the sources of its owner only (the schema aside; headers may name it
    // in their comments), and in the report layouts that print from it: every other area reaches it
    // through the owner's functions. Where two databases each have a table of one name, the rows tell
    // them apart by the "cards." qualifier the statements give the cards table. A table no page uses
    // yet belongs to the area that will.
    void tablesHaveOneOwner_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("holders");
        QTest::addColumn<bool>("pending");
        for (const Owner &owner : owners())
            QTest::newRow(owner.label) << owner.pattern << owner.holders << owner.pending;
    }

    // Searches the sources for one owner row's pattern and compares the files found with its
    // holders in both directions: a file too many fails, and so does a listed file that no longer
    // names the table.
    void tablesHaveOneOwner()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, holders);
        QFETCH(bool, pending);
        // The boundaries keep longer names apart: Tcaisse does not match inside Tcaisses, nor
        // Tnotes inside Tnotesmat. An underscore is a word character, so an index name such as
        // Trecus_i2 does not count as a mention of Trecus.
        const QRegularExpression name(QStringLiteral(R"(\b)") + table + QStringLiteral(R"(\b)"));
        const QString root = QStringLiteral(QALVOR_SOURCE_DIR "/src/");
        QStringList found;
        QDirIterator it(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(root.size());
            // The schema sources name tables in order to define them. The prefix takes in files
            // such as core/schemadefinition.cpp too.
            if (relative.startsWith(QLatin1String("core/schema")))
                continue;
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            // Comments in a .cpp file are part of the text searched, so a table named there counts
            // as used by that file.
            if (name.match(QString::fromUtf8(file.readAll())).hasMatch())
                found << relative;
        }
        // The directory iterator promises no order, so both lists are sorted before they are
        // compared. holders is this test's own copy, and sorting it leaves the owners list as it
        // was.
        found.sort();
        holders.sort();
        if (pending && found.isEmpty())
            return;
        QCOMPARE(found, holders);
    }

    // A planted table without an owner is reported; one with an owner is not.
    void unownedTablesAreFound_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QStringList>("unowned");
        QTest::newRow("owned") << QStringList{"year:Tcaisse", "cards:Trecus"} << QStringList();
        QTest::newRow("planted") << QStringList{"year:Tcaisse", "year:Tplanted"} << QStringList{"year:Tplanted"};
        // Tjournal has an owner in the year database only. The same name under cards must still be
        // reported, which a comparison by bare name would miss.
        QTest::newRow("same name, other database") << QStringList{"cards:Tjournal"} << QStringList{"cards:Tjournal"};
    }
    void unownedTablesAreFound()
    {
        QFETCH(QStringList, tables);
        QFETCH(QStringList, unowned);
        QCOMPARE(unownedOf(tables), unowned);
    }

    // Turns each schema table into its "kind:table" form and asks unownedOf for those without a
    // row. This is the test that fails when a table is added to the schema and nobody is named for
    // it.
    void everyTableHasAnOwner()
    {
        QStringList tables;
        // Each kind is paired with a pointer to its table list, so the lists are not copied. The
        // kind texts have to be spelled as in the covers entries.
        const QList<QPair<QString, const std::vector<qalvor::schema::Table> *>> kinds = {
            {QStringLiteral("year"), &qalvor::schema::yearTables()},
            {QStringLiteral("cards"), &qalvor::schema::cardsTables()},
            {QStringLiteral("list"), &qalvor::schema::yearListTables()}};
        for (const auto &[kind, list] : kinds) {
            for (const qalvor::schema::Table &table : *list)
                tables << kind + u':' + QLatin1String(table.name);
        }
        // Empty or shortened table lists would have few tables to report and could pass. The year
        // database alone cannot reach this limit with its 26 tables, so the other kinds must
        // contribute.
        QVERIFY(tables.size() > 40);
        QCOMPARE(unownedOf(tables), QStringList());
    }
};

QALVOR_TEST(SqlLocationTest)
#include "sqllocation_test.moc"
