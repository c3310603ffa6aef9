#include "platform/system_keyboard.h"

#include <cstddef>
#include <utility>

namespace q415v {
namespace {

SystemKeyboard* g_systemKeyboard = nullptr;

bool FitsSide(SystemLayout layout, KeyboardSide side) {
    if (side == KeyboardSide::latin) {
        return layout == SystemLayout::us || layout == SystemLayout::usInternational;
    }
    return layout == SystemLayout::russian || layout == SystemLayout::russianTypewriter ||
           layout == SystemLayout::german;
}

} // namespace

SystemLayout SystemKeyboard::ActiveLayoutKind() {
    const std::vector<SystemLayout> layouts = InstalledLayouts();
    const int active = ActiveLayout();
    if (active < 0 || static_cast<std::size_t>(active) >= layouts.size()) {
        return SystemLayout::other;
    }
    return layouts[static_cast<std::size_t>(active)];
}

InProcessKeyboard::InProcessKeyboard() : m_layouts{SystemLayout::us} {}

void InProcessKeyboard::SetLayouts(std::vector<SystemLayout> layouts, int active) {
    m_layouts = std::move(layouts);
    m_active = active;
}

bool InProcessKeyboard::ActivateLayout(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_layouts.size()) {
        return false;
    }
    m_active = index;
    return true;
}

InProcessKeyboard& InProcessSystemKeyboard() {
    static InProcessKeyboard keyboard;
    return keyboard;
}

SystemKeyboard& CurrentSystemKeyboard() {
    return g_systemKeyboard != nullptr ? *g_systemKeyboard : InProcessSystemKeyboard();
}

std::vector<SystemLayout> CurrentKeyboard::InstalledLayouts() {
    return CurrentSystemKeyboard().InstalledLayouts();
}

int CurrentKeyboard::ActiveLayout() {
    return CurrentSystemKeyboard().ActiveLayout();
}

bool CurrentKeyboard::ActivateLayout(int index) {
    return CurrentSystemKeyboard().ActivateLayout(index);
}

std::optional<bool> CurrentKeyboard::CapsLockOn() {
    return CurrentSystemKeyboard().CapsLockOn();
}

void SetSystemKeyboard(SystemKeyboard* keyboard) {
    g_systemKeyboard = keyboard;
}

bool ActivateSystemLayout(SystemKeyboard& keyboard, KeyboardSide side) {
    // The first fitting layout in the system's order; the Cyrillic side takes a German layout
    // where it comes before any Russian one. A layout the system refuses is passed over, and
    // with no layout taken the active one stays: the side never leaves the user on a layout
    // of another language.
    const std::vector<SystemLayout> layouts = keyboard.InstalledLayouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (FitsSide(layouts[i], side) && keyboard.ActivateLayout(static_cast<int>(i))) {
            return true;
        }
    }
    return false;
}

} // namespace q415v
