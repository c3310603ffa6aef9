#pragma once

#include "platform/pressed_keyboard.h"

#include <Qt>
#include <cstdint>
#include <optional>

class QKeyEvent;

namespace q415v {

// Qt's key events in the key codes the keyboard rules speak.

// The virtual-key code of a key event: letters and digits of a Latin layout by their own code,
// the editing, function and keypad keys by theirs, every other key (punctuation, the letters
// of a non-Latin layout) by its position on a US keyboard. 0 when none is known.
unsigned VirtualKeyOf(const QKeyEvent& event);

// The scan code of a key event (the PC set-1 code): the window system's key code less 8 where
// it gives one (X11 and Wayland give evdev codes plus 8), else the key's US position.
unsigned EventScanCode(const QKeyEvent& event, unsigned virtualKey);

// True for the right Alt key (AltGr), whatever symbol the layout gives it.
bool IsRightAlt(const QKeyEvent& event);

// The group and Caps Lock of an X key event's state field (an XKB client's: Lock is bit 1, the
// group bits 13 and 14).
PressedState XKeyState(std::uint32_t state);

// The state a key event was pressed in, where the window system reports it with the key (X11);
// nothing for other window systems and for keys the program makes itself.
std::optional<PressedState> EventPressedState(const QKeyEvent& event);

// True when Alt is held without Shift, Ctrl or the logo key: the accelerators' chord.
bool IsAltAlone(Qt::KeyboardModifiers modifiers);

// Qt's key for a virtual-key code, or 0 (Qt::Key_unknown) for none.
int QtKeyOf(unsigned virtualKey);

} // namespace q415v
