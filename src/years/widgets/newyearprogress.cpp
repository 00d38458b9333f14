/*
 * Shows a window that follows the phases of opening a new year. The function returned by
 * callback() sends each phase to show(), which creates the dialog on the first one and updates it
 * afterwards, while Finished destroys it. If no phase is reported, no window appears.
 */
#include "years/widgets/newyearprogress.h"

#include "years/newyeartexts.h"
#include "years/widgets/progresswindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>

namespace qalvor::years {
namespace {

using namespace newyeartexts;

QString phaseText(NewYearPhase phase)
{
    switch (phase) {
    case NewYearPhase::Balances:
        return kPhaseBalances;
    case NewYearPhase::Building:
        return kPhaseBuilding;
    case NewYearPhase::Booking:
        return kPhaseBooking;
    case NewYearPhase::Archiving:
        return kPhaseArchiving;
    case NewYearPhase::Listing:
    case NewYearPhase::Finished:
        break;
    }
    // Listing gets its text here. Finished shares the path only to complete the switch, since
    // callback() never passes it to show().
    return kPhaseListing;
}

} // namespace

NewYearProgressWindow::NewYearProgressWindow(QWidget *parent)
    : m_parent(parent)
{
}

// Defined here, where QProgressDialog is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
NewYearProgressWindow::~NewYearProgressWindow() = default;

void NewYearProgressWindow::show(NewYearPhase phase)
{
    if (!m_dialog) {
        m_dialog = progressWindow(m_parent, QStringLiteral("newYearProgress"), QString(), int(NewYearPhase::Finished));
        m_dialog->setWindowTitle(kNewYearButton);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setLayoutDirection(Qt::RightToLeft);
        m_dialog->setMinimumWidth(520);
        m_dialog->show();
    }
    m_dialog->setLabelText(phaseText(phase));
    m_dialog->setValue(int(phase));
    // The program keeps painting; no key or click reaches it until the opening ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

NewYearProgress NewYearProgressWindow::callback()
{
    // The function keeps a plain pointer to this object, so it must not be called after the object
    // is gone.
    return [this](NewYearPhase phase) {
        // The window goes before the message that tells the outcome.
        if (phase == NewYearPhase::Finished)
            m_dialog.reset();
        else
            show(phase);
    };
}

} // namespace qalvor::years
