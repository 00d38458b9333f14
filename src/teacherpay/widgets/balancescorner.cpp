/*
 * Shows the teachers' balances over a chosen period and prints them. show() reads the period into
 * m_balances and fills the grid from it; print() writes that same list for the report without
 * reading the balances again. Changing a date or pressing the mouse on a picker runs clear(),
 * which drops the list together with the grid, so the dates and the balances handed to the print
 * belong together.
 */
#include "teacherpay/widgets/balancescorner.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "fees/widgets/feesparts.h"
#include "platform/reportservice.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/printwait.h"
#include "teacherpay/teacherpayprint.h"
#include "teacherpay/teacherpaytexts.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::teacherpay {

BalancesCorner::BalancesCorner(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_from(datePicker(QStringLiteral("DT10"), context.today().addDays(-30), this))
    , m_to(datePicker(QStringLiteral("DT11"), context.today(), this))
    , m_grid(fees::namedGrid(QStringLiteral("grd15"), this))
    , m_print(namedButton(texts::kPrint, QStringLiteral("Command17"), this))
{
    using namespace texts;
    auto *showButton = namedButton(kShow, QStringLiteral("Command16"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(plainLabel(kFromDate, this));
    top->addWidget(m_from);
    top->addWidget(plainLabel(kToDate, this));
    top->addWidget(m_to);
    top->addWidget(showButton);
    top->addWidget(m_print);
    top->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(kFollowUpHeading, this));
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    // The chain follows the reading order of the form: the period, its two buttons, then the grid.
    setTabOrderChain({m_from, m_to, showButton, m_print, m_grid});
    clear();

    for (QDateEdit *picker : {m_from, m_to}) {
        picker->installEventFilter(this);
        connect(picker, &QDateEdit::dateChanged, this, &BalancesCorner::clear);
    }
    connect(showButton, &QPushButton::clicked, this, &BalancesCorner::show);
    connect(m_print, &QPushButton::clicked, this, &BalancesCorner::print);
}

void BalancesCorner::clear()
{
    // QTableWidget::clear() removes cells and header texts but keeps the table's size, so the rows
    // and columns are set to zero as well. The list goes too, or print() would still have the old
    // period's balances.
    m_balances.clear();
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(0);
}

bool BalancesCorner::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed and then passed on, so the picker still handles the click itself.
    if (event->type() == QEvent::MouseButtonPress)
        clear();
    return QWidget::eventFilter(watched, event);
}

void BalancesCorner::show()
{
    if (!hasAccountingRight(m_context))
        return;
    using namespace texts;
    QList<Balance> balances;
    try {
        balances = balancesBetween(m_context.year(), m_from->date(), m_to->date());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
    // Kept as a member for print(). After a failed read it is empty, and the grid then shows its
    // headers without rows.
    m_balances = balances;
    grid::prepare(m_grid, {kSerialHeader, kNameHeader, kDueHeader, kPaidHeader, kBalanceHeader},
                  {twips(1500), twips(3500), twips(1300), twips(1300), twips(1300)});
    QList<QStringList> rows;
    for (const Balance &balance : std::as_const(m_balances)) {
        // A negative balance keeps its sign in front inside the right-to-left grid.
        const ExactNumber left = balance.balance();
        rows << QStringList{balance.ser, balance.nom, balance.due.toText(), balance.paid.toText(),
                            left.isNegative() ? leftToRight(left.toText()) : left.toText()};
    }
    fees::setRows(m_grid, rows);
}

void BalancesCorner::print()
{
    // m_printWait is null until setPrintWait() is called; until then the button does nothing.
    if (!hasAccountingRight(m_context) || !m_printWait)
        return;
    try {
        writeBalancesPrint(m_context.year(), m_from->date(), m_to->date(), m_balances);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
        return;
    }
    // The report is opened from the callback, after its rows have been written above; a failed
    // write returns before this.
    m_printWait->start([this] { reports::open(m_context, kBalancesReport); });
}

} // namespace qalvor::teacherpay
