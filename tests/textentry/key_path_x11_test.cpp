// Physical keys typed on a private X server into a Qt window on xcb: the whole way from the
// window system's key codes through the translation into a device-text field.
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

// X key codes (evdev + 8) of US key places.
constexpr unsigned kKeyQ = 24;
constexpr unsigned kKeyY = 29;
constexpr unsigned kKeyMinus = 20;
constexpr unsigned kKeyEqual = 21;

// Runs the event loop until the field shows want or a deadline passes.
QString WaitForText(const DeviceTextEdit& field, const QString& want) {
    QElapsedTimer clock;
    clock.start();
    while (field.toPlainText() != want && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return field.toPlainText();
}

bool WaitForGroup(SystemKeyboard& keyboard, int group) {
    QElapsedTimer clock;
    clock.start();
    while (keyboard.ActiveLayout() != group && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return keyboard.ActiveLayout() == group;
}

struct X11Case {
    int group;
    unsigned mode;
    KeyboardSide side;
    std::vector<unsigned> keycodes;
    const char8_t* shown;
};

TEST(KeyPathOnXvfb, PhysicalKeysTypeTheEmulatedLayoutOrTheSystemsOwn) {
    XvfbServer server;
    if (!server.IsRunning()) {
        GTEST_SKIP() << "no X server for this test: " << server.Problem();
    }
    ASSERT_TRUE(server.Run({"setxkbmap", "-display", server.Display(), "-layout", "us,ru,de"}));
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int argc = 1;
    char name[] = "q415v_key_path_x11_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    std::unique_ptr<XkbSystemKeyboard> xkb = XkbSystemKeyboard::Open(server.Display().c_str());
    ASSERT_NE(xkb, nullptr);
    SetSystemKeyboard(xkb.get());
    XTestTypist typist(server.Display());
    ASSERT_TRUE(typist.IsOpen());
    KeyboardApp keyboardApp;
    test::FixedKeyboardSide side;
    DeviceTextEdit field;
    field.SetKeyboardSideSource(&side);
    field.resize(200, 60);
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));

    const X11Case cases[] = {
        // US group: the Russian standard emulation types.
        {0, UM_KBD_RUSSIAN, KeyboardSide::cyrillic, {kKeyQ, kKeyMinus}, u8"Й-"},
        // Russian group: the typewriter emulation reads the keys by their place.
        {1, UM_KBD_RUSSIAN_TYPEWRITER, KeyboardSide::cyrillic, {kKeyQ}, u8"Я"},
        // Russian group and the standard emulation: it stands aside, the system types.
        {1, UM_KBD_RUSSIAN, KeyboardSide::cyrillic, {kKeyQ, kKeyY}, u8"ЙН"},
        // German emulation on the US group, and the German group typing for itself.
        {0, UM_KBD_GERMAN, KeyboardSide::latin, {kKeyY, kKeyMinus}, u8"Zß"},
        {2, UM_KBD_GERMAN, KeyboardSide::latin, {kKeyY, kKeyMinus}, u8"Zß"},
        // German group (a dead key left of Backspace): the typewriter emulation types Ъ.
        {2, UM_KBD_RUSSIAN_TYPEWRITER, KeyboardSide::cyrillic, {kKeyEqual, kKeyQ}, u8"ЪЯ"},
        // Translation off: the system's US keys.
        {0, UM_KBD_OFF, KeyboardSide::latin, {kKeyQ, kKeyY}, u8"QY"},
    };
    for (const X11Case& c : cases) {
        const QString want = QString::fromUtf8(reinterpret_cast<const char*>(c.shown));
        ASSERT_TRUE(xkb->ActivateLayout(c.group));
        ASSERT_TRUE(WaitForGroup(*xkb, c.group));
        side.side = c.side;
        PostMsg(&field, c.mode);
        field.SetText("");
        typist.Type(c.keycodes);
        EXPECT_EQ(WaitForText(field, want), want) << "group " << c.group << " mode " << c.mode;
    }
    SetSystemKeyboard(nullptr);
}

} // namespace
} // namespace q415v::test
