#pragma once

#include <QKeyEvent>

namespace q415v {

// A key event that the program delivers straight to a widget, as a window message is sent
// to a window: it passes neither the keyboard translation nor the windows' accelerators.
class DirectKeyEvent : public QKeyEvent {
public:
    enum class Kind {
        // The whole key, its text included (a key that took the ordinary way).
        Whole,
        // The key-down alone: what the key does to the widget, but no character. The character
        // follows as a message of its own, or not at all.
        KeyOnly,
    };

    DirectKeyEvent(Kind kind, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                   const QString& text = {}, bool autoRepeat = false);
    // A copy of a key event from the window system, delivered past the translation.
    DirectKeyEvent(Kind kind, const QKeyEvent& original);

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// True for a key event that the program delivers itself.
bool IsDirectKeyEvent(const QEvent* event);
// True for a key-down that must not produce its character.
bool IsKeyOnly(const QEvent* event);

} // namespace q415v
