/*
 * Drives the banner through slide, blink, hold and close; the 71st call reaches 800 and already
 * starts blinking.
 */
#include "shell/bannersteps.h"

namespace qalvor::shell {

void BannerSteps::step()
{
    if (m_closed)
        return;
    if (m_left > 900 && m_counter == 0)
        m_left -= 200;
    if (m_left < 900 && m_counter < 8) {
        m_intervalMs = kBlinkMs;
        ++m_counter;
        m_textVisible = m_counter % 2 == 1;
    }
    // The call that counts to 8 also enters here and leaves 9.
    if (m_counter >= 8) {
        m_intervalMs = kHoldMs;
        m_textVisible = true;
        ++m_counter;
    }
    if (m_counter >= 15)
        m_closed = true;
}

} // namespace qalvor::shell
