#pragma once

#include "platform/keyboard_side.h"

#include <optional>
#include <vector>

namespace q415v {

// A layout of the window system, as far as the keyboard rules tell layouts apart: the ones a
// translation mode emulates or a keyboard side activates, every other language is `other`.
enum class SystemLayout { us, usInternational, german, russian, russianTypewriter, other };

// The window system's keyboard layouts.
class SystemKeyboard {
public:
    virtual ~SystemKeyboard() = default;

    // The installed layouts in the system's order.
    virtual std::vector<SystemLayout> InstalledLayouts() = 0;
    // The position of the active layout in InstalledLayouts, or -1 when none is known.
    virtual int ActiveLayout() = 0;
    // Makes the layout at that position the active one; false when it cannot.
    virtual bool ActivateLayout(int index) = 0;
    // Whether Caps Lock is on, where the window system can say it.
    virtual std::optional<bool> CapsLockOn() { return std::nullopt; }

    // The active layout, `other` when none is known.
    SystemLayout ActiveLayoutKind();
};

// A layout list kept in the process, where the window system tells none (offscreen, Wayland):
// it starts with the US layout alone, and tests set what they need.
class InProcessKeyboard : public SystemKeyboard {
public:
    InProcessKeyboard();
    void SetLayouts(std::vector<SystemLayout> layouts, int active);

    std::vector<SystemLayout> InstalledLayouts() override { return m_layouts; }
    int ActiveLayout() override { return m_active; }
    bool ActivateLayout(int index) override;

private:
    std::vector<SystemLayout> m_layouts;
    int m_active = 0;
};

// The keyboard the program uses: the window system's where the platform layer set one up,
// else the process-wide in-process list.
SystemKeyboard& CurrentSystemKeyboard();
// Asks, at each call, the keyboard that CurrentSystemKeyboard names then: for a user that lives
// longer than one choice of keyboard (the keyboard translation of the application object).
class CurrentKeyboard : public SystemKeyboard {
public:
    std::vector<SystemLayout> InstalledLayouts() override;
    int ActiveLayout() override;
    bool ActivateLayout(int index) override;
    std::optional<bool> CapsLockOn() override;
};

// Replaces it (nullptr: back to the in-process list). The caller keeps ownership.
void SetSystemKeyboard(SystemKeyboard* keyboard);
// The process-wide in-process list.
InProcessKeyboard& InProcessSystemKeyboard();

// The Latin side activates the first installed US layout (plain or international); the Cyrillic
// side the first Russian (standard or typewriter) or German one, whichever comes first. A layout
// the system refuses is passed over. When none is taken the active layout stays. True when a layout
// was taken.
bool ActivateSystemLayout(SystemKeyboard& keyboard, KeyboardSide side);

} // namespace q415v
