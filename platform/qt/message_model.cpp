/*
 * Carries messages to MessageTarget windows, either at once or through Qt's event queue. PostMsg
 * wraps a Msg in a MessageEvent. The window's event() later hands that event to
 * DeliverPostedMessage, which recognises its type and calls HandleMessage. SendMsg skips the queue
 * and calls HandleMessage directly.
 */
#include "platform/qt/message_model.h"

#include <QCoreApplication>

namespace q415v {

MessageEvent::MessageEvent(const Msg& msg) : QEvent(EventType()), m_msg(msg) {}

QEvent::Type MessageEvent::EventType() {
    // Registered once, on first use, so every MessageEvent and every type check share one value.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PostMsg(QObject* target, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (target == nullptr) {
        return;
    }
    QCoreApplication::postEvent(target, new MessageEvent(Msg{target, message, wParam, lParam}));
}

bool SendMsg(QObject* target, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    auto* window = dynamic_cast<MessageTarget*>(target);
    if (window == nullptr) {
        return false;
    }
    return window->HandleMessage(Msg{target, message, wParam, lParam});
}

const Msg* PostedMessage(const QEvent* event) {
    if (event == nullptr || event->type() != MessageEvent::EventType()) {
        return nullptr;
    }
    return &static_cast<const MessageEvent*>(event)->message();
}

bool DeliverPostedMessage(QEvent* event, MessageTarget& window) {
    const Msg* msg = PostedMessage(event);
    if (msg == nullptr) {
        return false;
    }
    window.HandleMessage(*msg);
    return true;
}

} // namespace q415v
