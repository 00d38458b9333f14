#pragma once

namespace qalvor::shell {

// A page entering the main window from the right, in twips of its left edge: 2000 a step from 15000
// while it is still above 300, then it settles at 100. Eight steps in all.
class SlideIn {
public:
    static constexpr int kStart = 15000;
    static constexpr int kEnd = 100;
    // About one screen refresh; the whole slide takes about an eighth of a second.
    static constexpr int kStepMs = 16;

    int left() const { return m_left; }
    bool done() const { return m_done; }
    // One step; true when this step ended the slide.
    bool step();

private:
    int m_left = kStart;
    bool m_done = false;
};

} // namespace qalvor::shell
