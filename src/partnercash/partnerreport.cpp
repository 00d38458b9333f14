/*
 * Lays out the partner account from the rows staged in the print table. The heading, totals and
 * balance are read from the first row, since each row repeats them, while the two tables are
 * picked out of the same rows by which date field is filled. Without rows only the list titles and
 * the column headings are laid out.
 */
#include "partnercash/partnerreport.h"

#include "core/displaytext.h"
#include "partnercash/partnercashtexts.h"

namespace qalvor::partnercash {
namespace {

// The lines of one side: the rows whose date field is filled.
reports::Table sideOf(const reports::Rows &rows, const QString &dateField, const QString &amountField)
{
    reports::Table table;
    table.columns = {{texts::kDate, 1.0, Qt::AlignCenter}, {texts::kAmount, 1.0, Qt::AlignCenter}};
    for (int row = 0; row < rows.count(); ++row) {
        // A staged row belongs to one side only and leaves the other side's date empty. With two
        // received lines and one paid-in line, the "dtr" table takes two of the three rows and the
        // "dtp" table takes one.
        const QString date = rows.at(row, dateField);
        if (!date.isEmpty())
            table.rows.push_back({shownDay(date), rows.at(row, amountField)});
    }
    return table;
}

} // namespace

reports::Definition partnerReport()
{
    return {kPartnerReport, QStringLiteral("Trecpaypartenaires"), texts::kTitle, {}, &partnerLayout};
}

reports::Document partnerLayout(const QString &name, const reports::ReportInput &input)
{
    using namespace texts;
    const reports::Rows &rows = input.rows;
    // Guards the read of row 0, so an empty print table yields empty text.
    const auto first = [&rows](const char *field) { return rows.count() > 0 ? rows.at(0, QLatin1String(field)) : QString(); };
    reports::DocumentBuilder builder(name, input.heading);
    constexpr double kLine = reports::DocumentBuilder::kBodySize * 1.1;
    if (rows.count() > 0) {
        builder.addText(kName + QStringLiteral(" : ") + first("nom") + QStringLiteral("     ") + kPhone + QStringLiteral(" : ")
                            + leftToRight(first("tel")),
                        kLine, true);
        builder.addText(isolateNumbers(kFromDate + u' ' + shownDay(first("dat1")) + QStringLiteral("   ") + kToDate + u' '
                                       + shownDay(first("dat2"))),
                        kLine, true);
    }
    builder.addText(kReceivedList, kLine, true);
    builder.addTable(sideOf(rows, QStringLiteral("dtr"), QStringLiteral("mor")));
    builder.addText(kPaidInList, kLine, true);
    builder.addTable(sideOf(rows, QStringLiteral("dtp"), QStringLiteral("mop")));
    builder.addText(QString());
    if (rows.count() > 0) {
        builder.addText(kPaidTotal + QStringLiteral(" : ") + leftToRight(first("mpay")), kLine);
        builder.addText(kReceivedTotal + QStringLiteral(" : ") + leftToRight(first("mrec")), kLine);
        // Word and amount are joined without a separator because the creditor and debtor words end
        // in a blank.
        builder.addText(first("cas") + leftToRight(first("cre")), kLine, true);
    }
    return builder.finish();
}

} // namespace qalvor::partnercash
