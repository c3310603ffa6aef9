#pragma once

#include <string>
#include <vector>

struct _XDisplay;

namespace q415v::test {

// Types physical keys on an X server through XTEST, as a keyboard would.
class XTestTypist {
public:
    explicit XTestTypist(const std::string& display);
    ~XTestTypist();
    XTestTypist(const XTestTypist&) = delete;
    XTestTypist& operator=(const XTestTypist&) = delete;

    // False where the server does not answer or lacks XTEST.
    bool IsOpen() const { return m_display != nullptr; }
    // Presses and releases each key (X key codes: evdev codes + 8).
    void Type(const std::vector<unsigned>& keycodes);
    // Presses or releases one key, for chords held over other keys.
    void Press(unsigned keycode, bool down);
    // Returns once the server has taken every key sent so far: what another connection asks
    // afterwards comes after them.
    void Sync();

private:
    _XDisplay* m_display = nullptr;
};

} // namespace q415v::test
