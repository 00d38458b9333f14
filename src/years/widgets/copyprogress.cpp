#include "years/widgets/copyprogress.h"

#include "years/yearstexts.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>

namespace qalvor::years {
namespace {

constexpr int kSteps = 1000;
// A copy shorter than this shows no window at all.
constexpr qint64 kShowAfterMs = 300;

} // namespace

CopyProgress::CopyProgress(QWidget *parent)
    : m_parent(parent)
{
}

CopyProgress::~CopyProgress() = default;

void CopyProgress::show()
{
    m_dialog = std::make_unique<QProgressDialog>(texts::kCopying, texts::kCancel, 0, kSteps, m_parent);
    m_dialog->setObjectName(QStringLiteral("copyProgress"));
    m_dialog->setWindowTitle(QStringLiteral("Qalvor"));
    m_dialog->setWindowModality(Qt::WindowModal);
    // Shown and closed here, never by the window's own timer.
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    // The percentage does not show in right-to-left layouts.
    auto *bar = new QProgressBar(m_dialog.get());
    bar->setTextVisible(false);
    m_dialog->setBar(bar);
    m_dialog->setMinimumWidth(420);
    m_dialog->show();
}

filesteps::Progress CopyProgress::callback()
{
    return [this](qint64 done, qint64 total) {
        if (!m_clock.isValid())
            m_clock.start();
        if (done >= total) {
            // The last bytes: the window goes before the message that tells the outcome.
            m_dialog.reset();
            return !m_cancelled;
        }
        if (!m_dialog && m_clock.elapsed() >= kShowAfterMs)
            show();
        if (m_dialog) {
            m_dialog->setValue(total > 0 ? static_cast<int>(done * kSteps / total) : 0);
            // The program keeps painting, and the cancel button can be pressed.
            QCoreApplication::processEvents();
            m_cancelled = m_cancelled || m_dialog->wasCanceled();
        }
        return !m_cancelled;
    };
}

} // namespace qalvor::years
