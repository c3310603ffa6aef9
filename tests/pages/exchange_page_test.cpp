// The exchange page's rules through a recording stand-in for its window: the idle page, the
// direction switch, and a transfer that ends before the engines run. Whole transfers against
// the simulated device are in tests/windows.
#include "data/sections.h"
#include "pages/exchange_page.h"
#include "pages/settings_page.h"
#include "platform/serial_port.h"
#include "tests/pages/page_texts.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_profile.h"

#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace q415v::test {
namespace {

using namespace exchange_id;

// The page's window and main window as plain state; boxes are answered from a script (2 once
// it is used up).
class RecordingExchange : public ExchangeControls, public ExchangeHost {
public:
    // One recorded ShowMessage call; the third argument is not kept.
    struct Box {
        bool tall;
        MessageKind kind;
        std::string secondButton;
        std::string message;
    };

    // ExchangeControls
    void SetText(int id, const std::string& text) override { texts[id] = text; }
    // The disabled and hidden sets hold the inverse of the call, so an empty set means every
    // control is enabled or visible, which ExpectIdle and the direction test rely on.
    void SetChecked(int id, bool on) override { Flag(checked, id, on); }
    void SetEnabled(int id, bool on) override { Flag(disabled, id, !on); }
    void SetVisible(int id, bool on) override { Flag(hidden, id, !on); }
    void SetFocus(int id) override { focus = id; }
    void SetProgressRange(int, int) override {}
    void SetProgressPos(int) override {}
    void Invalidate() override {}

    // ExchangeHost
    void SetTransferMode(int enable) override { transferModes.push_back(enable); }
    // Records the box, then returns the next scripted answer. With no answers queued it returns 2,
    // which is how the declined-prompt test declines without scripting anything.
    int ShowMessage(bool tall, MessageKind kind, const std::string&,
                    const std::string& secondButton, const std::string& message) override {
        boxes.push_back({tall, kind, secondButton, message});
        if (answers.empty()) {
            return 2;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void PumpEvents() override {}
    void WaitForEvents(int, int) override {}

    std::map<int, std::string> texts;
    std::set<int> checked;
    std::set<int> disabled;
    std::set<int> hidden;
    int focus = 0;
    std::vector<int> transferModes;
    std::vector<Box> boxes;
    std::deque<int> answers;

private:
    static void Flag(std::set<int>& set, int id, bool on) {
        if (on) {
            set.insert(id);
        } else {
            set.erase(id);
        }
    }
};

// The controls that must be hidden whenever the page is idle.
constexpr int kTransferControls[] = {kProgressGroup, kProgressBar, kStop, kCounter};

class ExchangePageRulesTest : public ::testing::Test {
protected:
    // COM1 is the given device path.
    void Start(const std::string& com1) {
        // The profile lists one port, COM1, at the given path. The settings are initialised and
        // COM index 0 chosen before the page is given them, attached and initialised as a dialog.
        ResetUserProfile("[interface]\nlanguage=0\n[ports]\nCOM1=" + com1 + "\n");
        g_settingsPage.Initialise();
        g_settingsPage.SetComIndex(0);
        m_page.UseSettings(&g_settingsPage);
        m_page.Attach(&m_ui, &m_ui);
        m_page.OnInitDialog();
    }
    // Detaching and closing the port keep a port opened by one test from staying open into the
    // next.
    void TearDown() override {
        m_page.Detach();
        ClosePort();
    }

    // Idle means the transfer controls are hidden, the direction, start and section-choice
    // controls are enabled, no transfer runs and the port is closed.
    void ExpectIdle() {
        for (const int id : kTransferControls) {
            EXPECT_EQ(m_ui.hidden.count(id), 1u) << id;
        }
        for (const int id : {kUpload, kDownload, kStart, kDirectionGroup}) {
            EXPECT_EQ(m_ui.disabled.count(id), 0u) << id;
        }
        EXPECT_FALSE(m_page.InTransfer());
        EXPECT_FALSE(PortIsOpen());
    }

    RecordingExchange m_ui;
    ExchangePage m_page;
};

TEST_F(ExchangePageRulesTest, StartsIdleAndSendingTheFirstSection) {
    // Nothing exists at this path, so any attempt to open the port fails.
    Start(TempDir() + "/no-port");
    ExpectIdle();
    // Exactly these two are checked: upload and the first section's radio.
    EXPECT_EQ(m_ui.checked, (std::set<int>{kUpload, exchange_id::SectionRadio(kFirstSelector)}));
    EXPECT_EQ(m_ui.texts[kStart], PageText("40"));
    EXPECT_EQ(CurrentSectionSelector(), kFirstSelector);
}

TEST_F(ExchangePageRulesTest, TheDirectionSetsTheStartCaptionAndTheSectionControls) {
    Start(TempDir() + "/no-port");
    m_page.OnDownload();
    EXPECT_EQ(m_page.TransferDirection(), ExchangePage::kReceive);
    EXPECT_EQ(m_ui.texts[kStart], PageText("41"));
    // Receiving disables the section group.
    EXPECT_EQ(m_ui.disabled.count(kSectionGroup), 1u);
    m_page.OnUpload();
    EXPECT_EQ(m_page.TransferDirection(), ExchangePage::kSend);
    EXPECT_EQ(m_ui.texts[kStart], PageText("40"));
    // Returning to sending re-enables the section group, leaving nothing disabled at all.
    EXPECT_TRUE(m_ui.disabled.empty());
}

TEST_F(ExchangePageRulesTest, APortThatDoesNotOpenStopsBeforeThePrompt) {
    Start(TempDir() + "/no-port");
    // The failed open shows one short stop box, never enters transfer mode and puts the focus back
    // on Start.
    m_page.OnOK();
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_FALSE(m_ui.boxes[0].tall);
    EXPECT_EQ(m_ui.boxes[0].kind, MessageKind::stop);
    EXPECT_EQ(m_ui.boxes[0].message, PageText("47"));
    EXPECT_TRUE(m_ui.transferModes.empty());
    EXPECT_EQ(m_ui.focus, kStart);
    ExpectIdle();
}

TEST_F(ExchangePageRulesTest, ADeclinedPromptClosesThePortAndRunsNoTransfer) {
    // A pseudo-terminal gives a path that really opens, so OnOK reaches the tall information
    // prompt. No answer is queued, so the prompt gets 2, which declines. ExpectIdle then also
    // confirms the port was closed again.
    const PtyPair line;
    ASSERT_TRUE(line.IsOpen());
    Start(line.SlavePath());
    m_page.OnOK();
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_TRUE(m_ui.boxes[0].tall);
    EXPECT_EQ(m_ui.boxes[0].kind, MessageKind::information);
    EXPECT_EQ(m_ui.boxes[0].secondButton, PageText("36"));
    EXPECT_TRUE(m_ui.transferModes.empty());
    ExpectIdle();
}

} // namespace
} // namespace q415v::test
