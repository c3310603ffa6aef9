#include "platform/system_keyboard.h"

#include <cstddef>
#include <string_view>

namespace q415v {
namespace {

SystemKeyboard* g_systemKeyboard = nullptr;

bool EndsWith(std::string_view name, std::string_view language) {
    return name.size() >= language.size() && name.substr(name.size() - language.size()) == language;
}

} // namespace

std::string SystemKeyboard::ActiveLayoutName() {
    const std::vector<std::string> names = InstalledLayouts();
    const int active = ActiveLayout();
    if (active < 0 || static_cast<std::size_t>(active) >= names.size()) {
        return {};
    }
    return names[static_cast<std::size_t>(active)];
}

InProcessKeyboard::InProcessKeyboard() : m_names{"00000409"} {}

void InProcessKeyboard::SetLayouts(std::vector<std::string> names, int active) {
    m_names = std::move(names);
    m_active = active;
}

bool InProcessKeyboard::ActivateLayout(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_names.size()) {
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

std::vector<std::string> CurrentKeyboard::InstalledLayouts() {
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
    const std::vector<std::string> names = keyboard.InstalledLayouts();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool fits = side == KeyboardSide::latin
                              ? EndsWith(names[i], "409")
                              : EndsWith(names[i], "419") || EndsWith(names[i], "407");
        if (fits && keyboard.ActivateLayout(static_cast<int>(i))) {
            return true;
        }
    }
    return false;
}

} // namespace q415v
