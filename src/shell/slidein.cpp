/*
 * Steps a left edge down; the step reaching -1000 lands on kEnd instead.
 */
#include "shell/slidein.h"

namespace qalvor::shell {

bool SlideIn::step()
{
    if (m_done)
        return false;
    m_left -= 2000;
    if (m_left > 300)
        return false;
    m_left = kEnd;
    m_done = true;
    return true;
}

} // namespace qalvor::shell
