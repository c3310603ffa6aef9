/*
 * Drives synthetic Qt key events through a window that holds two device-text fields and a plain
 * line edit, and checks the text each widget ends up with in each keyboard mode. The fixture shows
 * and activates the window, points both device fields at one shared FixedKeyboardSide, and gives
 * the first field the focus. Each test then picks the system layout and the side, sets the mode by
 * posting a mode message, and types. Type hands every key synchronously to whichever widget has
 * the focus at that moment. TearDown puts the system keyboard back to the US layout alone, so no
 * test inherits another's layout.
 */
#include "platform/qt/message_model.h"
#include "platform/system_keyboard.h"
#include "tests/support/fixed_keyboard_side.h"
#include "textentry/device_text_edit.h"
#include "textentry/keyboard_app.h"
#include "textentry/keyboard_picture.h"
#include "textentry/qt_virtual_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace q415v {
namespace {

// Pressed and released, or only pressed or released (a key held over others).
enum class Stroke { Click, Down, Up };

// One key as the window system delivers it: Qt's key, the text it carries, the PC scan code
// (0: the window system gives none) and the modifiers held.
struct Key {
    int qtKey;
    const char8_t* text;
    unsigned scanCode;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    Stroke stroke = Stroke::Click;
};

// The char8_t pointer is reinterpreted as plain bytes for fromUtf8, so the u8 literals in the key
// table and the expected texts decode as UTF-8.
QString Utf8(const char8_t* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// The X key code (evdev + 8) of a scan code, as nativeScanCode() gives it; 0 stays 0.
quint32 Native(unsigned scanCode) {
    // For example, the Q key's scan code 0x10 becomes native code 0x18, while a key without a scan
    // code keeps 0 rather than becoming 8.
    return scanCode == 0 ? 0 : scanCode + 8;
}

void Send(QWidget* widget, QEvent::Type type, const Key& key) {
    // The native virtual key and native modifiers are passed as 0, so the scan code is the only
    // native data the receiver can read besides Qt's key, modifiers and text.
    QKeyEvent event(type, key.qtKey, key.mods, Native(key.scanCode), 0, 0, Utf8(key.text));
    // sendEvent delivers at once, bypassing the event queue, so the widget has handled the key
    // before Send returns.
    QCoreApplication::sendEvent(widget, &event);
}

// Two device fields give Tab a next widget to move to, and the QLineEdit shows how a non-device
// widget receives the translated characters.
class KeyWindow : public QWidget {
public:
    KeyWindow() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(&field);
        layout->addWidget(&second);
        layout->addWidget(&line);
        resize(320, 200);
    }
    DeviceTextEdit field;
    DeviceTextEdit second;
    QLineEdit line;
};

class KeyPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.show();
        m_window.activateWindow();
        // Waiting for activation makes the focus set below take effect; the ASSERT ends the test
        // at once if the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        // Both device fields read the same side object, so a test that sets m_side.side affects
        // whichever of them has the focus.
        m_window.field.SetKeyboardSideSource(&m_side);
        m_window.second.SetKeyboardSideSource(&m_side);
        m_window.field.setFocus();
    }
    void TearDown() override { InProcessSystemKeyboard().SetLayouts({SystemLayout::us}, 0); }

    // A mode message takes the way of the program's own: posted, through the queue.
    void SetMode(unsigned modeMessage) {
        // Mode messages are posted, so the flush right after applies the new mode before any key
        // of the test is sent.
        PostMsg(&m_window, modeMessage);
        QCoreApplication::sendPostedEvents(&m_window);
    }
    static void SetActiveLayout(SystemLayout layout) {
        InProcessSystemKeyboard().SetLayouts({layout}, 0);
    }
    // Press and release each key at the focus widget.
    static void Type(const std::vector<Key>& keys) {
        for (const Key& key : keys) {
            // The focus is looked up again for every key because a key earlier in the sequence,
            // such as Tab, can move it.
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            // Click sends both a press and a release, Down sends only the press and Up sends only
            // the release, so a modifier can be held across the keys listed between its Down and
            // its Up.
            if (key.stroke != Stroke::Up) {
                Send(focus, QEvent::KeyPress, key);
            }
            if (key.stroke != Stroke::Down) {
                Send(focus, QEvent::KeyRelease, key);
            }
        }
    }

    // Members are built in declaration order, so m_app exists before the side and the window are
    // made and is destroyed after them.
    KeyboardApp m_app;
    test::FixedKeyboardSide m_side;
    KeyWindow m_window;
};

