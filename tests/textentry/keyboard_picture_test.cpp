/*
 * Tests the on-screen keyboard picture by clicking the centres of its keys with real mouse events,
 * then saves pictures of each layout, variant, level, the logo and a roll frame. A fixture puts a
 * focused line edit above a fixed-size picture. Without a host, clicks type into that field and it
 * keeps the focus. With RecordingHost installed, clicks are captured as keystrokes, characters and
 * website requests. Each test removes its host before the local host object is destroyed.
 */
#include "platform/message.h"
#include "textentry/keyboard_picture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace q415v::test {
namespace {

// Pumps events until the condition holds or two seconds have passed.
template <typename Condition> bool WaitFor(Condition condition) {
    // Events are pumped in slices of at most 10 ms, and the loop gives up once more than 2000 ms
    // have passed.
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 2000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Presses are stored as the positive virtual key and releases as its negative, so one pressed and
// released key shows up as a pair such as {VK_DELETE, -VK_DELETE}.
class RecordingHost : public KeyboardPictureHost {
public:
    void Keystroke(unsigned virtualKey, bool release) override {
        keystrokes.push_back(release ? -static_cast<int>(virtualKey)
                                     : static_cast<int>(virtualKey));
    }
    void SendKey(unsigned, unsigned) override {}
    void SendCharacter(unsigned char byte, bool) override { characters.push_back(byte); }
    void OpenWebSite() override { ++webSiteOpened; }

    std::vector<int> keystrokes;
    std::string characters;
    int webSiteOpened = 0;
};

// A window with a text field above the picture; the field has the focus.
class PictureWindow : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_window);
        m_field = new QLineEdit(&m_window);
        m_picture = new KeyboardPicture(&m_window);
        layout->addWidget(m_field);
        layout->addWidget(m_picture);
        m_picture->setFixedSize(260, 90);
        m_picture->SetLayouts(kLatinLayout, kCyrillicLayout);
        m_window.show();
        m_window.activateWindow();
        m_field->setFocus();
        // The waiting stops the test if the field does not get the focus within the timeout, since
        // every click below depends on it.
        ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == m_field; }));
    }

    // Clicks at the centre of the key's rectangle as the picture's model reports it, so the test
    // follows any change to the picture's geometry.
    void Click(KeyPos key, Qt::MouseButton button = Qt::LeftButton) {
        const PictureRect r = m_picture->Model().KeyRect(key);
        QTest::mouseClick(m_picture, button, {}, QPoint(r.x + r.width / 2, r.y + r.height / 2));
    }

    QWidget m_window;
    QLineEdit* m_field = nullptr;
    KeyboardPicture* m_picture = nullptr;
};

// With Shift latched, only the first key typed is a capital, so the latch drops after one key. The
// focus is still on the field after the clicks.
TEST_F(PictureWindow, ClicksTypeIntoTheFocusedField) {
    m_picture->ShowLayout(kCyrillicLayout, true);
    Click(kShiftKey);
    Click(KeyPos{1, 1});
    Click(KeyPos{1, 2});
    EXPECT_EQ(m_field->text(), QStringLiteral("Йц"));
    EXPECT_EQ(QApplication::focusWidget(), m_field);
    // Backspace goes the way of a real key.
    Click(KeyPos{0, 13});
    // Backspace arrives later than the characters, so the check waits for the field to change
    // instead of reading it at once.
    EXPECT_TRUE(WaitFor([&] { return m_field->text() == QStringLiteral("Й"); }));
    m_picture->ShowLayout(kLatinLayout, true);
    Click(kVariantKey);
    Click(KeyPos{1, 5});
    EXPECT_EQ(m_field->text(), QStringLiteral("Йä"));
}

// Clicking the logo asks the host to open the site and types nothing. A right click starts the
// roll back to the keys, after which IsLogoShown returns 0 and the same key types 'q'.
TEST_F(PictureWindow, LogoClickOpensTheSiteAndRightClickRollsToTheKeyboard) {
    RecordingHost host;
    m_picture->SetHost(&host);
    m_picture->ShowLayout(kLatinLayout, true);
    m_picture->LoadLogo();
    Click(KeyPos{2, 5});
    EXPECT_EQ(host.webSiteOpened, 1);
    EXPECT_TRUE(host.characters.empty());
    Click(KeyPos{2, 5}, Qt::RightButton);
    EXPECT_EQ(m_picture->IsLogoShown(), KeyboardPictureModel::kRollingToKeyboard);
    EXPECT_TRUE(WaitFor([&] { return m_picture->IsLogoShown() == 0; }));
    Click(KeyPos{1, 1});
    EXPECT_EQ(host.characters, "q");
    m_picture->SetHost(nullptr);
}

// Latched Shift turns the picture's Backspace into one Delete press and release, recorded in that
// order.
TEST_F(PictureWindow, ShiftBackspaceIsAForwardDelete) {
    RecordingHost host;
    m_picture->SetHost(&host);
    m_picture->ShowLayout(kLatinLayout, true);
    Click(kShiftKey);
    Click(KeyPos{0, 13});
    EXPECT_EQ(host.keystrokes,
              (std::vector<int>{static_cast<int>(VK_DELETE), -static_cast<int>(VK_DELETE)}));
    m_picture->SetHost(nullptr);
}

// Pictures of the keyboard in every layout, variant and level, the logo and a roll frame.
TEST(KeyboardPictureScreenshots, AllPictures) {
    ASSERT_TRUE(QDir().mkpath(Q415V_SCREENSHOT_DIR));
    KeyboardPicture picture;
    picture.resize(kPictureWidth, kPictureHeight);
    picture.SetLayouts(kLatinLayout, kCyrillicLayout);
    picture.show();
    struct Shot {
        const char* name;
        int layout;
        bool plain;
        bool shift;
    };
    const Shot shots[] = {
        {"latin_plain_0", kLatinLayout, true, false},
        {"latin_plain_1", kLatinLayout, true, true},
        {"latin_accented_0", kLatinLayout, false, false},
        {"latin_accented_1", kLatinLayout, false, true},
        {"cyrillic_standard_0", kCyrillicLayout, true, false},
        {"cyrillic_standard_1", kCyrillicLayout, true, true},
        {"cyrillic_typewriter_0", kCyrillicLayout, false, false},
        {"cyrillic_typewriter_1", kCyrillicLayout, false, true},
    };
    RecordingHost host;
    picture.SetHost(&host);
    for (const Shot& shot : shots) {
        picture.ShowLayout(shot.layout, shot.plain);
        // Shift is clicked only when its latch differs from what the shot wants, at a point 2
        // pixels inside the key's corner.
        if (shot.shift != picture.Model().ShiftLatched()) {
            const PictureRect r = picture.Model().KeyRect(kShiftKey);
            QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(r.x + 2, r.y + 2));
        }
        const QString path = QStringLiteral(Q415V_SCREENSHOT_DIR "/keyboard_%1.png").arg(shot.name);
        EXPECT_TRUE(picture.grab().save(path));
    }
    picture.LoadLogo();
    EXPECT_TRUE(picture.grab().save(QStringLiteral(Q415V_SCREENSHOT_DIR "/keyboard_logo.png")));
    picture.ToggleLogo();
    // A frame half way.
    ASSERT_TRUE(WaitFor([&] { return picture.Model().RollOffset() <= 50; }));
    EXPECT_TRUE(picture.grab().save(QStringLiteral(Q415V_SCREENSHOT_DIR "/keyboard_roll.png")));
    picture.FinishRoll();
    picture.SetHost(nullptr);
}

} // namespace
} // namespace q415v::test
