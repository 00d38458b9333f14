#pragma once

#include <QString>

namespace qalvor {

// Opens a file with the desktop's application for its kind. False when the desktop has no application
// for it or could not start one.
bool openWithDesktop(const QString &path);

} // namespace qalvor
