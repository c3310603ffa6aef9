/*
 * Tests the help viewer layer: HelpUrl builds a file URL with the topic as its fragment,
 * SetHelpViewer swaps the process-wide viewer that CurrentHelpViewer returns, and
 * BrowserHelpViewer shows the shipped help in one top-level QTextBrowser under a given owner
 * widget.
 */
#include "platform/app_paths.h"
#include "platform/qt/help_viewer.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace q415v {
namespace {

// Records each opened anchor and counts the closes, so a test sees exactly which calls reached it.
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
    // Passing null puts back the program's default viewer, so later calls no longer reach the
    // recorder.
    SetHelpViewer(nullptr);
    CurrentHelpViewer().OpenHelp("editor"); // the stand-in does nothing
    EXPECT_EQ(viewer.opened, std::vector<std::string>{"exchange"});
    EXPECT_EQ(viewer.closes, 1);
}

// The shipped help in the program's own window: each topic scrolls to its own place, the
// window stays one, and closing the help closes the window.
TEST(BrowserHelpViewer, ShowsEachTopicOfTheShippedHelpAndClosesItsWindow) {
    QWidget owner;
    owner.show();
    BrowserHelpViewer viewer(QString::fromStdString(ResourceDir() + "/help/q415v.html"), &owner);
    std::map<std::string, int> scrolledTo;
    for (const char* anchor : {"contents", "exchange", "editor", "settings"}) {
        viewer.OpenHelp(anchor);
        QTextBrowser* window = viewer.Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->source().fragment().toStdString(), anchor);
        EXPECT_FALSE(window->documentTitle().isEmpty());
        EXPECT_EQ(window->windowTitle(), window->documentTitle());
        scrolledTo[anchor] = window->verticalScrollBar()->value();
    }
    // The scroll positions must rise in the order the topics appear in the help file, which shows
    // that each anchor was actually scrolled to.
    EXPECT_LT(scrolledTo["contents"], scrolledTo["exchange"]);
    EXPECT_LT(scrolledTo["exchange"], scrolledTo["editor"]);
    EXPECT_LT(scrolledTo["editor"], scrolledTo["settings"]);
    // Opening four topics reuses one browser: only one QTextBrowser exists under the owner.
    EXPECT_EQ(owner.findChildren<QTextBrowser*>().size(), 1);

    QTextBrowser* window = viewer.Window();
    viewer.CloseHelp();
    EXPECT_FALSE(window->isVisible());
    // Closing hides the window at once but deletes it later; Window() turns null only after the
    // deferred deletion events are delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viewer.Window(), nullptr);
}

} // namespace
} // namespace q415v
