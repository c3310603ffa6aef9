// The exchange page end to end: its own controls drive real transfers over a pseudo-terminal
// against the simulated device; the message boxes are answered through the runner seam.
#include "boxes/message_box_params.h"
#include "data/sections.h"
#include "link/protocol.h"
#include "platform/serial_port.h"
#include "platform/ticks.h"
#include "tests/pages/page_texts.h"
#include "tests/windows/exchange_fixture.h"
#include "texts/caption_tables.h"
#include "tools/devicesim/serve_mode.h"
#include "windows/exchange_page_window.h"
#include "windows/page_tab_ctrl.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QProgressBar>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace q415v::test {
namespace {

using namespace exchange_id;

constexpr int kMemoRadio = 1127; // selector 3
// A bound on waits for the device, so a fault fails instead of hangs.
constexpr std::uint32_t kDeviceWaitMs = 10000;

class ExchangePageTest : public ExchangeFixture {
protected:
    // The page idle in the mode of direction, and the main window out of transfer mode.
    void ExpectIdle(ExchangePage::Direction direction) {
        for (const int id : {kProgressGroup, kProgressBar, kStop, kCounter}) {
            EXPECT_FALSE(IsShown(id)) << id;
        }
        for (const int id : {kUpload, kDownload, kStart, kDirectionGroup}) {
            EXPECT_TRUE(IsEnabled(id)) << id;
        }
        const bool sending = direction == ExchangePage::kSend;
        EXPECT_EQ(IsChecked(kUpload), sending);
        EXPECT_EQ(IsEnabled(kSectionGroup), sending);
        EXPECT_EQ(IsEnabled(kMemoRadio), sending);
        EXPECT_EQ(Page().TransferDirection(), direction);
        EXPECT_FALSE(Page().InTransfer());
        EXPECT_TRUE(m_dialog->TabControl()->isEnabled());
        EXPECT_TRUE(m_dialog->IsCommandEnabled(MainWindowRules::kAbout));
        EXPECT_TRUE(m_dialog->IsCommandEnabled(MainWindowRules::kExit));
        EXPECT_FALSE(PortIsOpen());
    }

    // Starts the device once the prompt is up: the port is open and flushed by then.
    void DeviceOnPrompt(const DeviceOptions& options, std::function<void(SimulatedDevice&)> play) {
        m_runner.onPrompt = [this, options, play] { StartDevice(options, play); };
    }

    // Clicks STOP from the event queue, so that the click lands in an engine's pump.
    void StopOnPrompt() {
        m_runner.onPrompt = [this] {
            QMetaObject::invokeMethod(qobject_cast<QAbstractButton*>(Control(kStop)),
                                      &QAbstractButton::click, Qt::QueuedConnection);
        };
    }

