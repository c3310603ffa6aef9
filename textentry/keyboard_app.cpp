#include "textentry/keyboard_app.h"

#include "platform/qt/message_model.h"
#include "textentry/direct_key_event.h"
#include "textentry/qt_virtual_keys.h"
#include "textentry/widget_messages.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <cstring>

namespace q415v {
namespace {

KeyboardApp* g_keyboardApp = nullptr;

// X keysyms of the right-hand modifier keys.
constexpr quint32 kShiftR = 0xFFE2;
constexpr quint32 kControlR = 0xFFE4;

// The left or right key of a modifier, for the key states that tell them apart.
unsigned SideKey(const QKeyEvent& event, unsigned virtualKey) {
    const quint32 keysym = event.nativeVirtualKey();
    switch (virtualKey) {
    case VK_SHIFT:
        return keysym == kShiftR ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL:
        return keysym == kControlR ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU:
        return IsRightAlt(event) ? VK_RMENU : VK_LMENU;
    default:
        return 0;
    }
}

bool IsModifierKey(unsigned virtualKey) {
    return virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU;
}

} // namespace

KeyboardApp::KeyboardApp() : m_translation(m_keys, m_pressed) {
    g_keyboardApp = this;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        app->installNativeEventFilter(this);
    }
}

KeyboardApp::~KeyboardApp() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeNativeEventFilter(this);
        app->removeEventFilter(this);
    }
    if (g_keyboardApp == this) {
        g_keyboardApp = nullptr;
    }
}

KeyboardApp* KeyboardApp::Instance() {
    return g_keyboardApp;
}

bool KeyboardApp::eventFilter(QObject* watched, QEvent* event) {
    if (const Msg* posted = PostedMessage(event)) {
        // Mode messages change the translation on their way through the queue.
        m_translation.TranslateKeyMessage(*posted);
        if (posted->message >= UM_KBD_OFF && posted->message <= UM_KBD_US_INTERNATIONAL) {
            FollowTranslation();
        }
        return false;
    }
    if (event->type() == QEvent::InputMethodQuery && qobject_cast<QWidget*>(watched) != nullptr) {
        return AnswerInputMethodQuery(watched, static_cast<QInputMethodQueryEvent*>(event));
    }
    if (event->type() == QEvent::ApplicationStateChange &&
        static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
            Qt::ApplicationActive) {
        ReleaseKeys();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    // Key events reach the window (a QWindow) before its widget: the widget's copy counts.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || IsDirectKeyEvent(event) || QApplication::activePopupWidget()) {
        return false;
    }
    return PreTranslateMessage(widget, static_cast<QKeyEvent*>(event));
}

bool KeyboardApp::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // An X key press: response type 2, its state field 28 bytes in (the xcb event layout).
    constexpr std::uint8_t kKeyPress = 2;
    constexpr std::size_t kStateOffset = 28;
    if (eventType != "xcb_generic_event_t" || message == nullptr) {
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(message);
    if ((bytes[0] & 0x7F) != kKeyPress) {
        return false;
    }
    // The input method takes the key before the filter sees it: it must know now whether the
    // key is translated, at the group it was pressed in (a switch made outside the program
    // since the last key, or within a burst, counts from its first key on).
    std::uint16_t state = 0;
    std::memcpy(&state, bytes + kStateOffset, sizeof state);
    m_pressed.SetPressed(XKeyState(state));
    FollowTranslation();
    m_pressed.SetPressed(std::nullopt);
    return false;
}

void KeyboardApp::ReleaseKeys() {
    // No key release reaches an inactive program: no key may stay down, and the AltGr tables
    // end as they would with the Alt key's release.
    m_keys.ReleaseAll();
    m_altGrHeld = false;
    constexpr std::uint32_t kAltUp = 0xC0000001u | 0x38u << 16;
    m_translation.TranslateKeyMessage(
        Msg{nullptr, WM_KEYUP, VK_MENU, static_cast<std::intptr_t>(kAltUp)});
}

void KeyboardApp::FollowTranslation() {
    const bool translating = m_translation.Translating();
    if (translating != m_translating) {
        // The focus widget takes an input method again, or no longer (see below).
        m_translating = translating;
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    }
}

bool KeyboardApp::AnswerInputMethodQuery(QObject* widget, QInputMethodQueryEvent* query) {
    if (m_answeringQuery || !query->queries().testFlag(Qt::ImEnabled) ||
        !m_translation.Translating()) {
        return false;
    }
    // While keys are translated the window system must not compose them (its dead keys would
    // swallow the key the translation needs): the widget takes no input method then.
    m_answeringQuery = true;
    QCoreApplication::sendEvent(widget, query);
    m_answeringQuery = false;
    query->setValue(Qt::ImEnabled, false);
    return true;
}

