#pragma once

#include <QStringList>

#include <optional>

namespace qalvor::shell {

// The lines of the tips file, one tip a line (empty lines too); nothing when the path is empty or no
// such file exists.
std::optional<QStringList> loadTips(const QString &path);

// Tip number 1 to `count` for a random number in [0, 1); 1 when there is no tip.
int pickTip(int count, double random);

// What the tip box says when the tips file is missing.
QString missingTipsText();

// The per-user setting "Show Tips at Startup" (read, never written): false only when it holds 0.
bool showTipsAtStartup();

} // namespace qalvor::shell
