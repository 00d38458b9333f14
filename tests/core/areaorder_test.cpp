#include "support/sourcefiles.h"
#include "support/testregistry.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>

namespace {

// The level of every area folder of src: an area includes only its own files and areas of a lower
// level. Areas of one level know nothing of each other.
const QHash<QString, int> &levels()
{
    static const QHash<QString, int> levels = {
        {QStringLiteral("core"), 0},        {QStringLiteral("platform"), 1},    {QStringLiteral("classes"), 2},
        {QStringLiteral("students"), 3},    {QStringLiteral("teachers"), 4},    {QStringLiteral("ledger"), 4},
        // A salary settlement, booked from the staff page, writes an expense row.
        {QStringLiteral("expenses"), 5},    {QStringLiteral("administration"), 6},
        // The partner cash tab reads the partner register, the teacher pay tab the teachers.
        {QStringLiteral("fees"), 7},        {QStringLiteral("bank"), 7},        {QStringLiteral("partnercash"), 7},
        // The teacher pay tab reads the students' month payments for the class remainder.
        {QStringLiteral("teacherpay"), 8},
        {QStringLiteral("cashdesk"), 9},    {QStringLiteral("accounting"), 9},  {QStringLiteral("years"), 9},
        // The partners' profit accounts read the class revenue of the accounting area.
        {QStringLiteral("partners"), 10},   {QStringLiteral("shell"), 11},      {QStringLiteral("app"), 12},
    };
    return levels;
}

// What is wrong with a file of `area` including `included` (an area folder), or empty.
QString violation(const QString &area, const QString &included)
{
    if (area == included)
        return QString();
    if (!levels().contains(area))
        return QStringLiteral("%1 has no place in the order of areas").arg(area);
    if (!levels().contains(included))
        return QStringLiteral("%1 includes %2, which has no place in the order of areas").arg(area, included);
    if (levels().value(included) >= levels().value(area))
        return QStringLiteral("%1 includes %2").arg(area, included);
    return QString();
}

// Every include of another area in the text: the folder it names.
QStringList includedAreas(const QString &text)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z]+)/"),
                                            QRegularExpression::MultilineOption);
    QStringList areas;
    auto it = include.globalMatch(text);
    while (it.hasNext())
        areas << it.next().captured(1);
    return areas;
}

} // namespace

class AreaOrderTest : public QObject {
    Q_OBJECT
private slots:
    void rule_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own area") << "ledger" << "#include \"ledger/posting.h\"" << true;
        QTest::newRow("lower area") << "fees" << "#include \"ledger/posting.h\"" << true;
        QTest::newRow("widgets of a lower area") << "fees" << "#include \"platform/widgets/grid.h\"" << true;
        QTest::newRow("core up to platform") << "core" << "#include \"platform/desktopopen.h\"" << false;
        QTest::newRow("classes up to students") << "classes" << "  #include \"students/studentstorage.h\"" << false;
        QTest::newRow("same level") << "fees" << "#include \"bank/bankstorage.h\"" << false;
        QTest::newRow("ledger up to a tab") << "ledger" << "#include \"fees/feestables.h\"" << false;
        QTest::newRow("unknown area") << "newarea" << "#include \"core/money.h\"" << false;
        QTest::newRow("system header") << "core" << "#include <QString>" << true;
        QTest::newRow("comment") << "core" << "// see \"platform/desktopopen.h\"" << true;
    }
    void rule()
    {
        QFETCH(QString, area);
        QFETCH(QString, text);
        QFETCH(bool, allowed);
        QStringList found;
        for (const QString &included : includedAreas(text)) {
            if (const QString broken = violation(area, included); !broken.isEmpty())
                found << broken;
        }
        QCOMPARE(found.isEmpty(), allowed);
    }

    void sourcesKeepTheOrder()
    {
        const QList<qalvor::test::SourceFile> files = qalvor::test::sourceFiles();
        QStringList broken;
        for (const auto &[relative, text] : files) {
            QVERIFY2(!text.isEmpty(), qPrintable(relative));
            const QString area = relative.section(u'/', 0, 0);
            for (const QString &included : includedAreas(text)) {
                if (const QString why = violation(area, included); !why.isEmpty())
                    broken << relative + QStringLiteral(": ") + why;
            }
        }
        QVERIFY(files.size() > 100);
        broken.removeDuplicates();
        QCOMPARE(broken, QStringList());
    }
};

QALVOR_TEST(AreaOrderTest)
#include "areaorder_test.moc"