bool KeyboardApp::PreTranslateMessage(QWidget* target, QKeyEvent* event) {
    const unsigned virtualKey = VirtualKeyOf(*event);
    m_pressed.SetPressed(EventPressedState(*event));
    TrackKey(*event, virtualKey);
    const Msg msg = KeyMessage(target, *event, virtualKey);
    const HookResult result = m_translation.TranslateKeyMessage(msg);
    m_pressed.SetPressed(std::nullopt);
    // The key is handled here, once: its way on to the widget and its parents is the copy's.
    event->accept();
    // The system's layout may have changed since the last key.
    FollowTranslation();
    if (result.consumed) {
        Deliver(target, result.sent, *event);
        return true;
    }
    // A window's accelerator may close the window the key was for.
    const QPointer<QWidget> alive(target);
    if (m_windowHook != nullptr && m_windowHook->PreTranslateKey(target, msg, event)) {
        return true;
    }
    if (alive.isNull()) {
        return true;
    }
    DirectKeyEvent copy(DirectKeyEvent::Kind::Whole, *event);
    QCoreApplication::sendEvent(target, &copy);
    return true;
}

void KeyboardApp::TrackKey(const QKeyEvent& event, unsigned virtualKey) {
    const bool press = event.type() == QEvent::KeyPress;
    if (IsModifierKey(virtualKey)) {
        const unsigned side = SideKey(event, virtualKey);
        if (event.key() == Qt::Key_AltGr) {
            m_altGrHeld = press;
            m_keys.SetHeld(VK_CONTROL, press);
        }
        if (press) {
            m_keys.KeyDown(virtualKey, event.isAutoRepeat());
            m_keys.KeyDown(side, event.isAutoRepeat());
        } else {
            m_keys.KeyUp(virtualKey);
            m_keys.KeyUp(side);
        }
    } else {
        // The window system's word on the modifiers mends a release that was never seen.
        const Qt::KeyboardModifiers mods = event.modifiers();
        const bool alt = mods.testFlag(Qt::AltModifier) || m_altGrHeld;
        m_keys.SetHeld(VK_SHIFT, mods.testFlag(Qt::ShiftModifier));
        m_keys.SetHeld(VK_CONTROL, mods.testFlag(Qt::ControlModifier) || m_altGrHeld);
        m_keys.SetHeld(VK_MENU, alt);
        if (!alt) {
            m_keys.SetHeld(VK_LMENU, false);
            m_keys.SetHeld(VK_RMENU, false);
        }
        if (press) {
            m_keys.KeyDown(virtualKey, event.isAutoRepeat());
        } else {
            m_keys.KeyUp(virtualKey);
        }
    }
    // Caps Lock's own key keeps the toggle it flipped: its state is the one before the press.
    if (virtualKey == VK_CAPITAL) {
        return;
    }
    if (const std::optional<bool> caps = m_pressed.CapsLockOn()) {
        m_keys.SetToggled(VK_CAPITAL, *caps);
    }
}

Msg KeyboardApp::KeyMessage(QWidget* target, const QKeyEvent& event, unsigned virtualKey) const {
    const bool press = event.type() == QEvent::KeyPress;
    const bool alt = m_keys.GetKeyState(VK_MENU) < 0 || virtualKey == VK_MENU;
    const bool ctrl = m_keys.GetKeyState(VK_CONTROL) < 0 || event.key() == Qt::Key_AltGr;
    // Alt without Ctrl makes a system key, as does F10.
    const bool system = (alt && !ctrl) || virtualKey == VK_F10;
    const unsigned message =
        system ? (press ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (press ? WM_KEYDOWN : WM_KEYUP);
    std::uint32_t lParam = EventScanCode(event, virtualKey) << 16 | 1u;
    if (alt) {
        lParam |= 1u << 29;
    }
    if (!press) {
        lParam |= 3u << 30;
    }
    return Msg{target, message, virtualKey, static_cast<std::intptr_t>(lParam)};
}

void KeyboardApp::Deliver(QWidget* target, const std::vector<Msg>& sent,
                          const QKeyEvent& original) {
    const TranslationMode mode = m_translation.Mode();
    const bool cyrillic =
        mode == TranslationMode::RussianStandard || mode == TranslationMode::RussianTypewriter;
    // A widget may go away under a key it is given.
    const QPointer<QWidget> widget(target);
    for (const Msg& msg : sent) {
        if (widget.isNull()) {
            return;
        }
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            SendKeyDownWithoutText(widget, original);
            break;
        case WM_CHAR:
            SendCharacter(widget, static_cast<unsigned char>(msg.wParam), cyrillic);
            break;
        default:
            // Dead and system characters: an edit control does nothing with them.
            break;
        }
    }
}

} // namespace q415v
