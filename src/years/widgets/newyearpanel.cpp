/*
 * Runs the panel that opens a new school year, from the question about open balances to the call
 * of openNewYear. start() shows the past year and fills the list from the calendar, chooseYear()
 * proposes the dates, and confirm() gathers the choice and starts the opening. m_expected is
 * worked out when the list is filled and travels with the choice to openNewYear. The last day is
 * derived from the first and is not part of the choice.
 */
#include "years/widgets/newyearpanel.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "core/yearsettings.h"
#include "platform/widgets/controls.h"
#include "years/newyeartexts.h"
#include "years/widgets/newyearprogress.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace qalvor::years {
namespace {

using namespace newyeartexts;

// The pickers show this day until a new year is chosen.
const QDate kUnchosenDay(2012, 10, 1);

// A calendar that cannot be read is logged and treated as empty, so the panel still opens with no
// year to choose. Only DatabaseError is caught here.
QList<CalendarYear> calendarOrNothing(AppContext &context)
{
    try {
        return yearCalendar(context.year());
    } catch (const DatabaseError &error) {
        qWarning("new year panel: calendar: %s", error.what());
        return {};
    }
}

} // namespace

NewYearPanel::NewYearPanel(AppContext &context, BalancesSource balances, std::function<void()> opened, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_balances(std::move(balances))
    , m_opened(std::move(opened))
    , m_pastYear(plainLabel(QString(), this, QStringLiteral("Label26")))
    , m_newYear(listBox(QStringLiteral("Combo8"), this))
    , m_firstDay(datePicker(QStringLiteral("DT4"), kUnchosenDay, this))
    , m_lastDay(datePicker(QStringLiteral("DT5"), kUnchosenDay, this))
    , m_wait(plainLabel(kWaitNotice, this, QStringLiteral("Label47")))
{
    setObjectName(QStringLiteral("Picture12"));
    QPushButton *confirmButton = namedButton(kConfirmNewYear, QStringLiteral("Command9"), this);
    // Two pairs a row, so that the panel stays low beside the sheet.
    auto *layout = new QGridLayout(this);
    const std::pair<QString, QWidget *> pairs[] = {
        {kPastYearCaption, m_pastYear}, {kNewYearCaption, m_newYear}, {kStartCaption, m_firstDay}, {kEndCaption, m_lastDay}};
    int place = 0;
    for (const auto &[text, control] : pairs) {
        // Even places go to columns 0 and 1, odd ones to columns 2 and 3. The fourth pair has
        // place 3, so its caption lands in row 1, column 2 and its control in column 3.
        layout->addWidget(plainLabel(text, this), place / 2, place % 2 * 2);
        layout->addWidget(control, place / 2, place % 2 * 2 + 1);
        ++place;
    }
    layout->addWidget(confirmButton, 2, 0, 1, 2, Qt::AlignHCenter);
    layout->addWidget(m_wait, 2, 2, 1, 2, Qt::AlignHCenter);
    m_wait->hide();
    hide();

    setTabOrderChain({m_newYear, m_firstDay, m_lastDay, confirmButton});
    makeDefaultButton(confirmButton, {m_newYear, m_firstDay, m_lastDay});
    onListChoice(m_newYear, m_firstDay, [this] { chooseYear(); });
    connect(m_firstDay, &QDateEdit::dateChanged, this, [this](const QDate &day) { m_lastDay->setDate(lastDayOf(day)); });
    connect(confirmButton, &QPushButton::clicked, this, &NewYearPanel::confirm);
}

bool NewYearPanel::start(const OpenBalances &figures)
{
    // Hidden before the question, so a No also closes a panel left open from an earlier start.
    hide();
    const QString warning = openBalancesWarning(figures);
    if (!warning.isEmpty() && !m_context.prompter().askYesNo(warning, Prompter::Icon::Information, Prompter::Answer::Yes))
        return false;
    // Must come before fillYears(), which reads this label to work out the expected year.
    m_pastYear->setText(m_context.session().panel(Session::Year));
    fillYears();
    show();
    return true;
}

void NewYearPanel::fillYears()
{
    const QList<CalendarYear> calendar = calendarOrNothing(m_context);
    m_newYear->clear();
    for (const CalendarYear &year : calendar)
        m_newYear->addItem(year.name);
    // A combo box selects its first item when it is filled from empty; this leaves no year chosen
    // until the user picks one.
    m_newYear->setCurrentIndex(-1);
    m_expected = expectedNextYear(calendar, m_pastYear->text());
}

void NewYearPanel::chooseYear()
{
    for (const CalendarYear &year : calendarOrNothing(m_context)) {
        if (year.name == m_newYear->currentText()) {
            m_firstDay->setDate(proposedStart(m_firstDay->date(), year.firstYear));
            // setDate() emits dateChanged only when the day really changes, so the last day is set
            // here too for the case where the proposed start equals the day already shown.
            m_lastDay->setDate(lastDayOf(m_firstDay->date()));
            return;
        }
    }
}

void NewYearPanel::confirm()
{
    // The last day can be edited by hand, so it is put back in step with the first day before the
    // opening starts.
    m_lastDay->setDate(lastDayOf(m_firstDay->date()));
    const NewYearChoice choice{m_pastYear->text(), m_newYear->currentText(), m_expected, m_firstDay->date()};
    // Lives on the stack for the whole opening because the callback handed to openNewYear points
    // back to it.
    NewYearProgressWindow progress(window());
    const auto outcome = openNewYear(
        m_context, choice, m_balances,
        [this] {
            m_wait->show();
            // The opening runs inside this click handler, so the notice is painted at once instead
            // of waiting for the event loop.
            m_wait->repaint();
        },
        {}, progress.callback());
    m_wait->hide();
    if (outcome == NewYearOutcome::Opened && m_opened)
        m_opened();
}

} // namespace qalvor::years
