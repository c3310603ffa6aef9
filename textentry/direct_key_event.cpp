/*
 * Builds key events that the program hands straight to a widget, and recognises them later by
 * their dynamic type. A copy of a window-system event keeps its key, modifiers, native codes,
 * repeat flag, count, device and timestamp. Only a Whole copy keeps the text, so a KeyOnly copy
 * reaches the widget as a key-down with no character.
 */
#include "textentry/direct_key_event.h"

namespace q415v {

DirectKeyEvent::DirectKeyEvent(Kind kind, QEvent::Type type, int key,
                               Qt::KeyboardModifiers modifiers, const QString& text,
                               bool autoRepeat)
    : QKeyEvent(type, key, modifiers, text, autoRepeat), m_kind(kind) {}

DirectKeyEvent::DirectKeyEvent(Kind kind, const QKeyEvent& original)
    : QKeyEvent(original.type(), original.key(), original.modifiers(), original.nativeScanCode(),
                original.nativeVirtualKey(), original.nativeModifiers(),
                kind == Kind::Whole ? original.text() : QString(), original.isAutoRepeat(),
                static_cast<quint16>(original.count()), original.device()),
      m_kind(kind) {
    setTimestamp(original.timestamp());
}

// A plain QKeyEvent fails the cast, so only events built through this class count.
bool IsDirectKeyEvent(const QEvent* event) {
    return dynamic_cast<const DirectKeyEvent*>(event) != nullptr;
}

bool IsKeyOnly(const QEvent* event) {
    const auto* direct = dynamic_cast<const DirectKeyEvent*>(event);
    return direct != nullptr && direct->kind() == DirectKeyEvent::Kind::KeyOnly;
}

} // namespace q415v
