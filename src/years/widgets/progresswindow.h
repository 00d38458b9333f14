#pragma once

#include <memory>

class QProgressDialog;
class QString;
class QWidget;

namespace qalvor::years {

// A progress window of the year operations, shown at once: from 0 to `steps`, shown and closed by its
// owner, never by its own timer, its bar without the percentage that right-to-left layouts hide.
// `cancel` empty: no cancel button.
std::unique_ptr<QProgressDialog> progressWindow(QWidget *parent, const QString &name, const QString &cancel, int steps);

} // namespace qalvor::years
