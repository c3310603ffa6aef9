/*
 * Delivers key messages and typed characters straight to widgets as Qt key events. SendKeyMessage
 * and SendKeyDownWithoutText send text-free events synchronously. SendCharacter hands a byte
 * either to a DeviceTextEdit's own filter or sends it as a key event carrying its decoded
 * character. PostKeystroke instead queues an ordinary QKeyEvent, so it takes the same path as a
 * real key.
 */
#include "textentry/widget_messages.h"

#include "platform/message.h"
#include "textentry/device_text_edit.h"
#include "textentry/direct_key_event.h"
#include "textentry/qt_virtual_keys.h"
#include "texts/ansi_row.h"

#include <QApplication>
#include <QWidget>

namespace q415v {
namespace {

constexpr unsigned char kBackspace = 8;

// Meta is never set; the callers can only ask for Shift, Ctrl and Alt.
Qt::KeyboardModifiers Modifiers(bool shift, bool ctrl, bool alt) {
    Qt::KeyboardModifiers mods;
    mods.setFlag(Qt::ShiftModifier, shift);
    mods.setFlag(Qt::ControlModifier, ctrl);
    mods.setFlag(Qt::AltModifier, alt);
    return mods;
}

// These four keys do their work through their characters, which SendCharacter or the keystroke's
// own text delivers.
bool ActsThroughCharacter(unsigned virtualKey) {
    return virtualKey == VK_BACK || virtualKey == VK_TAB || virtualKey == VK_RETURN ||
           virtualKey == VK_ESCAPE;
}

// The text a real keystroke of an editing key carries.
QString KeystrokeText(unsigned virtualKey) {
    // Windows virtual-key codes for these keys equal their control characters, so VK_RETURN gives
    // the text "\r".
    return ActsThroughCharacter(virtualKey) ? QString(QChar(static_cast<char16_t>(virtualKey)))
                                            : QString();
}

// Qt's key for a typed character: Backspace erases; a printable ASCII character is its own
// key; Tab, Enter, Esc and the other control codes are no key, so they neither move the focus
// nor press a button nor close a window.
int CharacterKey(unsigned char byte) {
    if (byte == kBackspace) {
        return Qt::Key_Backspace;
    }
    if (byte >= 0x20 && byte < 0x7F) {
        // Qt names letter keys by their capitals, so 'a' (0x61) becomes Qt::Key_A (0x41).
        return byte >= 'a' && byte <= 'z' ? byte - 32 : byte;
    }
    return 0;
}

} // namespace

void SendKeyMessage(QWidget* widget, unsigned message, unsigned virtualKey, bool shift, bool ctrl,
                    bool alt) {
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const int key = QtKeyOf(virtualKey);
    // Key-ups of the four character keys still pass, so a widget waiting for the release gets it.
    if (widget == nullptr || key == 0 || (down && ActsThroughCharacter(virtualKey))) {
        return;
    }
    DirectKeyEvent event(DirectKeyEvent::Kind::KeyOnly,
                         down ? QEvent::KeyPress : QEvent::KeyRelease, key,
                         Modifiers(shift, ctrl, alt));
    // Delivered synchronously, which lets the event live on the stack.
    QCoreApplication::sendEvent(widget, &event);
}

void SendKeyDownWithoutText(QWidget* widget, const QKeyEvent& original) {
    if (widget == nullptr || ActsThroughCharacter(VirtualKeyOf(original))) {
        return;
    }
    DirectKeyEvent event(DirectKeyEvent::Kind::KeyOnly, original);
    QCoreApplication::sendEvent(widget, &event);
}

void SendCharacter(QWidget* widget, unsigned char byte, bool cyrillic) {
    if (widget == nullptr) {
        return;
    }
    if (auto* field = qobject_cast<DeviceTextEdit*>(widget)) {
        field->TypeByte(byte);
        return;
    }
    // Byte 0xC0 decodes to U+0410 (А) on the Cyrillic side and to U+00C0 (À) on the Latin side.
    const QString text(QChar(static_cast<char16_t>(AnsiCharacter(byte, cyrillic))));
    DirectKeyEvent event(DirectKeyEvent::Kind::Whole, QEvent::KeyPress, CharacterKey(byte),
                         Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &event);
}

void PostKeystroke(unsigned virtualKey, bool release) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return;
    }
    // Qt takes ownership of the posted event. A key with no Qt equivalent is still posted, with
    // key 0.
    QCoreApplication::postEvent(
        focus, new QKeyEvent(release ? QEvent::KeyRelease : QEvent::KeyPress, QtKeyOf(virtualKey),
                             Qt::NoModifier, KeystrokeText(virtualKey)));
}

} // namespace q415v
