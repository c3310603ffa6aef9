#pragma once

#include <Qt>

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

// True when Alt is held without Shift, Ctrl or the logo key: the accelerators' chord.
bool IsAltAlone(Qt::KeyboardModifiers modifiers);

// Qt's key for a virtual-key code, or 0 (Qt::Key_unknown) for none.
int QtKeyOf(unsigned virtualKey);

} // namespace q415v