    static DeviceOptions Fast(DeviceFault fault = DeviceFault::none, unsigned record = 0) {
        DeviceOptions options;
        options.paced = false;
        options.fault = fault;
        options.faultRecord = record;
        return options;
    }
};

TEST_F(ExchangePageTest, StartsInSendingModeAndTheDirectionSwitchesTheSectionControls) {
    EXPECT_TRUE(IsChecked(kUpload));
    EXPECT_TRUE(IsChecked(1120));
    EXPECT_EQ(CurrentSectionSelector(), 1);
    EXPECT_EQ(Text(kStart), test::PageText("40"));
    EXPECT_EQ(Text(kDirectionGroup), test::PageText("62"));
    EXPECT_EQ(Text(kSectionGroup), test::PageText("25"));
    EXPECT_EQ(Text(1123), "Nutzer-Wb. Deutsch");
    ExpectIdle(ExchangePage::kSend);

    Click(kMemoRadio);
    EXPECT_EQ(CurrentSectionSelector(), 3);
    Click(kDownload);
    EXPECT_EQ(Text(kStart), test::PageText("41"));
    ExpectIdle(ExchangePage::kReceive);
    Click(kUpload);
    ExpectIdle(ExchangePage::kSend);
    EXPECT_TRUE(IsChecked(kMemoRadio));
    EXPECT_EQ(CurrentSectionSelector(), 3);
}

// A screen reader checks a radio through its accessible toggle action, which is no click; the
// page follows the checked radio all the same, and every control has a name to announce.
TEST_F(ExchangePageTest, AssistiveTechnologyTogglesTheRadiosAsAClickDoes) {
    const auto toggle = [this](int id) {
        QAccessibleInterface* radio = QAccessible::queryAccessibleInterface(Control(id));
        ASSERT_NE(radio, nullptr);
        ASSERT_NE(radio->actionInterface(), nullptr);
        radio->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle(kDownload);
    EXPECT_TRUE(IsChecked(kDownload));
    EXPECT_EQ(Text(kStart), test::PageText("41"));
    ExpectIdle(ExchangePage::kReceive);
    toggle(kUpload);
    EXPECT_EQ(Text(kStart), test::PageText("40"));
    ExpectIdle(ExchangePage::kSend);
    toggle(kMemoRadio);
    EXPECT_EQ(CurrentSectionSelector(), 3);

    for (int id : {kUpload, kDownload, kStart, kStop, kMemoRadio, 1120, 1123}) {
        const QString name =
            QAccessible::queryAccessibleInterface(Control(id))->text(QAccessible::Name);
        EXPECT_EQ(name, qobject_cast<QAbstractButton*>(Control(id))->text().remove('&')) << id;
        EXPECT_FALSE(name.isEmpty()) << id;
    }
}

TEST_F(ExchangePageTest, UserDictionaryCaptionsFollowTheLanguageWhenTheTabIsSelectedAgain) {
    Open(1);
    EXPECT_EQ(Text(1123), CaptionText(Caption::GermanUserDictionary, InterfaceLanguage::russian));
    EXPECT_EQ(Text(1122), CaptionText(Caption::RussianUserDictionary, InterfaceLanguage::russian));
    EXPECT_EQ(Text(kUpload), test::PageText("13"));
}

TEST_F(ExchangePageTest, UploadSendsTheSelectedSectionFile) {
    const auto payloads = MakePayloads(25);
    WriteSection(2, payloads);
    DeviceReceipt receipt;
    DeviceOnPrompt(Fast(), [&receipt](SimulatedDevice& device) { receipt = device.Receive(); });
    m_runner.answers = {1, 1};
    Click(kMemoRadio);
    Click(kStart);
    // The send is over once the port has the last bytes; the device ends by itself once it
    // has read the end run.
    EXPECT_TRUE(AwaitDevice(5000));
    FinishDevice();

    EXPECT_TRUE(receipt.Complete());
    EXPECT_EQ(receipt.deviceSectionCode, DeviceSectionCode(2));
    EXPECT_EQ(receipt.payloads, payloads);
    ASSERT_EQ(MessageKeys(), (std::vector<std::string>{"prompt", "65"}));
    const BoxSnapshot& prompt = m_runner.boxes[0];
    EXPECT_EQ(prompt.message, test::PageText("13") + "\r\n\r\n" + test::PageText("98") + " " +
                                  test::PageText("99") + "\r\n" + test::PageText("91") +
                                  "\r\n\r\n" + test::PageText("92"));
    EXPECT_EQ(prompt.kind, MessageKind::information);
    EXPECT_EQ(prompt.firstButton, test::PageText("35"));
    EXPECT_EQ(prompt.secondButton, test::PageText("36"));
    EXPECT_TRUE(prompt.tabsEnabled); // transfer mode only once the prompt is confirmed
    const BoxSnapshot& result = m_runner.boxes[1];
    EXPECT_EQ(result.kind, MessageKind::information);
    EXPECT_TRUE(result.secondButton.empty());
    EXPECT_FALSE(result.tabsEnabled);
    EXPECT_FALSE(result.aboutEnabled);
    EXPECT_TRUE(result.progressShown);
    EXPECT_EQ(Text(kCounter), "25 " + test::PageText("69"));
    EXPECT_EQ(qobject_cast<QProgressBar*>(Control(kProgressBar))->value(), 25);
    ExpectIdle(ExchangePage::kSend);
    EXPECT_EQ(CurrentSectionSelector(), 3);
}

// The bar and the counter change at most once a second however fast records come, and the
// result box finds them at the last record.
TEST_F(ExchangePageTest, TheCounterShowsAtMostOnceASecond) {
    const auto payloads = MakePayloads(60);
    WriteSection(2, payloads);
    DeviceOnPrompt(Fast(), [](SimulatedDevice& device) { device.Receive(); });
    m_runner.answers = {1, 1};
    std::vector<int> shown;
    QObject::connect(qobject_cast<QProgressBar*>(Control(kProgressBar)),
                     &QProgressBar::valueChanged, [&shown](int value) { shown.push_back(value); });
    Click(kMemoRadio);
    const std::uint32_t start = GetTickCount();
    Click(kStart);
    const std::uint32_t seconds = (GetTickCount() - start) / 1000;
    EXPECT_TRUE(AwaitDevice(5000));
    FinishDevice();
    ASSERT_EQ(MessageKeys(), (std::vector<std::string>{"prompt", "65"}));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 60);
    // The reset before the prompt, the first record, one a second, the last.
    EXPECT_LE(shown.size(), seconds + 4) << ::testing::PrintToString(shown);
    EXPECT_EQ(Text(kCounter), "60 " + test::PageText("69"));
}

TEST_F(ExchangePageTest, DownloadStoresTheDevicesSectionAndRestoresTheSelection) {
    const auto payloads = MakePayloads(30);
    DeviceOnPrompt(Fast(), [&payloads](SimulatedDevice& device) {
        device.Send(DeviceSectionCode(1), payloads);
    });
    m_runner.answers = {1, 1};
    Click(kMemoRadio);
    Click(kDownload);
    Click(kStart);
    FinishDevice();

    ASSERT_EQ(MessageKeys(), (std::vector<std::string>{"prompt", "66"}));
    EXPECT_NE(m_runner.boxes[0].message.find(test::PageText("90")), std::string::npos);
    const SectionRecords stored = ReadSection(1);
    EXPECT_EQ(stored.fileSectionCode, 1);
    EXPECT_EQ(stored.payloads, payloads);
    EXPECT_FALSE(TransferFileExists());
    EXPECT_EQ(CurrentSectionSelector(), 3);
    EXPECT_TRUE(IsChecked(kMemoRadio));
    EXPECT_TRUE(IsChecked(kDownload));
    EXPECT_EQ(Text(kCounter), "30 " + test::PageText("70"));
    ExpectIdle(ExchangePage::kReceive);
}

TEST_F(ExchangePageTest, StopEndsAWaitingEngineInEitherDirection) {
    const auto old = MakePayloads(4);
    WriteSection(1, old);
    WriteSection(2, MakePayloads(3));
    for (const auto direction : {ExchangePage::kSend, ExchangePage::kReceive}) {
        m_runner.boxes.clear();
        m_runner.answers = {1, 1};
        Click(direction == ExchangePage::kSend ? kUpload : kDownload);
        Click(kMemoRadio);
        StartDevice(Fast(DeviceFault::silent), [](SimulatedDevice& device) { device.Receive(); });
        StopOnPrompt();
        const auto clickStop = m_runner.onPrompt;
        m_runner.onPrompt = [this, clickStop] {
            // Neither Enter nor the title bar's close may cut into the transfer.
            QTest::keyClick(Control(kStop), Qt::Key_Return);
            QMetaObject::invokeMethod(m_dialog.get(), &QWidget::close, Qt::QueuedConnection);
            clickStop();
        };
        Click(kStart);
        FinishDevice();

        const char* failure = direction == ExchangePage::kSend ? "67" : "68";
        EXPECT_EQ(MessageKeys(), (std::vector<std::string>{"prompt", failure}));
        EXPECT_EQ(m_runner.boxes[1].kind, MessageKind::stop);
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_EQ(ReadSection(1).payloads, old);
        EXPECT_EQ(CurrentSectionSelector(), 3);
        ExpectIdle(direction);
    }
}

TEST_F(ExchangePageTest, EnterStartsATransferAndADeclinedPromptLeavesThePageAsItWas) {
    m_runner.answers = {2};
    QTest::keyClick(Control(kMemoRadio), Qt::Key_Return);
    EXPECT_EQ(MessageKeys(), (std::vector<std::string>{"prompt"}));
    EXPECT_EQ(Text(kStart), test::PageText("40"));
    EXPECT_EQ(m_dialog->focusWidget(), Control(kStart));
    ExpectIdle(ExchangePage::kSend);
}

TEST_F(ExchangePageTest, APortThatCannotBeOpenedShowsTheErrorAndNoPrompt) {
    Open(0, (m_dir / "no-such-tty").string());
    m_runner.answers = {1};
    Click(kStart);
    ASSERT_EQ(MessageKeys(), (std::vector<std::string>{"47"}));
    EXPECT_EQ(m_runner.boxes[0].kind, MessageKind::stop);
    EXPECT_EQ(m_runner.boxes[0].firstButton, test::PageText("35"));
    ExpectIdle(ExchangePage::kSend);
}

// Another program that has the port open keeps it: the page refuses as for an absent port.
TEST_F(ExchangePageTest, APortThatAnotherProcessHoldsShowsTheErrorAndNoPrompt) {
    // The child holds the terminal through the descriptors it inherits.
    const pid_t terminalProgram = fork();
    if (terminalProgram == 0) {
        pause();
        _exit(0);
    }
    ASSERT_GT(terminalProgram, 0);
    m_runner.answers = {1};
    Click(kStart);
    kill(terminalProgram, SIGKILL);
    waitpid(terminalProgram, nullptr, 0);
    EXPECT_EQ(MessageKeys(), (std::vector<std::string>{"47"}));
    ExpectIdle(ExchangePage::kSend);
}

TEST_F(ExchangePageTest, AMissingSectionFileShowsTheFileErrorThenTheFailure) {
    m_runner.answers = {1, 1, 1};
    Click(1129); // schedule: no file
    Click(kStart);
    EXPECT_EQ(MessageKeys(), (std::vector<std::string>{"prompt", "49", "67"}));
    EXPECT_EQ(m_runner.boxes[1].kind, MessageKind::stop);
    ExpectIdle(ExchangePage::kSend);
}

TEST_F(ExchangePageTest, ABadChecksumKeepsTheOldSectionFile) {
    const auto old = MakePayloads(5);
    WriteSection(1, old);
    const auto payloads = MakePayloads(12);
    DeviceOnPrompt(Fast(DeviceFault::badChecksum, 3), [&payloads](SimulatedDevice& device) {
        device.Send(DeviceSectionCode(1), payloads);
    });
    m_runner.answers = {1, 1};
    Click(kMemoRadio);
    Click(kDownload);
    Click(kStart);
    FinishDevice();

    EXPECT_EQ(MessageKeys(), (std::vector<std::string>{"prompt", "68"}));
    EXPECT_EQ(ReadSection(1).payloads, old);
    EXPECT_FALSE(TransferFileExists());
    EXPECT_EQ(CurrentSectionSelector(), 3);
    ExpectIdle(ExchangePage::kReceive);
}

TEST_F(ExchangePageTest, TheServingDeviceTakesAnUploadAndSendsItBack) {
    const auto payloads = MakePayloads(8);
    WriteSection(2, payloads);
    // As scripts/run does it: the environment points COM1 at the device, whatever the profile
    // says.
    Open(0, (m_dir / "no-such-tty").string());
    setenv("Q415V_COM1", m_terminal.SlavePath().c_str(), 1);
    const std::string deviceDir = (m_dir / "device").string();
    ASSERT_TRUE(std::filesystem::create_directory(deviceDir));
    const int master = m_terminal.MasterFd();
    StartDevice(Fast(), [master, deviceDir](SimulatedDevice& device) {
        DeviceServer(device, master, {deviceDir, 0}).Run();
    });
    m_runner.answers = {1, 1};
    Click(kMemoRadio);
    Click(kStart);
    EXPECT_EQ(MessageKeys(), (std::vector<std::string>{"prompt", "65"}));

    // The download's prompt stays up until the device has probed twice: the page must get
    // past the probes to the section.
    m_runner.boxes.clear();
    m_runner.answers = {1, 1};
    m_runner.onPrompt = [] {
        const std::uint32_t start = GetTickCount();
        while (BytesWaiting() < 8 && GetTickCount() - start < kDeviceWaitMs) {
            WaitTicks(20);
        }
        EXPECT_GE(BytesWaiting(), 8);
    };
    std::filesystem::remove(DataFile(2));
    Click(kDownload);
    Click(kStart);
    FinishDevice();
    unsetenv("Q415V_COM1");
    EXPECT_EQ(MessageKeys(), (std::vector<std::string>{"prompt", "66"}));
    EXPECT_EQ(ReadSection(2).payloads, payloads);
    ExpectIdle(ExchangePage::kReceive);
}

struct LinkFaultCase {
    const char* name;
    ExchangePage::Direction direction;
    DeviceFault fault;
    std::vector<std::string> messages;
};

void PrintTo(const LinkFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class ExchangeLinkFault : public ExchangePageTest,
                          public ::testing::WithParamInterface<LinkFaultCase> {};

// A pulled cable or a device that sends unasked ends the transfer with the reason, then the
// page's failure message; the old section file stays, the page is idle and the port closed.
TEST_P(ExchangeLinkFault, ShowsTheReasonThenTheFailure) {
    const LinkFaultCase& fault = GetParam();
    const auto old = MakePayloads(5);
    WriteSection(1, old);
    const auto payloads = MakePayloads(12);
    const DeviceOptions options = Fast(fault.fault, 3);
    if (fault.direction == ExchangePage::kSend) {
        DeviceOnPrompt(options, [](SimulatedDevice& device) { device.Receive(); });
    } else {
        DeviceOnPrompt(options, [&payloads](SimulatedDevice& device) {
            device.Send(DeviceSectionCode(1), payloads);
        });
    }
    m_runner.answers = {1, 1, 1};
    Click(fault.direction == ExchangePage::kSend ? kUpload : kDownload);
    Click(1121); // business telephone book
    const std::uint32_t start = GetTickCount();
    Click(kStart);
    EXPECT_LT(GetTickCount() - start, 2000u);
    FinishDevice();

    EXPECT_EQ(MessageKeys(), fault.messages);
    EXPECT_EQ(m_runner.boxes[1].kind, MessageKind::stop);
    EXPECT_EQ(ReadSection(1).payloads, old);
    ExpectIdle(fault.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Device, ExchangeLinkFault,
    ::testing::Values(
        LinkFaultCase{
            "sendHangup", ExchangePage::kSend, DeviceFault::hangup, {"prompt", "100", "67"}},
        LinkFaultCase{
            "receiveHangup", ExchangePage::kReceive, DeviceFault::hangup, {"prompt", "100", "68"}},
        LinkFaultCase{
            "receiveFlood", ExchangePage::kReceive, DeviceFault::flood, {"prompt", "101", "68"}},
        LinkFaultCase{
            "receiveGiveUp", ExchangePage::kReceive, DeviceFault::giveUp, {"prompt", "102", "68"}}),
    [](const ::testing::TestParamInfo<LinkFaultCase>& info) { return info.param.name; });

} // namespace
} // namespace q415v::test
