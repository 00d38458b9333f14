#include "years/widgets/newyearprogress.h"

#include "years/newyeartexts.h"

#include <QCoreApplication>
#include <QProgressBar>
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
    return kPhaseListing;
}

} // namespace

NewYearProgressWindow::NewYearProgressWindow(QWidget *parent)
    : m_parent(parent)
{
}

NewYearProgressWindow::~NewYearProgressWindow() = default;

void NewYearProgressWindow::show(NewYearPhase phase)
{
    if (!m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>(m_parent);
        m_dialog->setObjectName(QStringLiteral("newYearProgress"));
        m_dialog->setWindowTitle(kNewYearButton);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setLayoutDirection(Qt::RightToLeft);
        m_dialog->setCancelButton(nullptr);
        // Shown and closed here, never by the window's own timer.
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        // The percentage does not show in right-to-left layouts.
        auto *bar = new QProgressBar(m_dialog.get());
        bar->setTextVisible(false);
        m_dialog->setBar(bar);
        m_dialog->setRange(0, int(NewYearPhase::Finished));
        m_dialog->setMinimumWidth(520);
        m_dialog->show();
    }
    m_dialog->setLabelText(phaseText(phase));
    m_dialog->setValue(int(phase));
    QCoreApplication::processEvents();
}

NewYearProgress NewYearProgressWindow::callback()
{
    return [this](NewYearPhase phase) {
        // The window goes before the message that tells the outcome.
        if (phase == NewYearPhase::Finished)
            m_dialog.reset();
        else
            show(phase);
    };
}

} // namespace qalvor::years
