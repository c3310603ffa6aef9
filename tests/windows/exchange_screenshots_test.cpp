// Pictures of the exchange page as a person sees it before, during and after a receive, in both
// interface languages, as PNG files in the build tree's screenshots folder. Each picture shows
// the state the page is in, with no text cut off; the receive stores the device's section.
#include "data/sync_base.h"
#include "link/protocol.h"
#include "platform/qt/font_registry.h"
#include "platform/qt/interface_fonts.h"
#include "platform/qt/qt_text.h"
#include "tests/link/memo_payload.h"
#include "tests/pages/page_texts.h"
#include "tests/support/shown_texts.h"
#include "tests/windows/exchange_fixture.h"
#include "windows/exchange_page_window.h"
#include "windows/page_tab_ctrl.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <fstream>
#include <sstream>

namespace q415v::test {
namespace {

using namespace exchange_id;

class ExchangeScreenshots : public ExchangeFixture {
protected:
    void SetUp() override {
        RegisterDeviceFonts(m_fonts, Q415V_BUILD_FONT_DIR);
        CreateInterfaceFonts();
        ASSERT_TRUE(QDir().mkpath(Q415V_SCREENSHOT_DIR));
        ExchangeFixture::SetUp();
    }
    void TearDown() override {
        ExchangeFixture::TearDown();
        DeleteInterfaceFonts();
        RemoveDeviceFonts(m_fonts, Q415V_BUILD_FONT_DIR);
    }

    // Saves the picture; every text on it must be whole.
    void Save(const char* language, const char* state) {
        SCOPED_TRACE(std::string(language) + " " + state);
        const ShownTexts texts = ReadShownTexts(*m_dialog);
        EXPECT_GT(texts.shown, 10);
        EXPECT_TRUE(texts.cutOff.empty()) << ::testing::PrintToString(texts.cutOff);
        const QString path =
            QString("%1/exchange_%2_%3.png").arg(Q415V_SCREENSHOT_DIR, language, state);
        const QImage image = m_dialog->grab().toImage();
        EXPECT_TRUE(image.save(path)) << path.toStdString();
    }

    // The records the counter shows, from its leading number.
    int CounterRecords() {
        return qobject_cast<QLabel*>(Control(kCounter))->text().section(' ', 0, 0).toInt();
    }
    int ProgressValue() { return qobject_cast<QProgressBar*>(Control(kProgressBar))->value(); }

    // What the page shows of a receive: the transfer controls, or the direction controls.
    void ExpectReceiveLook(bool transferring) {
        for (const int id : {kProgressGroup, kProgressBar, kStop, kCounter}) {
            EXPECT_EQ(IsShown(id), transferring) << id;
        }
        for (const int id : {kUpload, kDownload, kStart}) {
            EXPECT_EQ(IsEnabled(id), !transferring) << id;
        }
        EXPECT_TRUE(IsChecked(kDownload));
        EXPECT_EQ(Text(kStart), test::PageText("41"));
    }

    // Grabs the window from the event queue once the counter shows at least ten records:
    // the check runs in the engine's pump and queues itself again until then, or until the
    // transfer is over.
    void GrabDuringTransfer(const char* language) {
        if (!Page().InTransfer()) {
            return;
        }
        if (CounterRecords() >= 10) {
            ExpectReceiveLook(true);
            EXPECT_EQ(Text(kCounter),
                      std::to_string(CounterRecords()) + " " + test::PageText("70"));
            EXPECT_EQ(ProgressValue(), std::min(CounterRecords(), 199));
            EXPECT_EQ(Text(kProgressGroup), test::PageText("64"));
            EXPECT_FALSE(m_dialog->TabControl()->isEnabled());
            Save(language, "during");
            m_grabbedDuring = true;
            return;
        }
        QMetaObject::invokeMethod(
            m_dialog.get(), [this, language] { GrabDuringTransfer(language); },
            Qt::QueuedConnection);
    }

    QtFontRegistrar m_fonts;
    bool m_grabbedDuring = false;
};

TEST_F(ExchangeScreenshots, IdleDuringAndAfterAReceiveInBothLanguages) {
    const char* languages[] = {"german", "russian"};
    for (int language = 0; language < 2; ++language) {
        Open(language);
        Click(kDownload);
        ExpectReceiveLook(false);
        Save(languages[language], "idle");
        // The counter shows once a second; the receive's wait before each record makes these
        // take well over a second, so it shows a count during the transfer.
        const auto payloads = MakePayloads(150);
        m_grabbedDuring = false;
        m_runner.boxes.clear();
        m_runner.answers = {1, 1};
        m_runner.onPrompt = [this, &payloads, language, &languages] {
            // Behind the prompt the page already shows an empty transfer.
            ExpectReceiveLook(true);
            EXPECT_EQ(Text(kCounter), "");
            EXPECT_EQ(ProgressValue(), 0);
            Save(languages[language], "prompting");
            DeviceOptions options;
            options.paced = false;
            StartDevice(options, [&payloads](SimulatedDevice& device) {
                device.Send(DeviceSectionCode(2), payloads);
            });
            GrabDuringTransfer(languages[language]);
        };
        Click(kStart);
        FinishDevice();
        EXPECT_TRUE(m_grabbedDuring);
        ASSERT_EQ(MessageKeys(), (std::vector<std::string>{"prompt", "66"}));
        EXPECT_EQ(ReadSection(2).payloads, payloads);
        EXPECT_EQ(Text(kCounter), "150 " + test::PageText("70"));
        ExpectReceiveLook(false);
        EXPECT_TRUE(m_dialog->TabControl()->isEnabled());
        Save(languages[language], "after");
    }
}

// The conflict box of a sync: two memo records that both sides changed differently, one of
// them deleted on the device.
TEST_F(ExchangeScreenshots, TheConflictBoxOfASyncInBothLanguages) {
    const char* languages[] = {"german", "russian"};
    for (int language = 0; language < 2; ++language) {
        Open(language);
        WriteSection(2, {Memo("EINKAUF", "BROT"), Memo("TERMIN", "MONTAG")});
        std::ifstream in(DataFile(2), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        ASSERT_TRUE(KeepSyncBase(DataFile(2), bytes.str()));
        WriteSection(2, {Memo("EINKAUF", "BROT, MILCH"), Memo("TERMIN", "DIENSTAG")});
        const std::vector<RecordBytes> held{Memo("EINKAUF", "BROT, KAESE")};
        bool started = false;
        m_runner.boxes.clear();
        m_runner.answers = {1, 1};
        m_runner.onPrompt = [this, &started, held] {
            if (!started) {
                started = true;
                DeviceOptions options;
                options.paced = false;
                StartDevice(options, [held](SimulatedDevice& device) {
                    device.Send(DeviceSectionCode(2), held);
                });
            }
        };
        m_runner.acceptConflicts = false;
        m_runner.onConflicts = [&languages, language](SyncConflictBox& box) {
            box.show();
            EXPECT_EQ(box.Table()->rowCount(), 2);
            const QString path =
                QString("%1/sync_conflicts_%2.png").arg(Q415V_SCREENSHOT_DIR, languages[language]);
            EXPECT_TRUE(box.grab().toImage().save(path)) << path.toStdString();
            box.hide();
        };
        Click(1127); // the memo
        Click(kSync);
        FinishDevice();
        ASSERT_EQ(MessageKeys(), (std::vector<std::string>{"prompt", "147"}));
    }
}

} // namespace
} // namespace q415v::test
