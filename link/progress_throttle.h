#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace q415v {

// The transfer counter's latest position and text, let through to the window or the terminal
// at most once an interval: records come up to ten a second, and redrawing the counter for
// each costs more than the transfer itself. Position and text always go together, so they
// never disagree.
class ProgressThrottle {
public:
    struct Values {
        std::optional<int> pos;
        std::optional<std::string> text;
    };

    explicit ProgressThrottle(std::uint32_t intervalMs) : m_intervalMs(intervalMs) {}

    void SetPos(int pos) { m_waiting.pos = pos; }
    void SetText(std::string text) { m_waiting.text = std::move(text); }
    bool Waiting() const { return m_waiting.pos || m_waiting.text; }
    // True when a value waits and an interval has passed since the last showing (ticks in ms).
    bool Due(std::uint32_t now) const;
    // Milliseconds until Due, 0 when it is due now, -1 when nothing waits.
    int MsUntilDue(std::uint32_t now) const;
    // Hands over the waiting values and counts the next interval from now.
    Values Take(std::uint32_t now);

private:
    std::uint32_t m_intervalMs;
    Values m_waiting;
    std::optional<std::uint32_t> m_shownAt;
};

} // namespace q415v
