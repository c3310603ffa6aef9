#pragma once

class QKeyEvent;
class QWidget;

namespace q415v {

// Key messages delivered straight to a widget, as a window message is sent to a window.

// A key-down or key-up (WM_KEYDOWN, WM_SYSKEYDOWN, WM_KEYUP, WM_SYSKEYUP) of a virtual key with
// the modifiers held: what the key does to the widget (caret, Delete), never a character.
// Backspace, Tab, Enter and Esc act through their characters alone, so their key-downs do
// nothing here.
void SendKeyMessage(QWidget* widget, unsigned message, unsigned virtualKey, bool shift = false,
                    bool ctrl = false, bool alt = false);

// The key-down of a key from the keyboard passed on by the keyboard translation: the same key
// and modifiers without the text, under the same rule for Backspace, Tab, Enter and Esc.
void SendKeyDownWithoutText(QWidget* widget, const QKeyEvent& original);

// One typed character (WM_CHAR) as a byte: Windows-1251 when cyrillic, else Windows-1252. A
// device-text field takes it through its filter; any other widget gets a key with that text.
void SendCharacter(QWidget* widget, unsigned char byte, bool cyrillic);

// A real keystroke (keybd_event): posted for the focus widget, so it takes the way of a key
// from the keyboard, the keyboard translation included.
void PostKeystroke(unsigned virtualKey, bool release);

} // namespace q415v
