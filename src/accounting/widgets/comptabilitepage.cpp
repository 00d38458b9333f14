/*
 * Builds the accounting page and joins its tabs to one period. The opening values are read once
 * from the year database and handed to the tabs as they are built; the class revenue and trial
 * balance tabs also get the page's two date boxes themselves and so can read later changes. The
 * button on the top bar computes all the statements for the period in one call, then shares the
 * result out among the journal, trial balance, income statement and balance sheet tabs.
 */
#include "accounting/widgets/comptabilitepage.h"

#include "accounting/accountingframe.h"
#include "accounting/accountingtexts.h"
#include "accounting/statements.h"
#include "accounting/widgets/annualpaymentstab.h"
#include "accounting/widgets/balancesheettab.h"
#include "accounting/widgets/classrevenuetab.h"
#include "accounting/widgets/incomestatementtab.h"
#include "accounting/widgets/journaltab.h"
#include "accounting/widgets/receiptcheckstab.h"
#include "accounting/widgets/trialbalancetab.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/session.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/skin.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/tabstrip.h"
#include "platform/widgets/waitcursor.h"
#include "teacherpay/classremainder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace accounting;

ComptabilitePage::ComptabilitePage(AppContext &context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("comptabilite"));
    const QDate today = context.today();
    // A year that cannot be read has no percent to read either: it counts as an unreadable one.
    FrameStart start{
        {today.addDays(-30), today}, classremainder::institutionPercent(QString()), {}, today.year(), today.year()};
    // If frameStart() throws, the assignment does not take place and the values above stay: the
    // thirty days up to today, no classes and the current year twice. With today at 31 January,
    // the period starts on 1 January.
    try {
        start = frameStart(context.year(), today);
    } catch (const DatabaseError &error) {
        reportFailure(context.prompter(), sharedtexts::kReadFailed, error);
    }

    auto *bar = panel(QStringLiteral("Picture1"), this);
    auto *from = datePicker(QStringLiteral("DT1"), start.period.from, bar);
    auto *to = datePicker(QStringLiteral("DT2"), start.period.to, bar);
    auto *statements = namedButton(texts::kShowStatements, QStringLiteral("Command31"), bar);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->addWidget(plainLabel(texts::kFrom, bar));
    barLayout->addWidget(from);
    barLayout->addWidget(plainLabel(texts::kTo, bar));
    barLayout->addWidget(to);
    barLayout->addWidget(statements);
    barLayout->addStretch(1);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    // The tabs that the button fills are kept in variables for its handler; their order on the
    // page comes from the addTab calls below.
    auto *incomeStatement = new IncomeStatementTab(context, start.percent, tabs);
    auto *balanceSheet = new BalanceSheetTab(tabs);
    m_balanceSheet = balanceSheet;
    auto *trialBalance = new TrialBalanceTab(context, from, to, tabs);
    auto *journal = new JournalTab(context, today, tabs);
    tabs->addTab(new ClassRevenueTab(context, start, from, to, tabs), texts::kTabClassRevenue);
    tabs->addTab(new AnnualPaymentsTab(context, start.classes, tabs), texts::kTabAnnualPayments);
    tabs->addTab(new ReceiptChecksTab(context, tabs), texts::kTabVerification);
    tabs->addTab(balanceSheet, texts::kTabBalanceSheet);
    tabs->addTab(incomeStatement, texts::kTabIncomeStatement);
    tabs->addTab(trialBalance, texts::kTabTrialBalance);
    tabs->addTab(journal, texts::kTabJournal);
    placeTabsAsDrawn(tabs);
    focusFirstBoxOnTabChange(tabs);

    // The widget pointers and the percent are copied because the handler runs long after the
    // constructor's locals are gone. The context is taken by reference and must outlive the page.
    connect(statements, &QPushButton::clicked, this, [=, &context, percent = start.percent] {
        if (!hasAccountingRight(context))
            return;
        const Period period{from->date(), to->date()};
        const WaitCursor busy;
        try {
            // Everything is computed before a tab is touched, so a failure in this call leaves all
            // the tabs with their former statements.
            const Statements shown = statementsOf(context.year(), percent, period);
            // The journal tab takes its listing by value, so it gets a copy and the trial balance
            // is still whole for the next call.
            journal->showListing(shown.trialBalance.journal);
            trialBalance->showTrialBalance(shown.trialBalance);
            trialBalance->fillAccounts();
            incomeStatement->showIncome(shown.income);
            incomeStatement->showSummary(shown.summary);
            balanceSheet->showSheet(shown.balanceSheet);
        } catch (const DatabaseError &error) {
            // The handler goes on after the report, so the new year's button is set even when the
            // statements could not be read.
            reportFailure(context.prompter(), sharedtexts::kReadFailed, error);
        }
        // The new school year opens from the year in use only.
        balanceSheet->newYearButton()->setEnabled(context.session().panel(Session::YearKind)
                                                  != sharedtexts::kYearKindArchive);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(tabs, 1);
    // Called last, once the bar and the tabs are in place.
    applySkin(this, context);
}

} // namespace qalvor
