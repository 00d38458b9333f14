/*
 * Builds two nested tab strips, the follow-up corner inside the outer one, and passes the page's
 * calls on to the panels. Loading, the print wait and the print button concern the owing panel
 * alone. A click on either strip empties the lists of both follow-up panels, while clearFollowUp
 * leaves the payment corner alone.
 */
#include "fees/widgets/feestab.h"

#include "fees/feestexts.h"
#include "fees/widgets/owingpanel.h"
#include "fees/widgets/paymentcorner.h"
#include "fees/widgets/receiptspanel.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/tabstrip.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor::fees {

FeesTab::FeesTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_corners(new QTabWidget(this))
    , m_followUp(new QTabWidget(m_corners))
    , m_owing(new OwingPanel(context, m_followUp))
    , m_receipts(new ReceiptsPanel(context, m_followUp))
    , m_payment(new PaymentCorner(context, m_corners))
{
    setObjectName(QStringLiteral("Picture4"));
    m_corners->setObjectName(QStringLiteral("SSTab2"));
    m_followUp->setObjectName(QStringLiteral("SSTab3"));
    m_followUp->addTab(m_owing, texts::kTabOwing);
    m_followUp->addTab(m_receipts, texts::kTabReceipts);
    m_corners->addTab(m_followUp, texts::kTabFollowUp);
    m_corners->addTab(m_payment, texts::kTabPayment);
    // Opens on the payment corner, the second tab added, so the index depends on the addTab order.
    m_corners->setCurrentIndex(1);
    for (QTabWidget *strip : {m_corners, m_followUp}) {
        placeTabsAsDrawn(strip);
        // Two short tabs always fit: a strip laid out before the page has its width would otherwise
        // stay scrolled and cut the first tab.
        strip->tabBar()->setUsesScrollButtons(false);
        focusFirstBoxOnTabChange(strip);
        // tabBarClicked answers the mouse, on the current tab too, and not the setCurrentIndex
        // call above.
        connect(strip->tabBar(), &QTabBar::tabBarClicked, this, &FeesTab::clearFollowUp);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_corners);
}

void FeesTab::load()
{
    m_owing->load();
}

void FeesTab::setPrintWait(PrintWait *wait)
{
    m_owing->setPrintWait(wait);
}

QList<QAbstractButton *> FeesTab::printButtons() const
{
    return {m_owing->printButton()};
}

void FeesTab::clearFollowUp()
{
    m_owing->clearLists();
    m_receipts->clearLists();
}

} // namespace qalvor::fees
