/*
 * Holds the waiting progress values and the tick of the last showing; callers poll Due or
 * MsUntilDue, then call Take.
 */
#include "link/progress_throttle.h"

#include <utility>

namespace q415v {

bool ProgressThrottle::Due(std::uint32_t now) const {
    return MsUntilDue(now) == 0;
}

int ProgressThrottle::MsUntilDue(std::uint32_t now) const {
    if (!Waiting()) {
        return -1;
    }
    // Unsigned differences stay right across the tick counter's wrap.
    const std::uint32_t since = m_shownAt ? now - *m_shownAt : m_intervalMs;
    return since >= m_intervalMs ? 0 : static_cast<int>(m_intervalMs - since);
}

ProgressThrottle::Values ProgressThrottle::Take(std::uint32_t now) {
    m_shownAt = now;
    return std::exchange(m_waiting, {});
}

} // namespace q415v
