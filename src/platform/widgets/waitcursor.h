#pragma once

namespace qalvor {

// While it lives, the mouse shows the wait cursor over the program's windows, so that work that may
// pass a second on a large school (a whole year's statements, the start of a long print) never leaves
// the window still without a sign. A prompt shown meanwhile takes the ordinary arrow (ArrowWhileAsking).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// While it lives, a question or message asks with the ordinary arrow even inside work under the wait
// cursor; with no wait cursor on, it changes nothing.
class ArrowWhileAsking {
public:
    ArrowWhileAsking();
    ~ArrowWhileAsking();
    ArrowWhileAsking(const ArrowWhileAsking &) = delete;
    ArrowWhileAsking &operator=(const ArrowWhileAsking &) = delete;

private:
    bool m_set;
};

} // namespace qalvor