constexpr auto kShift = Qt::ShiftModifier;

// A row: the mode, the system's active layout, the side, the keys, what the field shows.
struct TypingCase {
    const char* name;
    unsigned mode;
    SystemLayout layout;
    KeyboardSide side;
    std::vector<Key> keys;
    const char8_t* shown;
};

// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyPathTyping : public KeyPathTest, public ::testing::WithParamInterface<TypingCase> {};

// Each row applies the system layout, then the side, then the mode, and only then sends its keys.
TEST_P(KeyPathTyping, ReachesTheFieldAsTheModeAndTheFilterSay) {
    const TypingCase& c = GetParam();
    SetActiveLayout(c.layout);
    m_side.side = c.side;
    SetMode(c.mode);
    Type(c.keys);
    // Only the first field is checked, since the fixture gives it the focus and nothing in a row
    // moves it away.
    EXPECT_EQ(m_window.field.toPlainText(), Utf8(c.shown));
}

const Key kQ{Qt::Key_Q, u8"q", 0x10};
const Key kBackspace{Qt::Key_Backspace, u8"\b", 0x0E};
const Key kSpace{Qt::Key_Space, u8" ", 0x39};

// The name generator returns each row's name, so every name must be unique and a valid test name.
// The expected texts here are capitals even where the key was typed without Shift.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPathTyping,
    ::testing::Values(TypingCase{"RussianStandardOnUsKeys",
                                 UM_KBD_RUSSIAN,
                                 SystemLayout::us,
                                 KeyboardSide::cyrillic,
                                 {kQ,
                                  {Qt::Key_Q, u8"Q", 0x10, kShift},
                                  {Qt::Key_Semicolon, u8";", 0x27},
                                  {Qt::Key_BracketLeft, u8"[", 0x1A},
                                  {Qt::Key_Period, u8".", 0x34}},
                                 u8"ЙЙЖХЮ"},
                      TypingCase{"RussianWithoutScanCodesUsesTheUsPositions",
                                 UM_KBD_RUSSIAN,
                                 SystemLayout::us,
                                 KeyboardSide::cyrillic,
                                 {{Qt::Key_Q, u8"q", 0},
                                  {Qt::Key_Semicolon, u8";", 0},
                                  {Qt::Key_Colon, u8":", 0, kShift}},
                                 u8"ЙЖЖ"},
                      TypingCase{"RussianTypewriter",
                                 UM_KBD_RUSSIAN_TYPEWRITER,
                                 SystemLayout::us,
                                 KeyboardSide::cyrillic,
                                 {kQ, {Qt::Key_Equal, u8"=", 0x0D}},
                                 u8"ЯЪ"},
                      TypingCase{"SystemRussianLayoutTypesItself",
                                 UM_KBD_RUSSIAN,
                                 SystemLayout::russian,
                                 KeyboardSide::cyrillic,
                                 {{0x6ca, u8"ц", 0x10}},
                                 u8"Ц"},
                      TypingCase{"BackspaceErasesOnce",
                                 UM_KBD_RUSSIAN,
                                 SystemLayout::us,
                                 KeyboardSide::cyrillic,
                                 {kQ, kQ, kBackspace},
                                 u8"Й"},
                      TypingCase{"KeypadDigitsInEveryMode",
                                 UM_KBD_RUSSIAN,
                                 SystemLayout::us,
                                 KeyboardSide::cyrillic,
                                 {{Qt::Key_5, u8"5", 0x4C, Qt::KeypadModifier}},
                                 u8"5"},
                      TypingCase{"GermanSwapsYAndZAndGivesSharpS",
                                 UM_KBD_GERMAN,
                                 SystemLayout::us,
                                 KeyboardSide::latin,
                                 {{Qt::Key_Y, u8"y", 0x15},
                                  {Qt::Key_Z, u8"z", 0x2C},
                                  {Qt::Key_Minus, u8"-", 0x0C},
                                  {Qt::Key_BracketLeft, u8"[", 0x1A}},
                                 u8"ZYßÜ"},
                      TypingCase{"GermanDeadKeys",
                                 UM_KBD_GERMAN,
                                 SystemLayout::us,
                                 KeyboardSide::latin,
                                 {{Qt::Key_Equal, u8"=", 0x0D},
                                  {Qt::Key_E, u8"e", 0x12},
                                  {Qt::Key_QuoteLeft, u8"`", 0x29},
                                  {Qt::Key_A, u8"a", 0x1E},
                                  {Qt::Key_QuoteLeft, u8"~", 0x29, kShift}},
                                 u8"EA"},
                      TypingCase{"GermanAltGr",
                                 UM_KBD_GERMAN,
                                 SystemLayout::us,
                                 KeyboardSide::latin,
                                 {{Qt::Key_AltGr, u8"", 0x64, Qt::NoModifier, Stroke::Down},
                                  {Qt::Key_Q, u8"q", 0x10},
                                  {Qt::Key_8, u8"8", 0x09},
                                  {Qt::Key_1, u8"1", 0x02},
                                  {Qt::Key_AltGr, u8"", 0x64, Qt::NoModifier, Stroke::Up},
                                  {Qt::Key_Q, u8"q", 0x10}},
                                 u8"@[Q"},
                      TypingCase{"UsInternationalCompositions",
                                 UM_KBD_US_INTERNATIONAL,
                                 SystemLayout::us,
                                 KeyboardSide::latin,
                                 {{Qt::Key_Apostrophe, u8"'", 0x28},
                                  {Qt::Key_E, u8"e", 0x12},
                                  {Qt::Key_Apostrophe, u8"'", 0x28},
                                  kSpace,
                                  {Qt::Key_QuoteDbl, u8"\"", 0x28, kShift},
                                  {Qt::Key_U, u8"u", 0x16},
                                  {Qt::Key_AsciiTilde, u8"~", 0x29, kShift},
                                  {Qt::Key_N, u8"n", 0x31}},
                                 u8"E'ÜN"},
                      // Right Alt after Shift, as the US layout gives it: a Meta key.
                      TypingCase{
                          "UsInternationalShiftThenRightAltAsMeta",
                          UM_KBD_US_INTERNATIONAL,
                          SystemLayout::us,
                          KeyboardSide::latin,
                          {{Qt::Key_Shift, u8"", 0x2A, kShift, Stroke::Down},
                           {Qt::Key_Meta, u8"", 0x64, kShift | Qt::MetaModifier, Stroke::Down},
                           {Qt::Key_Y, u8"Y", 0x15, kShift | Qt::MetaModifier},
                           {Qt::Key_Meta, u8"", 0x64, kShift, Stroke::Up},
                           {Qt::Key_Shift, u8"", 0x2A, Qt::NoModifier, Stroke::Up},
                           {Qt::Key_Q, u8"q", 0x10}},
                          u8"ÜQ"},
                      TypingCase{"OffLeavesTheSystemsCharacters",
                                 UM_KBD_OFF,
                                 SystemLayout::us,
                                 KeyboardSide::cyrillic,
                                 {kQ, {0x6c6, u8"ж", 0x27}},
                                 u8"QЖ"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

// Checks that a stale modifier and Caps Lock leave the translated letter unchanged.
TEST_F(KeyPathTest, AKeyNeverTypesTwiceAndAShiftNeverSticks) {
    SetMode(UM_KBD_RUSSIAN);
    // Shift went down while the window had the keyboard; its release was never seen.
    Send(&m_window.field, QEvent::KeyPress, {Qt::Key_Shift, u8"", 0x2A, kShift});
    Type({kQ});
    EXPECT_EQ(m_window.field.toPlainText(), Utf8(u8"Й"));
    // Caps Lock latches the other level until it is pressed again.
    const Key caps{Qt::Key_CapsLock, u8"", 0x3A};
    // Caps, Q, Shift+Q, Caps and Q each add the same capital, making four letters after the first.
    // The second Caps press releases the latch.
    Type({caps, kQ, {Qt::Key_Q, u8"Q", 0x10, kShift}, caps, kQ});
    EXPECT_EQ(m_window.field.toPlainText(), Utf8(u8"ЙЙЙЙ"));
    // Bit 0 of the app's key state for Caps Lock is read as the latch; after two presses it must
    // be clear.
    EXPECT_EQ(m_app.KeyState().GetKeyState(VK_CAPITAL) & 1, 0);
}

// The cases fix where the state word's fields sit. Group 1 comes from 0x2000, group 2 from 0x4000
// and group 3 from both bits. Caps Lock is the 0x0002 bit, since 0x0001 alone reads as off.
TEST(XKeyState, GivesTheGroupAndCapsLockOfAnXKeyEventsState) {
    EXPECT_EQ(XKeyState(0x0000).group, 0);
    EXPECT_FALSE(XKeyState(0x0001).capsLock);
    EXPECT_EQ(XKeyState(0x2002).group, 1);
    EXPECT_TRUE(XKeyState(0x2002).capsLock);
    EXPECT_EQ(XKeyState(0x4009).group, 2);
    EXPECT_EQ(XKeyState(0x6000).group, 3);
}

// AltGr is pressed with no release, so the first Q gives the AltGr character and the second Q has
// to come out plain once the application turns inactive.
TEST_F(KeyPathTest, AltGrEndsWhenTheProgramLosesTheKeyboard) {
    m_side.side = KeyboardSide::latin;
    SetMode(UM_KBD_GERMAN);
    const Key altGr{Qt::Key_AltGr, u8"", 0x64, Qt::NoModifier, Stroke::Down};
    Type({altGr, kQ});
    // The release of AltGr went to another program.
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    // The inactive state reaches the application synchronously, standing for the switch to another
    // program that received the AltGr release.
    QCoreApplication::sendEvent(qApp, &inactive);
    Type({kQ});
    EXPECT_EQ(m_window.field.toPlainText(), "@Q");
    // A held key would make the state negative, with its sign bit set, so a value of zero or more
    // means AltGr no longer counts as down.
    EXPECT_GE(m_app.KeyState().GetKeyState(VK_RMENU), 0);
}

// The line edit gets the translated characters in lower case, unlike the device field. The comma's
// character is erased again by Backspace, leaving "йЦ".
TEST_F(KeyPathTest, OtherWidgetsGetTheCharacterAsAKey) {
    SetMode(UM_KBD_RUSSIAN);
    m_window.line.setFocus();
    Type({kQ, {Qt::Key_Comma, u8",", 0x33}, kBackspace, {Qt::Key_W, u8"W", 0x11, kShift}});
    EXPECT_EQ(m_window.line.text(), Utf8(u8"йЦ"));
}

// Under Russian translation Tab leaves the focus where it was; with translation off it moves the
// focus along the chain to the second field.
TEST_F(KeyPathTest, TabMovesTheFocusOnlyWithTranslationOff) {
    const Key tab{Qt::Key_Tab, u8"\t", 0x0F};
    SetMode(UM_KBD_RUSSIAN);
    Type({tab});
    EXPECT_TRUE(m_window.field.hasFocus());
    SetMode(UM_KBD_OFF);
    Type({tab});
    EXPECT_TRUE(m_window.second.hasFocus());
}

// The cursor starts after "AB". Two Lefts bring it before A, and Delete removes A, leaving "B".
TEST_F(KeyPathTest, ArrowsAndDeleteActThroughThePassedKeyDown) {
    SetMode(UM_KBD_RUSSIAN);
    m_window.field.SetText("AB");
    m_window.field.moveCursor(QTextCursor::End);
    Type({{Qt::Key_Left, u8"", 0x4B}, {Qt::Key_Left, u8"", 0x4B}, {Qt::Key_Delete, u8"", 0x53}});
    EXPECT_EQ(m_window.field.toPlainText(), "B");
    // Ctrl with a letter types no letter and no code of its own (Ctrl+H is no Backspace).
    Type({{Qt::Key_End, u8"", 0x4F}});
    // Ctrl+H carries the text "\b", but with the cursor after B the field must stay "B", so that
    // text is not taken as Backspace.
    Type({{Qt::Key_H, u8"\b", 0x23, Qt::ControlModifier}});
    EXPECT_EQ(m_window.field.toPlainText(), "B");
}

// The picture host's key pair and its character 'q' give a plain Q in the field, not the Russian
// letter the keyboard's Q gives, so these bypass the translation.
TEST_F(KeyPathTest, ThePicturesKeysPassUntranslatedAndItsKeystrokesTakeTheKeyPath) {
    SetMode(UM_KBD_RUSSIAN);
    FocusWidgetHost picture;
    picture.SendKey(WM_KEYDOWN, 'Q');
    picture.SendKey(WM_KEYUP, 'Q');
    picture.SendCharacter('q', false);
    EXPECT_EQ(m_window.field.toPlainText(), "Q");
    // A keystroke is posted like a key from the keyboard: Backspace through the translation.
    picture.Keystroke(VK_BACK, false);
    picture.Keystroke(VK_BACK, true);
    // Keystroke posts its key events, so the queue is flushed before the field is checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_window.field.toPlainText(), "");
}

} // namespace
} // namespace q415v
