#include "boxes/message_box_runner.h"
#include "tests/boxes/scripted_box_runner.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace q415v {
namespace {

void Prepare(const std::string& message, const std::string& second) {
    g_messageBoxParams = {};
    g_messageBoxParams.icon = kIconQuestion;
    g_messageBoxParams.firstButton = "OK";
    g_messageBoxParams.secondButton = second;
    g_messageBoxParams.message = message;
}

TEST(MessageBoxRunner, CallersGetTheScriptedAnswersAndTheBoxSeesTheLatestParameters) {
    test::ScriptedBoxRunner runner;
    runner.answers = {1, 7};
    const ScopedModalBoxRunner scoped(runner);

    Prepare("erste Frage", "Nein");
    Prepare("zweite Frage", "Abbrechen"); // overwrites the first
    EXPECT_EQ(RunMessageBox(g_smallMessageBox), 1);
    Prepare("Anfang?", "");
    EXPECT_EQ(RunMessageBox(g_largeMessageBox), 7);
    EXPECT_EQ(RunMessageBox(g_smallMessageBox), 2); // script used up: Escape

    ASSERT_EQ(runner.shown.size(), 3u);
    EXPECT_EQ(runner.shown[0].box, &g_smallMessageBox);
    EXPECT_EQ(runner.shown[0].params.message, "zweite Frage");
    EXPECT_EQ(runner.shown[0].params.secondButton, "Abbrechen");
    EXPECT_EQ(runner.shown[1].box, &g_largeMessageBox);
    EXPECT_EQ(runner.shown[1].params.secondButton, "");
}

TEST(MessageBoxRunner, TheAboutBoxGoesThroughTheSameSeam) {
    test::ScriptedBoxRunner runner;
    const ScopedModalBoxRunner scoped(runner);
    RunAboutBox(QFont(), "Verbarium PN318K - PC link.");
    EXPECT_EQ(runner.aboutTitles, std::vector<std::string>{"Verbarium PN318K - PC link."});
}

TEST(MessageBoxRunner, ReleasesTheMouseBeforeTheBoxOpens) {
    test::ScriptedBoxRunner runner;
    const ScopedModalBoxRunner scoped(runner);
    QWidget holder;
    holder.show();
    holder.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &holder);
    RunMessageBox(g_smallMessageBox);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

} // namespace
} // namespace q415v
