#include "years/widgets/copyprogress.h"

#include "years/widgets/progresswindow.h"
#include "years/yearstexts.h"

#include <QCoreApplication>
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
    m_dialog = progressWindow(m_parent, QStringLiteral("copyProgress"), texts::kCancel, kSteps);
    m_dialog->setLabelText(texts::kCopying);
    m_dialog->setWindowTitle(QStringLiteral("Qalvor"));
    m_dialog->setWindowModality(Qt::WindowModal);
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
