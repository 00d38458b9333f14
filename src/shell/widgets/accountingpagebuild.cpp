#include "shell/widgets/accountingpagebuild.h"

#include "accounting/widgets/balancesheettab.h"
#include "accounting/widgets/comptabilitepage.h"
#include "core/appcontext.h"
#include "core/yeardatabase.h"
#include "shell/closingbalances.h"
#include "years/widgets/newyearpanel.h"

#include <QPushButton>

namespace qalvor::shell {
namespace {

// The figures of the sheet last shown that the warning about balances still open reads.
years::OpenBalances openBalancesShown(const BalanceSheetTab &sheet)
{
    return {sheet.figure(QStringLiteral("Label12")), sheet.figure(QStringLiteral("Label42")),
            sheet.figure(QStringLiteral("Label16")), sheet.figure(QStringLiteral("Label10")),
            sheet.figure(QStringLiteral("Label13"))};
}

} // namespace

QWidget *newAccountingPage(AppContext &context, QWidget *parent)
{
    auto *page = new ComptabilitePage(context, parent);
    BalanceSheetTab *sheet = page->balanceSheetTab();
    // The carried figures are the whole past year's, whatever period the sheet shows.
    auto closing = [&context] { return closingBalances(context.year(), context.today()); };
    // The page goes once the handler that opened the year has returned: the program is on the new year.
    auto opened = [page] {
        page->hide();
        page->deleteLater();
    };
    auto *panel = new years::NewYearPanel(context, closing, opened, sheet);
    sheet->addNewYearPanel(panel);
    QObject::connect(sheet->newYearButton(), &QPushButton::clicked, panel, [&context, sheet, panel] {
        if (hasAccountingRight(context))
            panel->start(openBalancesShown(*sheet));
    });
    return page;
}

} // namespace qalvor::shell
