/*
 * Builds the progress dialog shared by the year operations and leaves its showing and closing to
 * the owner.
 */
#include "years/widgets/progresswindow.h"

#include <QProgressBar>
#include <QProgressDialog>

namespace qalvor::years {

std::unique_ptr<QProgressDialog> progressWindow(QWidget *parent, const QString &name, const QString &cancel, int steps)
{
    auto dialog = std::make_unique<QProgressDialog>(parent);
    dialog->setObjectName(name);
    if (cancel.isEmpty())
        dialog->setCancelButton(nullptr);
    else
        dialog->setCancelButtonText(cancel);
    dialog->setMinimumDuration(0);
    // Without these two, the dialog would reset and hide itself on reaching its last step.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    auto *bar = new QProgressBar(dialog.get());
    bar->setTextVisible(false);
    dialog->setBar(bar);
    // The range belongs to the bar, so it is set after the bar is replaced.
    dialog->setRange(0, steps);
    return dialog;
}

} // namespace qalvor::years
