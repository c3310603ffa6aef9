#pragma once

#include "platform/system_keyboard.h"

#include <optional>

namespace q415v {

// What the window system reported with a key: the group and Caps Lock when it was pressed.
struct PressedState {
    int group = 0;
    bool capsLock = false;
};

// The system keyboard as it stood when the key being handled was pressed. Keys wait in the
// queue before they are handled, so a burst of keys around Caps Lock or a layout switch would
// otherwise be read at the state after its last key. Without such a state (a key the window
// system reports none with) the system's word now counts.
class PressedKeyboard : public SystemKeyboard {
public:
    explicit PressedKeyboard(SystemKeyboard& system) : m_system(system) {}

    // The state of the key being handled; nullopt once it is handled.
    void SetPressed(std::optional<PressedState> state) { m_pressed = state; }

    std::vector<SystemLayout> InstalledLayouts() override;
    int ActiveLayout() override;
    bool ActivateLayout(int index) override;
    std::optional<bool> CapsLockOn() override;

private:
    SystemKeyboard& m_system;
    std::optional<PressedState> m_pressed;
};

} // namespace q415v
