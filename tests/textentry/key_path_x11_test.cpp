// Physical keys typed on a private X server into a Qt window on xcb: the whole way from the
// window system's key codes, modifier orders and groups through the translation into a
// device-text field.
#include "platform/qt/message_model.h"
#include "platform/system_keyboard.h"
#include "platform/xkb/xkb_keyboard.h"
#include "tests/support/fixed_keyboard_side.h"
#include "tests/support/xtest_typist.h"
#include "tests/support/xvfb_server.h"
#include "textentry/device_text_edit.h"
#include "textentry/keyboard_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace q415v::test {
namespace {

// X key codes (evdev + 8) of key places, named after the US keyboard.
constexpr unsigned kKey1 = 10;
constexpr unsigned kKeyMinus = 20;
constexpr unsigned kKeyEqual = 21;
constexpr unsigned kKeyQ = 24;
constexpr unsigned kKeyY = 29;
constexpr unsigned kKeyA = 38;
constexpr unsigned kKeyBackQuote = 49;
constexpr unsigned kKeyLeftShift = 50;
constexpr unsigned kKeyZ = 52;
constexpr unsigned kKeySpace = 65;
constexpr unsigned kKeyCapsLock = 66;
// The extra key of 102-key keyboards, left of Z.
constexpr unsigned kKeyLessGreater = 94;
constexpr unsigned kKeyRightAlt = 108;

// The groups of the server's keymap.
constexpr int kUs = 0;
constexpr int kRu = 1;
constexpr int kDe = 2;

// One step of a case: a key pressed and released, pressed, released, or the group locked from
// outside the program (another connection, as a desktop's layout switcher does).
struct Step {
    enum Kind { Click, Down, Up, Group } kind;
    unsigned code;
};

constexpr Step Click(unsigned keycode) {
    return {Step::Click, keycode};
}
constexpr Step Down(unsigned keycode) {
    return {Step::Down, keycode};
}
constexpr Step Up(unsigned keycode) {
    return {Step::Up, keycode};
}
constexpr Step LockGroup(int group) {
    return {Step::Group, static_cast<unsigned>(group)};
}

// Shift, then AltGr, held over keys; and AltGr first.
std::vector<Step> ShiftThenAltGr(std::vector<unsigned> keys) {
    std::vector<Step> steps = {Down(kKeyLeftShift), Down(kKeyRightAlt)};
    for (const unsigned key : keys) {
        steps.push_back(Click(key));
    }
    steps.insert(steps.end(), {Up(kKeyRightAlt), Up(kKeyLeftShift)});
    return steps;
}
std::vector<Step> AltGrThenShift(std::vector<unsigned> keys) {
    std::vector<Step> steps = {Down(kKeyRightAlt), Down(kKeyLeftShift)};
    for (const unsigned key : keys) {
        steps.push_back(Click(key));
    }
    steps.insert(steps.end(), {Up(kKeyLeftShift), Up(kKeyRightAlt)});
    return steps;
}

struct X11Case {
    const char* name;
    // The group active before the first step (the program has seen it).
    int group;
    unsigned mode;
    KeyboardSide side;
    std::vector<Step> steps;
    const char8_t* shown;
};

void PrintTo(const X11Case& c, std::ostream* os) {
    *os << c.name;
}

// Runs the event loop until the field shows want or a deadline passes.
QString WaitForText(const DeviceTextEdit& field, const QString& want) {
    QElapsedTimer clock;
    clock.start();
    while (field.toPlainText() != want && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Keys that would type more than wanted have their time too.
    QTest::qWait(50);
    return field.toPlainText();
}

bool WaitForGroup(SystemKeyboard& keyboard, int group) {
    QElapsedTimer clock;
    clock.start();
    while (keyboard.ActiveLayout() != group && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The program hears of the new group as well.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return keyboard.ActiveLayout() == group;
}

// One X server, one application and one field for every case of the process.
class KeyPathOnXvfb : public testing::TestWithParam<X11Case> {
protected:
    static void SetUpTestSuite() {
        s_server = new XvfbServer;
        if (!s_server->IsRunning()) {
            s_missing = s_server->Problem();
            return;
        }
        if (!s_server->Run({"setxkbmap", "-display", s_server->Display(), "-layout", "us,ru,de"})) {
            s_missing = "setxkbmap could not set the groups (package x11-xkb-utils)";
            return;
        }
        setenv("DISPLAY", s_server->Display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        static int argc = 1;
        static char name[] = "q415v_key_path_x11_test";
        static char* argv[] = {name, nullptr};
        s_app = new QApplication(argc, argv);
        s_xkb = XkbSystemKeyboard::Open(s_server->Display().c_str()).release();
        SetSystemKeyboard(s_xkb);
        s_typist = new XTestTypist(s_server->Display());
        s_keyboardApp = new KeyboardApp;
        s_field = new DeviceTextEdit;
        s_field->SetKeyboardSideSource(&s_side);
        s_field->resize(200, 60);
        s_field->show();
        s_field->activateWindow();
        s_ready = s_xkb != nullptr && s_typist->IsOpen() &&
                  QGuiApplication::platformName() == "xcb" && QTest::qWaitForWindowActive(s_field);
    }
    static void TearDownTestSuite() {
        SetSystemKeyboard(nullptr);
        delete s_field;
        delete s_keyboardApp;
        delete s_typist;
        delete s_xkb;
        delete s_app;
        delete s_server;
    }
    void SetUp() override {
        if (!s_missing.empty()) {
            GTEST_SKIP() << "no X server with the groups for this test: " << s_missing;
        }
        ASSERT_TRUE(s_ready) << "the window on " << s_server->Display() << " did not come up";
    }

    // Types the steps as fast as a keyboard can: the program handles them only afterwards.
    static void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Click:
                s_typist->Press(step.code, true);
                s_typist->Press(step.code, false);
                break;
            case Step::Down:
            case Step::Up:
                s_typist->Press(step.code, step.kind == Step::Down);
                break;
            case Step::Group:
                s_typist->Sync();
                s_xkb->ActivateLayout(static_cast<int>(step.code));
                break;
            }
        }
        s_typist->Sync();
    }

    static inline XvfbServer* s_server = nullptr;
    static inline QApplication* s_app = nullptr;
    static inline XkbSystemKeyboard* s_xkb = nullptr;
    static inline XTestTypist* s_typist = nullptr;
    static inline KeyboardApp* s_keyboardApp = nullptr;
    static inline DeviceTextEdit* s_field = nullptr;
    static inline FixedKeyboardSide s_side;
    static inline bool s_ready = false;
    // Why the server cannot run the cases, where it cannot.
    static inline std::string s_missing;
};

TEST_P(KeyPathOnXvfb, TypesWhatTheModeAndTheGroupGive) {
    const X11Case& c = GetParam();
    const QString want = QString::fromUtf8(reinterpret_cast<const char*>(c.shown));
    ASSERT_TRUE(s_xkb->ActivateLayout(c.group));
    ASSERT_TRUE(WaitForGroup(*s_xkb, c.group));
    s_side.side = c.side;
    PostMsg(s_field, c.mode);
    QCoreApplication::sendPostedEvents(s_field);
    s_field->SetText("");
    Play(c.steps);
    EXPECT_EQ(WaitForText(*s_field, want), want);
    EXPECT_EQ(s_xkb->CapsLockOn(), std::optional<bool>(false)) << "a case leaves Caps Lock on";
}

constexpr auto kLatin = KeyboardSide::latin;
constexpr auto kCyrillic = KeyboardSide::cyrillic;

const X11Case kCases[] = {
    {"RussianOnUsGroup", kUs, UM_KBD_RUSSIAN, kCyrillic, {Click(kKeyQ), Click(kKeyMinus)}, u8"Й-"},
    // The typewriter emulation reads the Russian group's keys by their place.
    {"TypewriterOnRussianGroup", kRu, UM_KBD_RUSSIAN_TYPEWRITER, kCyrillic, {Click(kKeyQ)}, u8"Я"},
    // The standard emulation stands aside for the Russian group: the system types.
    {"RussianGroupTypesItself",
     kRu,
     UM_KBD_RUSSIAN,
     kCyrillic,
     {Click(kKeyQ), Click(kKeyY)},
     u8"ЙН"},
    {"GermanOnUsGroup", kUs, UM_KBD_GERMAN, kLatin, {Click(kKeyY), Click(kKeyMinus)}, u8"Zß"},
    {"GermanGroupTypesItself",
     kDe,
     UM_KBD_GERMAN,
     kLatin,
     {Click(kKeyY), Click(kKeyMinus)},
     u8"Zß"},
    // The German group's dead key left of Backspace: the typewriter emulation types Ъ.
    {"TypewriterOverGermanDeadKey",
     kDe,
     UM_KBD_RUSSIAN_TYPEWRITER,
     kCyrillic,
     {Click(kKeyEqual), Click(kKeyQ)},
     u8"ЪЯ"},
    {"OffTypesTheUsGroup", kUs, UM_KBD_OFF, kLatin, {Click(kKeyQ), Click(kKeyY)}, u8"QY"},
    // AltGr with Shift, whichever is pressed first, on every group: the US and Russian groups
    // make right Alt with Shift a Meta key.
    {"UsIntlShiftThenAltGrOnUsGroup", kUs, UM_KBD_US_INTERNATIONAL, kLatin,
     ShiftThenAltGr({kKeyY, kKeyQ}), u8"ÜÄ"},
    {"UsIntlAltGrThenShiftOnUsGroup", kUs, UM_KBD_US_INTERNATIONAL, kLatin,
     AltGrThenShift({kKeyY, kKeyQ}), u8"ÜÄ"},
    {"UsIntlShiftThenAltGrOnRussianGroup", kRu, UM_KBD_US_INTERNATIONAL, kLatin,
     ShiftThenAltGr({kKeyY, kKeyQ}), u8"ÜÄ"},
    {"UsIntlAltGrThenShiftOnRussianGroup", kRu, UM_KBD_US_INTERNATIONAL, kLatin,
     AltGrThenShift({kKeyY, kKeyQ}), u8"ÜÄ"},
    {"UsIntlShiftThenAltGrOnGermanGroup", kDe, UM_KBD_US_INTERNATIONAL, kLatin,
     ShiftThenAltGr({kKeyQ}), u8"Ä"},
    {"UsIntlAltGrThenShiftOnGermanGroup", kDe, UM_KBD_US_INTERNATIONAL, kLatin,
     AltGrThenShift({kKeyQ}), u8"Ä"},
    // The German group gives capital sharp s with Caps Lock; the device's ß is its capital.
    {"CapsLockSharpSOnGermanGroup",
     kDe,
     UM_KBD_GERMAN,
     kLatin,
     {Click(kKeyCapsLock), Click(kKeyMinus), Click(kKeyCapsLock)},
     u8"ß"},
    // A burst the program handles after the last key: each key at the state it was pressed in.
    {"CapsLockInABurst",
     kUs,
     UM_KBD_RUSSIAN,
     kCyrillic,
     {Click(kKey1), Click(kKeyCapsLock), Click(kKey1), Click(kKeyCapsLock)},
     u8"1!"},
    // The Russian group's own key left of Z, then the emulation's on the US group, and back.
    {"GroupSwitchesInABurst",
     kRu,
     UM_KBD_RUSSIAN,
     kCyrillic,
     {Click(kKeyLessGreater), LockGroup(kUs), Click(kKeyLessGreater), LockGroup(kRu),
      Click(kKeyLessGreater)},
     u8"/\\/"},
    // The German group after a switch from the US group outside the program: its dead
    // circumflex, the first key, is composed by the window system.
    {"DeadKeyFirstAfterASwitchOutside",
     kUs,
     UM_KBD_GERMAN,
     kLatin,
     {LockGroup(kDe), Click(kKeyBackQuote), Click(kKeySpace), Click(kKeyBackQuote), Click(kKeyA)},
     u8"^A"},
    // From the Russian group, where the system types, to the German group within a burst: the
    // German dead key left of Backspace is translated, not swallowed by the input method.
    {"TranslatedDeadKeyAfterASwitchInABurst",
     kRu,
     UM_KBD_RUSSIAN,
     kCyrillic,
     {Click(kKeyQ), LockGroup(kDe), Click(kKeyEqual), Click(kKeyQ)},
     u8"Й=Й"},
    // Russian by the keys' places on the German group, where Y and Z have swapped codes.
    {"RussianByPlaceOnGermanGroup",
     kDe,
     UM_KBD_RUSSIAN,
     kCyrillic,
     {Click(kKeyY), Click(kKeyZ)},
     u8"НЯ"},
    {"TypewriterByPlaceOnGermanGroup",
     kDe,
     UM_KBD_RUSSIAN_TYPEWRITER,
     kCyrillic,
     {Click(kKeyY), Click(kKeyZ)},
     u8"ЫЗ"},
    {"RussianAltGrShiftByPlaceOnGermanGroup", kDe, UM_KBD_RUSSIAN, kCyrillic,
     ShiftThenAltGr({kKeyY}), u8"Н"},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyPathOnXvfb, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<X11Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace q415v::test
