/*
 * Forwards to the wrapped SystemKeyboard, except for the layout and Caps Lock reads, which take
 * the pressed state while SetPressed holds one.
 */
#include "platform/pressed_keyboard.h"

namespace q415v {

std::vector<SystemLayout> PressedKeyboard::InstalledLayouts() {
    return m_system.InstalledLayouts();
}

int PressedKeyboard::ActiveLayout() {
    return m_pressed ? m_pressed->group : m_system.ActiveLayout();
}

bool PressedKeyboard::ActivateLayout(int index) {
    return m_system.ActivateLayout(index);
}

std::optional<bool> PressedKeyboard::CapsLockOn() {
    return m_pressed ? std::optional<bool>(m_pressed->capsLock) : m_system.CapsLockOn();
}

} // namespace q415v
