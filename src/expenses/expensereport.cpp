/*
 * Describes the expense list to the report registry and lays out its pages from the staged print
 * rows. The definition carries a pointer to expenseLayout, so the layout runs later, on the rows
 * handed in at that time. Period and total come from the first row, since staging repeats them on
 * all rows.
 */
#include "expenses/expensereport.h"

#include "core/displaytext.h"
#include "expenses/expensetexts.h"

namespace qalvor::expenses {

reports::Definition expenseReport()
{
    return {kExpenseReport, QStringLiteral("Tdepenses"), texts::kTitle, {}, &expenseLayout, reports::Reading::ByPage};
}

reports::Document expenseLayout(const QString &name, const reports::ReportInput &input)
{
    using namespace texts;
    const reports::Rows &rows = input.rows;
    reports::DocumentBuilder builder(name, input.heading);
    // An empty list still says which period it covers only when a row carries it.
    if (rows.count() > 0) {
        builder.addText(isolateNumbers(kFromDate + u' ' + shownDay(rows.at(0, QStringLiteral("dat1"))) + QStringLiteral("   ")
                                       + kTo + u' ' + shownDay(rows.at(0, QStringLiteral("dat2")))),
                        reports::DocumentBuilder::kBodySize * 1.1, true);
    }
    // Column positions are looked up once, before the table is drawn, and captured by the row
    // callback. An absent name gives -1, for which values.value() returns an empty string instead
    // of failing.
    const auto field = [&rows](const char *name) { return rows.fields.indexOf(QLatin1String(name)); };
    builder.addTable({{kStatement, 4.4, Qt::AlignRight | Qt::AlignAbsolute},
                      {kSpentAmount, 1.5, Qt::AlignCenter},
                      {kOperationAccount, 2.6, Qt::AlignRight | Qt::AlignAbsolute},
                      {kDate, 1.5, Qt::AlignCenter}},
                     input.staged,
                     [dec = field("dec"), mon = field("mon"), com = field("com"), dat = field("dat")](
                         const QStringList &values, QStringList &cells) {
                         cells << values.value(dec) << values.value(mon) << values.value(com)
                               << shownDay(values.value(dat));
                     });
    builder.addText(QString());
    // Without a first row there is no staged total to read, so the page ends with 0.
    const QString total = rows.count() > 0 ? rows.at(0, QStringLiteral("tos")) : QStringLiteral("0");
    builder.addText(kTotal + QStringLiteral(" : ") + leftToRight(total), reports::DocumentBuilder::kBodySize * 1.1, true);
    return builder.finish();
}

} // namespace qalvor::expenses
