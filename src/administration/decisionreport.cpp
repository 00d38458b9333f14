/*
 * Lays out the stored annual decisions as a heading and a table per class. decisionReport ties the
 * report's name to its table and to decisionLayout, which sorts a list of row numbers, leaving the
 * rows in place, and then walks it in runs of equal class names.
 */
#include "administration/decisionreport.h"

#include "students/reportcardstorage.h"

#include <algorithm>

namespace qalvor::administration {
namespace {

const QString kTitle = QStringLiteral("القرارات السنوية");
const QString kClassHeading = QStringLiteral("القسم: ");

} // namespace

reports::Definition decisionReport()
{
    return {kDecisionReport, students::annualCardTable(), kTitle, {}, &decisionLayout};
}

reports::Document decisionLayout(const QString &name, const reports::ReportInput &input)
{
    const reports::Rows &rows = input.rows;
    std::vector<int> order(rows.count());
    for (int row = 0; row < rows.count(); ++row)
        order[row] = row;
    // Classes in name order, as the class lists show them; the cards of a class keep their order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Names compare as text, character by character, so "10" comes before "2".
        return rows.at(a, QStringLiteral("cla")) < rows.at(b, QStringLiteral("cla"));
    });
    reports::DocumentBuilder builder(name, input.heading);
    // No step here: the inner loop moves i on, by at least one, since the row that gave cla always
    // matches it.
    for (std::size_t i = 0; i < order.size();) {
        const QString cla = rows.at(order[i], QStringLiteral("cla"));
        // The two characters isolate the class name's direction, so that digits or Latin letters
        // do not get reordered within the Arabic heading.
        builder.addText(kClassHeading + QChar(0x2068) + cla + QChar(0x2069), reports::DocumentBuilder::kBodySize * 1.2, true);
        reports::Table table;
        table.columns = {{QStringLiteral("الرقم"), 0.8, Qt::AlignCenter},
                         {QStringLiteral("الاسم"), 3.0, Qt::AlignRight | Qt::AlignAbsolute},
                         {QStringLiteral("المعدل العام"), 1.2, Qt::AlignCenter},
                         {QStringLiteral("القرار"), 1.2, Qt::AlignCenter}};
        for (; i < order.size() && rows.at(order[i], QStringLiteral("cla")) == cla; ++i) {
            const int row = order[i];
            // The cells follow the order of the four columns above; obs17 supplies the decision.
            table.rows.push_back({rows.at(row, QStringLiteral("mtr")), rows.at(row, QStringLiteral("nom")),
                                  rows.at(row, QStringLiteral("moy")), rows.at(row, QStringLiteral("obs17"))});
        }
        builder.addTable(table);
    }
    return builder.finish();
}

} // namespace qalvor::administration
