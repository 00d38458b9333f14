/*
 * Turns the staged rows of the bank list into a printed document. bankReport returns a definition
 * that points to bankLayout, which receives those rows and builds the page from top to bottom.
 * Both tables go through linesOf over the same rows and differ in the fields they read, while the
 * period and the totals come from the first row alone.
 */
#include "bank/bankreport.h"

#include "bank/bankhistory.h"
#include "bank/banktexts.h"
#include "core/displaytext.h"

namespace qalvor::bank {
namespace {

using namespace texts;

// The lines of one side of the account; a staged row belongs to the side whose fields it fills.
reports::Table linesOf(const reports::Rows &rows, const char *statement, const char *amount, const char *date)
{
    reports::Table table;
    table.columns = {{kStatementCaption, 4.0, Qt::AlignRight | Qt::AlignAbsolute},
                     {kAmountHeader, 1.5, Qt::AlignCenter},
                     {kDateCaption, 1.5, Qt::AlignCenter}};
    for (int row = 0; row < rows.count(); ++row) {
        const QString text = rows.at(row, QLatin1String(statement));
        const QString sum = rows.at(row, QLatin1String(amount));
        const QString day = rows.at(row, QLatin1String(date));
        // A deposit row leaves der, mor and dar empty, so it is skipped while the withdrawals are
        // gathered, and the other way round. One filled field is enough to keep a line.
        if (text.isEmpty() && sum.isEmpty() && day.isEmpty())
            continue;
        table.rows.push_back({text, sum, shownDay(day)});
    }
    return table;
}

} // namespace

reports::Definition bankReport()
{
    return {kBankReport, QStringLiteral("Tbanks"), kTabBankAccount, {}, &bankLayout};
}

reports::Document bankLayout(const QString &name, const reports::ReportInput &input)
{
    const reports::Rows &rows = input.rows;
    reports::DocumentBuilder builder(name, input.heading);
    // Period and figures are repeated on each staged row, so the first one speaks for all; with no
    // rows this gives empty text.
    const auto first = [&rows](const char *field) { return rows.count() > 0 ? rows.at(0, QLatin1String(field)) : QString(); };
    builder.addText(isolateNumbers(kFromDate + u' ' + shownDay(first("dat1")) + QStringLiteral("   ") + kTo + u' '
                                   + shownDay(first("dat2"))),
                    reports::DocumentBuilder::kBodySize * 1.1, true);
    builder.addText(kDepositsCaption, reports::DocumentBuilder::kBodySize, true);
    builder.addTable(linesOf(rows, "ded", "Mod", "dad"));
    builder.addText(kWithdrawalsCaption, reports::DocumentBuilder::kBodySize, true);
    builder.addTable(linesOf(rows, "der", "mor", "dar"));
    builder.addText(QString());

    reports::Table totals;
    for (const QString &caption : {kDepositsTotal, kWithdrawalsTotal, kBalanceCaption})
        totals.columns.push_back({caption, 1.0, Qt::AlignCenter});
    // A balance alone reads left to right, so that a negative one keeps its sign in front.
    totals.rows.push_back({first("dep"), first("Ret"), leftToRight(first("cre"))});
    builder.addTable(totals);
    return builder.finish();
}

} // namespace qalvor::bank
