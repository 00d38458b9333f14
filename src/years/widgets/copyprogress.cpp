#include "years/widgets/copyprogress.h"

#include "years/yearstexts.h"

#include <QProgressBar>
#include <QProgressDialog>

namespace qalvor::years {
namespace {

constexpr int kSteps = 1000;

} // namespace

CopyProgress::CopyProgress(QWidget *parent)
    : m_dialog(std::make_unique<QProgressDialog>(texts::kCopying, texts::kCancel, 0, kSteps, parent))
{
    m_dialog->setObjectName(QStringLiteral("copyProgress"));
    m_dialog->setWindowTitle(QStringLiteral("Qalvor"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(300);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    // The percentage does not show in right-to-left layouts.
    auto *bar = new QProgressBar(m_dialog.get());
    bar->setTextVisible(false);
    m_dialog->setBar(bar);
    m_dialog->setMinimumWidth(420);
    m_dialog->setValue(0);
}

CopyProgress::~CopyProgress() = default;

filesteps::Progress CopyProgress::callback()
{
    return [dialog = m_dialog.get()](qint64 done, qint64 total) {
        // A modal progress window lets the program paint and the cancel button be pressed here.
        dialog->setValue(total > 0 ? static_cast<int>(done * kSteps / total) : 0);
        return !dialog->wasCanceled();
    };
}

} // namespace qalvor::years
