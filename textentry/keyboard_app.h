#pragma once

#include "keyboard/keyboard_translation.h"
#include "platform/key_state.h"
#include "platform/message.h"
#include "platform/pressed_keyboard.h"
#include "platform/system_keyboard.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

class QInputMethodQueryEvent;
class QKeyEvent;
class QWidget;

namespace q415v {

// The windows' own handling of a key before it is delivered: accelerators, Enter.
class WindowKeyHook {
public:
    virtual ~WindowKeyHook() = default;
    // True when the key is used up. msg is the key as the keyboard rules see it.
    virtual bool PreTranslateKey(QWidget* target, const Msg& msg, QKeyEvent* event) = 0;
};

// The application's key path, an event filter on the whole application: every key event
// from the window system becomes a key message for the keyboard translation, which may take
// it over (the key-down passed on without its text, the emulated layout's character after
// it); what the translation leaves goes to the windows' hook and then to its widget. Key
// events that the program delivers itself pass untouched. Also keeps the key states that the
// translation asks for. Each key is read at the group and Caps Lock it was pressed in.
class KeyboardApp : public QObject, public QAbstractNativeEventFilter {
public:
    // Installs the filter on the application object when there is one.
    KeyboardApp();
    ~KeyboardApp() override;
    KeyboardApp(const KeyboardApp&) = delete;
    KeyboardApp& operator=(const KeyboardApp&) = delete;

    // The one keyboard application object while it exists (nullptr otherwise).
    static KeyboardApp* Instance();

    // nullptr: no window takes keys before their widgets.
    void SetWindowHook(WindowKeyHook* hook) { m_windowHook = hook; }
    const KeyStateSource& KeyState() const { return m_keys; }
    const KeyboardTranslation& Translation() const { return m_translation; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Sees each X key press before the window system's input method does.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // One key event from the window system, handled here once: always used up.
    bool PreTranslateMessage(QWidget* target, QKeyEvent* event);
    // Tells the input method when keys start or stop being translated: the next key is
    // composed by the window system or not as the translation now stands.
    void FollowTranslation();
    // The widget's answer, but no input method while keys are translated. True when answered.
    bool AnswerInputMethodQuery(QObject* widget, QInputMethodQueryEvent* query);
    // The program lost the keyboard: every key up.
    void ReleaseKeys();
    // Brings the key states up to date with one key event.
    void TrackKey(const QKeyEvent& event, unsigned virtualKey);
    Msg KeyMessage(QWidget* target, const QKeyEvent& event, unsigned virtualKey) const;
    // Delivers what the translation sent for the key event original.
    void Deliver(QWidget* target, const std::vector<Msg>& sent, const QKeyEvent& original);

    KeyStateTracker m_keys;
    CurrentKeyboard m_layouts;
    PressedKeyboard m_pressed{m_layouts};
    KeyboardTranslation m_translation;
    WindowKeyHook* m_windowHook = nullptr;
    // The AltGr key is down: Windows reports right Alt with Ctrl then.
    bool m_altGrHeld = false;
    bool m_answeringQuery = false;
    // Keys were translated at the last look.
    bool m_translating = false;
};

} // namespace q415v
