#include "teacherpay/widgets/teacherpaytab.h"

#include "platform/widgets/firstbox.h"
#include "platform/widgets/tabstrip.h"
#include "teacherpay/teacherpaytexts.h"
#include "teacherpay/widgets/balancescorner.h"
#include "teacherpay/widgets/paycorner.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qalvor::teacherpay {

TeacherPayTab::TeacherPayTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture10"));
    auto *corners = new QTabWidget(this);
    corners->setObjectName(QStringLiteral("SSTab4"));
    m_pay = new PayCorner(context, corners);
    m_balances = new BalancesCorner(context, corners);
    corners->addTab(m_pay, texts::kTabPayment);
    corners->addTab(m_balances, texts::kTabFollowUp);
    placeTabsAsDrawn(corners);
    // Two short tabs always fit: without scroll buttons the strip keeps room for the wider, chosen one.
    corners->tabBar()->setUsesScrollButtons(false);
    focusFirstBoxOnTabChange(corners);
    // Either corner's tab, clicked, empties the follow-up; the pay corner keeps its state.
    connect(corners->tabBar(), &QTabBar::tabBarClicked, m_balances, &BalancesCorner::clear);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(corners);
}

void TeacherPayTab::load()
{
    m_pay->load();
}

void TeacherPayTab::setPrintWait(PrintWait *wait)
{
    m_pay->setPrintWait(wait);
    m_balances->setPrintWait(wait);
}

QList<QAbstractButton *> TeacherPayTab::printButtons() const
{
    QList<QAbstractButton *> buttons = m_pay->printButtons();
    buttons << m_balances->printButton();
    return buttons;
}

} // namespace qalvor::teacherpay
