/*
 * Checks that RunMessageBox and RunAboutBox hand each call to the runner installed by
 * ScopedModalBoxRunner, with the box and parameters unchanged, and that the mouse grab is released
 * first. ScriptedBoxRunner stands in for the real dialogs, answering from its list and recording
 * what it was given.
 */
#include "boxes/message_box_runner.h"
#include "tests/boxes/scripted_box_runner.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace q415v {
namespace {

MessageBoxParams Question(const std::string& message, const std::string& second) {
    MessageBoxParams params;
    params.kind = MessageKind::question;
    params.firstButton = "OK";
    params.secondButton = second;
    params.message = message;
    return params;
}

TEST(MessageBoxRunner, CallersGetTheScriptedAnswersAndTheBoxSeesItsParameters) {
    test::ScriptedBoxRunner runner;
    // The answers are used in order, one per message box; the third call finds the list empty.
    runner.answers = {1, 7};
    // While scoped lives, every RunMessageBox and RunAboutBox call goes to runner instead of
    // opening a real dialog.
    const ScopedModalBoxRunner scoped(runner);

    EXPECT_EQ(RunMessageBox(g_smallMessageBox, Question("zweite Frage", "Abbrechen")), 1);
    EXPECT_EQ(RunMessageBox(g_largeMessageBox, Question("Anfang?", "")), 7);
    // The script used up: Escape.
    EXPECT_EQ(RunMessageBox(g_smallMessageBox, Question("dritte Frage", "Nein")), 2);

    ASSERT_EQ(runner.shown.size(), 3u);
    EXPECT_EQ(runner.shown[0].box, &g_smallMessageBox);
    EXPECT_EQ(runner.shown[0].params.message, "zweite Frage");
    EXPECT_EQ(runner.shown[0].params.secondButton, "Abbrechen");
    EXPECT_EQ(runner.shown[1].box, &g_largeMessageBox);
    // The large box got an empty second text and must receive it as empty, not filled in.
    EXPECT_EQ(runner.shown[1].params.secondButton, "");
}

TEST(MessageBoxRunner, TheAboutBoxGoesThroughTheSameSeam) {
    test::ScriptedBoxRunner runner;
    const ScopedModalBoxRunner scoped(runner);
    RunAboutBox(QFont(), "Verbarium PN318K - PC link.");
    EXPECT_EQ(runner.aboutTitles, std::vector<std::string>{"Verbarium PN318K - PC link."});
}

// A widget that holds the mouse grab would keep input from a modal box, so the grab must be gone
// by the time the runner is called.
TEST(MessageBoxRunner, ReleasesTheMouseBeforeTheBoxOpens) {
    test::ScriptedBoxRunner runner;
    const ScopedModalBoxRunner scoped(runner);
    QWidget holder;
    holder.show();
    holder.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &holder);
    RunMessageBox(g_smallMessageBox, Question("Frage", ""));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

} // namespace
} // namespace q415v
