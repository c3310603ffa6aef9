#pragma once

#include "platform/message.h"

#include <QEvent>

namespace q415v {

// A window that takes messages: SendMsg calls it directly, a posted message reaches it through
// its event() (see DeliverPostedMessage).
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    // True when the window handled the message.
    virtual bool HandleMessage(const Msg& msg) = 0;
};

// The one event type that carries a posted message through Qt's queue, so that it passes the
// application's event filters in queue order like any other event.
class MessageEvent : public QEvent {
public:
    explicit MessageEvent(const Msg& msg);
    static QEvent::Type EventType();
    const Msg& message() const { return m_msg; }

private:
    Msg m_msg;
};

// Queues the message for target; it arrives after the events already queued.
void PostMsg(QObject* target, unsigned message, std::uintptr_t wParam = 0,
             std::intptr_t lParam = 0);

// Delivers the message at once. False when the target takes no messages or did not handle it.
bool SendMsg(QObject* target, unsigned message, std::uintptr_t wParam = 0,
             std::intptr_t lParam = 0);

// The message a posted event carries, or nullptr for any other event.
const Msg* PostedMessage(const QEvent* event);

// For a window's event(): hands a posted message to the window. True when event was one (the
// caller returns true then); false for every other event, which the caller passes on.
bool DeliverPostedMessage(QEvent* event, MessageTarget& window);

} // namespace q415v
