/*
 * Scans the program's sources and fails when code under a widgets folder handles a database
 * connection itself. violations() turns one source text into a list of reasons, empty when the
 * text keeps the rule. rule() pins that function down on short snippets, allowed and refused, and
 * widgetsLeaveTheConnectionToTheLogic() applies it to the real sources, so a changed pattern is
 * tried on known text as well as on the tree.
 */
#include "support/sourcefiles.h"
#include "support/testregistry.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// What a page or dialog does that belongs to the logic it calls: opening the working year's
// connection, attaching the cards database, or handling a connection at all. Line comments do not
// count.
QStringList violations(const QString &text)
{
    static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    static const QRegularExpression opens(QStringLiteral("\\b(cont1|withCards)\\s*\\("));
    static const QRegularExpression includes(QStringLiteral("^\\s*#\\s*include\\s+\"core/database\\.h\""),
                                             QRegularExpression::MultilineOption);
    // The lookarounds accept the name only as a word of its own: "const Database &db" matches,
    // while YearDatabase and DatabaseError, which pages may use, do not.
    static const QRegularExpression names(QStringLiteral("(?<![A-Za-z0-9_])Database(?![A-Za-z0-9_])"));
    const QString code = QString(text).remove(comment);
    QStringList found;
    // Only the first call is reported, so a text gives at most three reasons however often it
    // breaks the rule.
    if (const auto match = opens.match(code); match.hasMatch())
        found << QStringLiteral("calls %1()").arg(match.captured(1));
    if (includes.match(code).hasMatch())
        found << QStringLiteral("includes core/database.h");
    if (names.match(code).hasMatch())
        found << QStringLiteral("names Database");
    return found;
}

} // namespace

class WidgetConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void rule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("year passed on") << "saveUser(m_context.year(), form);" << true;
        QTest::newRow("year opener named") << "YearDatabase &year = m_context.year();" << true;
        QTest::newRow("failure caught") << "} catch (const DatabaseError &error) {" << true;
        QTest::newRow("error header") << "#include \"core/databaseerror.h\"" << true;
        QTest::newRow("comment") << "// reads through cont1() of the Database" << true;
        QTest::newRow("opens the year") << "listUsers(m_context.year().cont1());" << false;
        QTest::newRow("attaches the cards") << "stage(m_context.year().withCards(), rows);" << false;
        QTest::newRow("holds a connection") << "const Database &db = m_year;" << false;
        QTest::newRow("includes the layer") << "  #include \"core/database.h\"" << false;
        QTest::newRow("function type") << "std::function<void(const Database &)> refill;" << false;
    }
    void rule()
    {
        QFETCH(QString, text);
        QFETCH(bool, allowed);
        QCOMPARE(violations(text).isEmpty(), allowed);
    }

    void widgetsLeaveTheConnectionToTheLogic()
    {
        QStringList broken;
        int scanned = 0;
        for (const auto &[relative, text] : qalvor::test::sourceFiles()) {
            // The second part of the path decides: a/widgets/b.cpp is scanned, widgets/b.cpp is
            // not.
            if (relative.section(u'/', 1, 1) != QLatin1String("widgets"))
                continue;
            // An empty text breaks no rule, so without this check it would pass unnoticed.
            QVERIFY2(!text.isEmpty(), qPrintable(relative));
            ++scanned;
            for (const QString &why : violations(text))
                broken << relative + QStringLiteral(": ") + why;
        }
        // Without a floor the test would also pass on a scan that found no files.
        QVERIFY(scanned > 50);
        QCOMPARE(broken, QStringList());
    }
};

QALVOR_TEST(WidgetConnectionTest)
#include "widgetconnection_test.moc"
