#pragma once

namespace qalvor::shell {

// The denial banner's life, step by step: it enters from the right (200 twips a step while its left
// edge is beyond 900), blinks its text on 250 ms steps until the counter reaches 8, then holds the
// text on 500 ms steps and closes at the count of 15.
class BannerSteps {
public:
    static constexpr int kStartLeft = 15000;
    // The entry's steps run at about one screen refresh, so the entry takes about a second.
    static constexpr int kEntryMs = 16;
    static constexpr int kBlinkMs = 250;
    static constexpr int kHoldMs = 500;

    int left() const { return m_left; }
    int counter() const { return m_counter; }
    bool textVisible() const { return m_textVisible; }
    bool closed() const { return m_closed; }
    // Delay before the next step.
    int intervalMs() const { return m_intervalMs; }

    void step();

private:
    int m_left = kStartLeft;
    int m_counter = 0;
    int m_intervalMs = kEntryMs;
    bool m_textVisible = false;
    bool m_closed = false;
};

} // namespace qalvor::shell
