#include "accounting/widgets/comptabilitepage.h"

#include "accounting/accountingframe.h"
#include "accounting/accountingtexts.h"
#include "accounting/widgets/annualpaymentstab.h"
#include "accounting/widgets/classrevenuetab.h"
#include "accounting/widgets/receiptcheckstab.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/skin.h"
#include "platform/widgets/tabstrip.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace accounting;

namespace {

QWidget *periodTab(const QString &fromName, const QString &toName, const QDate &today, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    auto *line = new QHBoxLayout;
    line->addWidget(plainLabel(texts::kFrom, tab));
    line->addWidget(datePicker(fromName, today, tab));
    line->addWidget(plainLabel(texts::kTo, tab));
    line->addWidget(datePicker(toName, today, tab));
    line->addStretch(1);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(line);
    layout->addStretch(1);
    return tab;
}

QWidget *ledgerTab(QWidget *parent)
{
    auto *tab = new QWidget(parent);
    auto *accounts = listBox(QStringLiteral("Combo1"), tab);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(accounts, 0, Qt::AlignLeading);
    layout->addStretch(1);
    return tab;
}

} // namespace

ComptabilitePage::ComptabilitePage(AppContext &context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("comptabilite"));
    const QDate today = context.today();
    FrameStart start{{today.addDays(-30), today}, QString(), {}, today.year(), today.year()};
    try {
        start = frameStart(context.year().cont1(), today);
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
    // The institution percent as the page read it, kept out of sight on the income statement tab.
    auto *incomeStatement = new QWidget(tabs);
    auto *percent = plainLabel(start.percent, incomeStatement, QStringLiteral("Label2"));
    percent->hide();
    tabs->addTab(new ClassRevenueTab(context, start, from, to, percent, tabs), texts::kTabClassRevenue);
    tabs->addTab(new AnnualPaymentsTab(context, start.classes, tabs), texts::kTabAnnualPayments);
    tabs->addTab(new ReceiptChecksTab(context, tabs), texts::kTabVerification);
    tabs->addTab(new QWidget(tabs), texts::kTabBalanceSheet);
    tabs->addTab(incomeStatement, texts::kTabIncomeStatement);
    tabs->addTab(ledgerTab(tabs), texts::kTabTrialBalance);
    tabs->addTab(periodTab(QStringLiteral("DT23"), QStringLiteral("DT24"), today, tabs), texts::kTabJournal);
    placeTabsAsDrawn(tabs);
    keepFocusInStrip(tabs);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(tabs, 1);
    applySkin(this, context);
}

} // namespace qalvor
