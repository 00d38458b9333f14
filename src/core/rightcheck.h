#pragma once

#include "core/session.h"

namespace qalvor {

class AppContext;

// Whether the logged-in user still holds the right of that status-bar panel, read again from the working
// year's users: a right taken away while its page was open no longer lets the user write through it. A
// user logged out, or whose users cannot be read, holds none.
bool rightHeld(AppContext &context, Session::Panel right);
// The same; when the right is not held the office is told that the user may not use the page.
bool rightHeldOrTell(AppContext &context, Session::Panel right);

} // namespace qalvor
