/*
 * Tests the help viewer hooks. HelpUrl turns a help file path and a topic into a file URL with the
 * topic as its fragment, and SetHelpViewer changes the viewer that CurrentHelpViewer returns.
 */
#include "platform/qt/help_viewer.h"

#include <gtest/gtest.h>
#include <vector>

namespace q415v {
namespace {

// Records each call instead of showing help, so a test can see which calls reached this viewer.
class RecordingViewer : public HelpViewer {
public:
    void OpenHelp(const std::string& anchor) override { opened.push_back(anchor); }
    void CloseHelp() override { ++closes; }
    std::vector<std::string> opened;
    int closes = 0;
};

TEST(HelpViewer, TheHelpFileOpensAtTheAnchorOfTheTopic) {
    const QUrl url = HelpUrl("/usr/share/q415v/help/q415v.html", "settings");
    EXPECT_EQ(url.toString(), "file:///usr/share/q415v/help/q415v.html#settings");
}

TEST(HelpViewer, TheProgramsViewerCanBeReplacedAndPutBack) {
    RecordingViewer viewer;
    SetHelpViewer(&viewer);
    CurrentHelpViewer().OpenHelp("exchange");
    CurrentHelpViewer().CloseHelp();
    // After nullptr, CurrentHelpViewer no longer returns the recording viewer, so the next
    // OpenHelp leaves opened with its single entry.
    SetHelpViewer(nullptr);
    CurrentHelpViewer().OpenHelp("editor"); // the stand-in does nothing
    EXPECT_EQ(viewer.opened, std::vector<std::string>{"exchange"});
    EXPECT_EQ(viewer.closes, 1);
}

} // namespace
} // namespace q415v
