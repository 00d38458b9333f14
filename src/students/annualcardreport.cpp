/*
 * Draws report cards from rows of the card table, one separately built card per row. The layout
 * name carries the choices: the helpers derive the title, the number of subject blocks and the
 * mark columns from it, so the names must keep their form. annualCardLayout sorts the rows, then
 * addCard draws each with its own builder and appends the finished pages to the shared document.
 */
#include "students/annualcardreport.h"

#include "core/displaytext.h"
#include "core/gridsort.h"
#include "students/annualcards.h"
#include "students/reportcardstorage.h"
#include "students/markstexts.h"

#include <algorithm>
#include <numeric>

namespace qalvor::students {
namespace {

const QString kTitle = QStringLiteral("كشف الدرجات العام");

// The small card stops at 12 blocks, the limit by which annualCardLayoutFor chooses it. Other
// names, "Bulletin107" included, go through all kBlockCount blocks, since addCard leaves out the
// empty ones.
int blocksOf(const QString &name)
{
    return name == kAnnualCardSmall ? 12 : kBlockCount;
}

// 0 for the cards of the year, else the semester a name "Bulletin" + semester + size stands for.
int semesterOf(const QString &name)
{
    // "Bulletin107" has 11 characters and a 1 at index 8, giving semester 1; "Bulletin20" has only
    // 10, so the large card of the year gives 0.
    return name.size() == 11 && name.startsWith(QStringLiteral("Bulletin")) ? name.at(8).digitValue() : 0;
}

QString titleOf(const QString &name)
{
    const int semester = semesterOf(name);
    return semester == 0 ? kTitle : QStringLiteral("كشف الدرجات للفصل ") + (semester == 1 ? QStringLiteral("الأول") : QStringLiteral("الثاني"));
}

// Wraps the text in the Unicode first-strong isolate and its closing mark, so that a Latin class
// name does not reorder the Arabic around it.
QString isolated(const QString &text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

void addCard(reports::Document &document, const QString &name, const reports::ReportInput &input, int row)
{
    const reports::Rows &rows = input.rows;
    const auto field = [&](const QString &column) { return rows.at(row, column); };
    reports::Heading heading = input.heading;
    heading.institution = field(QStringLiteral("eco"));
    heading.year = field(QStringLiteral("ann"));
    heading.title = titleOf(name);
    heading.printed = QDate::fromString(field(QStringLiteral("dat")).left(10), Qt::ISODate);
    reports::DocumentBuilder builder(name, heading);
    builder.addText(QStringLiteral("القسم: ") + isolated(field(QStringLiteral("cla"))) + QStringLiteral("    الرقم: ")
                        + isolateNumbers(field(QStringLiteral("mtr"))) + QStringLiteral("    الاسم: ")
                        + field(QStringLiteral("nom")) + QStringLiteral("    الرقم التسلسلي: ")
                        + isolateNumbers(field(QStringLiteral("ser"))),
                    reports::DocumentBuilder::kBodySize, true);

    reports::Table table;
    table.columns = {{markstexts::kSubjectHeader, 3.0, Qt::AlignRight | Qt::AlignAbsolute},
                     {markstexts::kCoefficientHeader, 0.8, Qt::AlignCenter},
                     {QStringLiteral("معدل الاختبارات"), 1.2, Qt::AlignCenter},
                     {markstexts::kExamStem + QStringLiteral("1"), 0.9, Qt::AlignCenter},
                     {markstexts::kExamStem + QStringLiteral("2"), 0.9, Qt::AlignCenter},
                     {markstexts::kExamStem + QStringLiteral("3"), 0.9, Qt::AlignCenter},
                     {markstexts::kSubjectAverageHeader, 1.2, Qt::AlignCenter}};
    const int semester = semesterOf(name);
    // Prefix and block number make the column name: exam 2 of block 3 is "e23". The prefixes stand
    // in the order of the table columns.
    QStringList prefixes{"mat", "cof", "md", "e1", "e2", "e3", "mm"};
    if (semester != 0) {
        // Index 3 is exam 1 and index 4 exam 2, hence 2 + semester. The prefixes are cut to the
        // same three, so that headers and cells still line up.
        table.columns = {table.columns.at(0), table.columns.at(1), table.columns.at(2 + semester)};
        prefixes = QStringList{"mat", "cof", QStringLiteral("e%1").arg(semester)};
    }
    for (int k = 1; k <= blocksOf(name); ++k) {
        QStringList cells;
        for (const QString &prefix : prefixes)
            cells << field(prefix + QString::number(k));
        // A block without a subject name gives no line, but a named subject without marks does.
        if (!cells.front().isEmpty())
            table.rows.push_back(cells);
    }
    builder.addTable(table);

    reports::Table summary;
    summary.columns = {{QStringLiteral("المعدل العام"), 1.0, Qt::AlignCenter},
                       {QStringLiteral("التقدير"), 1.6, Qt::AlignCenter},
                       {QStringLiteral("Appréciation"), 1.6, Qt::AlignCenter},
                       {QStringLiteral("الرتبة"), 0.8, Qt::AlignCenter},
                       {QStringLiteral("ساعات الغياب"), 1.0, Qt::AlignCenter}};
    summary.rows.push_back({field(QStringLiteral("moy")), field(QStringLiteral("mena")), field(QStringLiteral("menf")),
                            field(QStringLiteral("ran")), field(QStringLiteral("Abs"))});
    builder.addTable(summary);
    reports::Document card = builder.finish();
    // The card is local to this call, so its pages are laid out in full and copied out before it
    // goes.
    card.layOutAll();
    for (int page = 0; page < card.pageCount(); ++page)
        document.drawn.push_back(card.page(page));
}

} // namespace

// Num selects a single student's card and Numm a class's; openAnnualCards filters by one or the
// other.
reports::Definition smallAnnualCardReport()
{
    return {kAnnualCardSmall, annualCardTable(), kTitle,
            {reports::FilterField::Num, reports::FilterField::Numm}, &annualCardLayout};
}

reports::Definition largeAnnualCardReport()
{
    return {kAnnualCardLarge, annualCardTable(), kTitle,
            {reports::FilterField::Num, reports::FilterField::Numm}, &annualCardLayout};
}

QList<reports::Definition> semesterCardReports()
{
    QList<reports::Definition> definitions;
    for (const int semester : {1, 2}) {
        // These are the three sizes semesterCardLayoutFor can return, one per range, so the names
        // here match those openAnnualCards asks for.
        for (const int size : {7, 13, 20}) {
            const QString name = semesterCardLayoutFor(semester, size);
            definitions.append({name, annualCardTable(), titleOf(name),
                                {reports::FilterField::Num, reports::FilterField::Numm}, &annualCardLayout});
        }
    }
    return definitions;
}

reports::Document annualCardLayout(const QString &name, const reports::ReportInput &input)
{
    reports::Document document;
    document.name = name;
    document.title = titleOf(name);
    // A class's cards come in the order of the class, by number in class, not in the order their rows
    // were first written.
    QList<int> order(input.rows.count());
    std::iota(order.begin(), order.end(), 0);
    // Sorts row indices, as the input is const; rows whose numbers compare equal keep the order
    // they came in.
    std::stable_sort(order.begin(), order.end(), [&input](int a, int b) {
        return gridsort::lessThan(input.rows.at(a, QStringLiteral("mtr")), input.rows.at(b, QStringLiteral("mtr")));
    });
    for (const int row : order)
        addCard(document, name, input, row);
    // With no rows to draw, one default page is added so that the document is not without pages.
    if (document.drawn.empty())
        document.drawn.emplace_back();
    return document;
}

} // namespace qalvor::students
