#pragma once

#include "timing.h"

#include <QString>

#include <functional>

// The start-up as the office meets it: a real process started on the school, timed from its start to
// the moment Enter works on the start panel, then to the main window with the user logged in.
namespace qalvor::bench {

// The child's side: the program's start path on the folder, which prints "enter" once the start
// panel's Enter button works, presses it, logs in through the login panel and prints "login"; the
// parent then stops it.
int runStartupChild(const QString &folder);

// The parent's side: starts the child `runs` times (the first after `dropCache`) and adds the lines,
// each held against `floor` (the plain open and count of the year): the start with the count the
// previous session kept, and the start of a year never counted before.
void measureStartup(Lines &lines, const QString &folder, const std::function<void()> &dropCache, const Measured &floor);

} // namespace qalvor::bench
