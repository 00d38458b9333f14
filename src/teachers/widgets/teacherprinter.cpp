/*
 * Runs a print in two stages: the caller's refill writes the data at once, then a timed wait ends
 * by opening the report. Each registered button has a flag in m_allowed, and showButtons()
 * combines it with the state of the wait, so it must run after either changes.
 */
#include "teachers/widgets/teacherprinter.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/reportservice.h"
#include "platform/reporttexts.h"
#include "platform/widgets/printwait.h"

#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

namespace qalvor {

TeacherPrinter::TeacherPrinter(AppContext &context, QStackedWidget *place, QPushButton *listButton, QProgressBar *bar,
                               QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_place(place)
    , m_listButton(listButton)
    , m_bar(bar)
    , m_wait(new PrintWait(bar, context, {}))
{
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    addButton(listButton);
}

void TeacherPrinter::addButton(QPushButton *button)
{
    m_allowed.insert(button, true);
}

void TeacherPrinter::setAllowed(QPushButton *button, bool allowed)
{
    // During a wait the flag is just recorded; the button takes it up when the wait ends.
    m_allowed.insert(button, allowed);
    showButtons();
}

bool TeacherPrinter::print(const QString &report, const std::function<void(YearDatabase &)> &refill)
{
    if (isRunning())
        return false;
    try {
        refill(m_context.year());
    } catch (const DatabaseError &error) {
        qWarning("teachers print: %s", error.what());
        m_context.prompter().error(reports::texts::cardsUnavailable(m_context.session().workingYear()));
        return false;
    }
    // The callback runs after print() has returned, so it holds its own copy of the report name.
    // Its showButtons() call relies on isRunning() being false by then.
    m_wait->start([this, report] {
        // The buttons come back before the report shows: the office may print again from its preview.
        showButtons();
        reports::open(m_context, report);
    });
    showButtons();
    return true;
}

bool TeacherPrinter::isRunning() const
{
    return m_wait->isRunning();
}

void TeacherPrinter::step()
{
    m_wait->step();
}

void TeacherPrinter::showButtons()
{
    const bool waiting = isRunning();
    for (auto it = m_allowed.constBegin(); it != m_allowed.constEnd(); ++it)
        it.key()->setEnabled(it.value() && !waiting);
    // The cast gives both branches a common pointer type.
    m_place->setCurrentWidget(waiting ? static_cast<QWidget *>(m_bar) : m_listButton);
}

} // namespace qalvor
