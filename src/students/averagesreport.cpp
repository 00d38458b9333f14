/*
 * Prints a class's results as one table ordered by rank. Averages, ranks and appreciations are
 * taken as stored in the card table and not computed here, so fillAnnualCards has to run first,
 * with ranking on, for the order to follow the current averages. openAverages picks the class by
 * its number, and averagesLayout, reached through the definition, draws the rows.
 */
#include "students/averagesreport.h"

#include "core/exactnumber.h"
#include "platform/reportservice.h"
#include "students/reportcardstorage.h"

#include <algorithm>

namespace qalvor::students {
namespace {

const QString kTitle = QStringLiteral("النتائج حسب المعدلات");

} // namespace

reports::Definition averagesReport()
{
    return {kAveragesReport, annualCardTable(), kTitle, {reports::FilterField::Numm}, &averagesLayout};
}

bool openAverages(AppContext &context, const QString &classNumber)
{
    bool isNumber = false;
    // "12" selects class number 12; a text such as "7A" is no number and becomes the filter 0.
    const qint64 number = classNumber.toLongLong(&isNumber);
    return reports::open(context, kAveragesReport, reports::Filter::of(reports::FilterField::Numm, isNumber ? number : 0));
}

reports::Document averagesLayout(const QString &name, const reports::ReportInput &input)
{
    const reports::Rows &rows = input.rows;
    std::vector<int> order(rows.count());
    for (int row = 0; row < rows.count(); ++row)
        order[row] = row;
    // Ranks by their value, so that "10" follows "9"; rows without a rank keep their order at the end.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto x = ExactNumber::read(rows.at(a, QStringLiteral("ran")));
        const auto y = ExactNumber::read(rows.at(b, QStringLiteral("ran")));
        if (x && y)
            return *x < *y;
        // Reached when at least one rank cannot be read: a ranked row goes before an unranked one,
        // and two unranked rows count as equal, which the sort needs for a consistent order. Ranks
        // "10", "-" and "9" come out as 9, 10, "-".
        return bool(x) && !y;
    });
    reports::DocumentBuilder builder(name, input.heading);
    // The class name is taken from the first row, so without rows this line is left out and only
    // the table headers remain.
    if (rows.count() > 0)
        builder.addText(QStringLiteral("القسم: ") + QChar(0x2068) + rows.at(0, QStringLiteral("cla")) + QChar(0x2069),
                        reports::DocumentBuilder::kBodySize * 1.2, true);
    reports::Table table;
    table.columns = {{QStringLiteral("الرتبة"), 0.8, Qt::AlignCenter},
                     {QStringLiteral("الرقم"), 0.8, Qt::AlignCenter},
                     {QStringLiteral("الاسم"), 3.0, Qt::AlignRight | Qt::AlignAbsolute},
                     {QStringLiteral("المعدل العام"), 1.2, Qt::AlignCenter},
                     {QStringLiteral("التقدير"), 1.6, Qt::AlignCenter},
                     {QStringLiteral("Appréciation"), 1.6, Qt::AlignCenter}};
    for (const int row : order)
        table.rows.push_back({rows.at(row, QStringLiteral("ran")), rows.at(row, QStringLiteral("mtr")),
                              rows.at(row, QStringLiteral("nom")), rows.at(row, QStringLiteral("moy")),
                              rows.at(row, QStringLiteral("mena")), rows.at(row, QStringLiteral("menf"))});
    builder.addTable(table);
    return builder.finish();
}

} // namespace qalvor::students
