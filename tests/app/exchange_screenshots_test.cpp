// Saves what a person sees of the exchange page before, during and after a transfer, in both
// interface languages, as PNG files in the build tree's screenshots folder.
#include "app/exchange_page_window.h"
#include "app/interface_fonts.h"
#include "link/protocol.h"
#include "platform/qt/font_registry.h"
#include "tests/app/exchange_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLabel>

namespace q415v::test {
namespace {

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

    void Save(const char* language, const char* state) {
        const QString path =
            QString("%1/exchange_%2_%3.png").arg(Q415V_SCREENSHOT_DIR, language, state);
        const QImage image = m_dialog->grab().toImage();
        EXPECT_TRUE(image.save(path)) << path.toStdString();
    }

    // Grabs the window from the event queue once the counter shows at least ten records:
    // the check runs in the engine's pump and queues itself again until then.
    void GrabDuringTransfer(const char* language) {
        auto* counter = qobject_cast<QLabel*>(Control(exchange_id::kCounter));
        if (counter->text().section(' ', 0, 0).toInt() >= 10) {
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
        Save(languages[language], "idle");
        const auto payloads = MakePayloads(40);
        m_grabbedDuring = false;
        m_runner.answers = {1, 1};
        m_runner.onPrompt = [this, &payloads, language, &languages] {
            Save(languages[language], "prompting");
            DeviceOptions options;
            options.paced = false;
            StartDevice(options, [&payloads](SimulatedDevice& device) {
                device.Send(DeviceSectionCode(2), payloads);
            });
            GrabDuringTransfer(languages[language]);
        };
        Click(exchange_id::kDownload);
        Click(exchange_id::kStart);
        FinishDevice();
        EXPECT_TRUE(m_grabbedDuring);
        Save(languages[language], "after");
    }
}

} // namespace
} // namespace q415v::test
