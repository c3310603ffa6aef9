/*
 * Tests a window-message model on Qt: PostMsg queues a Msg for a target, and DeliverPostedMessage,
 * called from the target's event(), hands it to HandleMessage when the Qt queue runs. SendMsg
 * calls HandleMessage at once and returns its result. PostedMessage picks a Msg out of an event,
 * which lets an application-wide event filter see posted messages in their order.
 */
#include "platform/qt/message_model.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace q415v {
namespace {

// Every window journals what it handles, so the tests see the order across windows.
struct Handled {
    std::string window;
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const Handled&) const = default;
};

// A widget that is also a MessageTarget; windows share one journal, so the order across windows
// shows.
class RecordingWindow : public QWidget, public MessageTarget {
public:
    RecordingWindow(std::string name, std::vector<Handled>& journal)
        : m_name(std::move(name)), m_journal(journal) {}

    bool HandleMessage(const Msg& msg) override {
        EXPECT_EQ(msg.target, this);
        m_journal.push_back({m_name, msg.message, msg.wParam, msg.lParam});
        return msg.message != WM_CLOSE; // this window leaves WM_CLOSE unhandled
    }

protected:
    bool event(QEvent* event) override {
        // Posted messages are taken here first; any other event falls through to QWidget.
        return DeliverPostedMessage(event, *this) || QWidget::event(event);
    }

private:
    std::string m_name;
    std::vector<Handled>& m_journal;
};

// Sees every posted message on its way, as the keyboard translation's filter does.
class FilterSpy : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (const Msg* msg = PostedMessage(event)) {
            seen.push_back(msg->message);
        }
        // Returning false lets every event go on to its target.
        return false;
    }
    std::vector<unsigned> seen;
};

TEST(MessageModel, PostedMessagesArriveInPostOrderAfterTheQueueRuns) {
    std::vector<Handled> journal;
    RecordingWindow main("main", journal);
    RecordingWindow page("page", journal);
    FilterSpy spy;
    qApp->installEventFilter(&spy);

    PostMsg(&main, UM_KBD_RUSSIAN);
    PostMsg(&page, WM_CHAR, 0xC0, 1);
    PostMsg(&main, UM_SWITCH_SIDE, 2, -3);
    // Posting only queues: nothing is handled until the queue runs.
    EXPECT_TRUE(journal.empty());

    QCoreApplication::sendPostedEvents();
    // The filter is removed while the local spy still exists.
    qApp->removeEventFilter(&spy);
    const std::vector<Handled> expected = {
        {"main", UM_KBD_RUSSIAN, 0, 0},
        {"page", WM_CHAR, 0xC0, 1},
        {"main", UM_SWITCH_SIDE, 2, -3},
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(spy.seen, (std::vector<unsigned>{UM_KBD_RUSSIAN, WM_CHAR, UM_SWITCH_SIDE}));
}

TEST(MessageModel, SendIsHandledAtOnceAndReportsWhetherItWasHandled) {
    std::vector<Handled> journal;
    RecordingWindow main("main", journal);
    EXPECT_TRUE(SendMsg(&main, UM_SHOW_ABOUT, 7, 8));
    // WM_CLOSE is recorded but reported unhandled, so SendMsg returns false for it.
    EXPECT_FALSE(SendMsg(&main, WM_CLOSE));
    EXPECT_EQ(journal,
              (std::vector<Handled>{{"main", UM_SHOW_ABOUT, 7, 8}, {"main", WM_CLOSE, 0, 0}}));

    QObject plain;
    // An object that is not a MessageTarget, and a null target, both count as unhandled.
    EXPECT_FALSE(SendMsg(&plain, UM_SHOW_ABOUT));
    EXPECT_FALSE(SendMsg(nullptr, UM_SHOW_ABOUT));
}

TEST(MessageModel, OtherEventsAreNotMessages) {
    QEvent other(QEvent::User);
    EXPECT_EQ(PostedMessage(&other), nullptr);
    PostMsg(nullptr, UM_SHOW_ABOUT); // nowhere to go: dropped
    // Running the queue shows the dropped message reaches nothing.
    QCoreApplication::sendPostedEvents();
}

} // namespace
} // namespace q415v
