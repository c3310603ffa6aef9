/*
 * Tests DeviceTextEdit, a field that holds device bytes, inside a shown window whose keyPressEvent
 * records the keys the field passes on. Each test activates a fresh window and gives the field a
 * FixedKeyboardSide that the test can switch. It also counts textEdited signals, and the clipboard
 * is cleared after each test. Parameterised suites check byte round trips through SetText and
 * Text, and the bytes that typed characters become on each side. The other tests cover keys the
 * field must pass on or swallow, the context menu, paste filtering, the length limit and read-only
 * mode.
 */
#include "tests/support/fixed_keyboard_side.h"
#include "textentry/device_text_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace q415v {
namespace {

// Chooses which KeyboardSide the fixed side source reports to the field.
enum class Side { Latin, Cyrillic };

// A window with a device-text field and a line edit after it; it records the keys that reach it.
class FieldWindow : public QWidget {
public:
    // Adding edit before next puts next after the field in the tab chain, which the Tab check
    // relies on.
    FieldWindow() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(&edit);
        layout->addWidget(&next);
        resize(320, 160);
    }
    // Codes of key presses the field did not accept and that went on to the window.
    std::vector<int> keysSeen;
    DeviceTextEdit edit;
    QLineEdit next;

protected:
    // Only presses are recorded; releases reaching the window leave no trace.
    void keyPressEvent(QKeyEvent* event) override { keysSeen.push_back(event->key()); }
};

class DeviceTextEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.show();
        m_window.activateWindow();
        // The window must be active, since the Tab test checks hasFocus, which only holds in an
        // active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        // m_side is declared before m_window, so it is built first and destroyed last and outlives
        // the field that reads it.
        m_window.edit.SetKeyboardSideSource(&m_side);
        m_window.edit.setFocus();
        // Tests expect program-set text to emit no textEdited and each user edit to emit exactly
        // one.
        QObject::connect(&m_window.edit, &DeviceTextEdit::textEdited, [this] { ++m_edits; });
    }
    // Clearing keeps one test's clipboard content out of the next test's paste.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    DeviceTextEdit& Edit() { return m_window.edit; }
    void SetSide(Side side) {
        m_side.side = side == Side::Latin ? KeyboardSide::latin : KeyboardSide::cyrillic;
    }

    // A key as the window system delivers it, press and release, with its text.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        // sendEvent delivers synchronously to the field regardless of focus; an event the field
        // leaves unaccepted propagates to its parent, FieldWindow.
        QApplication::sendEvent(&Edit(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(&Edit(), &release);
    }
    // Each character as one key with that text.
    void Type(const QString& text) {
        for (const QChar ch : text) {
            // The key code is the upper-case character's code and the text is the character
            // itself, so 'a' gives Key_A (65) with text "a".
            Key(ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        }
    }
    void SetTextAtEnd(const std::string& bytes) {
        Edit().SetText(bytes);
        // Moving the caret to the end makes later typing and pasting append to the set bytes.
        Edit().moveCursor(QTextCursor::End);
    }
    // The non-separator entries of the context menu: undo, cut, copy, paste, delete, select all.
    void RunMenuEntry(int index) {
        // The menu is built anew on each call and deleted by the caller; separators are skipped so
        // that index follows MenuEntry.
        QMenu* menu = Edit().CreateContextMenu();
        std::vector<QAction*> entries;
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator()) {
                entries.push_back(a);
            }
        }
        // Exactly six entries keep the MenuEntry indices valid, and a disabled entry fails the
        // test instead of triggering nothing.
        ASSERT_EQ(entries.size(), 6u);
        ASSERT_TRUE(entries[static_cast<std::size_t>(index)]->isEnabled()) << index;
        entries[static_cast<std::size_t>(index)]->trigger();
        delete menu;
    }

    test::FixedKeyboardSide m_side;
    FieldWindow m_window;
    int m_edits = 0;
};

// Positions among the six non-separator entries that RunMenuEntry collects, in menu order.
enum MenuEntry { kUndo, kCut, kCopy, kPaste, kDelete, kSelectAll };

// --- The bytes of a field survive showing and editing ---------------------------------------

struct RoundTripCase {
    const char* name;
    std::string bytes;
    // Text() after typing one letter at the end: line breaks become CR LF, all else stays.
    std::string afterEdit;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const RoundTripCase& c) {
    return os << c.name;
}

// Byte values 1 to 255; zero is left out.
std::string EveryByte() {
    std::string s;
    for (int b = 1; b < 256; ++b) {
        s += static_cast<char>(b);
    }
    return s;
}
std::string EveryByteWithCrLfBreaks() {
    std::string s;
    for (int b = 1; b < 256; ++b) {
        // Byte 10 and byte 13 each become their own CR LF pair, since they are not adjacent here
        // (11 and 12 lie between).
        s += b == '\n' || b == '\r' ? std::string("\r\n") : std::string(1, static_cast<char>(b));
    }
    return s;
}

class DeviceTextEditRoundTrip : public DeviceTextEditTest,
                                public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(DeviceTextEditRoundTrip, GivesBackWhatWasSetAndKeepsItThroughAnEdit) {
    const RoundTripCase& c = GetParam();
    // SetText must not count as an edit, and Text must return its bytes unchanged.
    SetTextAtEnd(c.bytes);
    EXPECT_EQ(Edit().Text(), c.bytes);
    EXPECT_EQ(m_edits, 0);

    // Typing 'z' returns true and is stored as 'Z'; only this user edit normalises the breaks
    // already in the field.
    EXPECT_TRUE(Edit().TypeByte('z'));
    EXPECT_EQ(Edit().Text(), c.afterEdit + "Z");
    EXPECT_EQ(m_edits, 1);
}

// MixedBreaks, for example: CR, then CR LF, then LF are three breaks, so after the edit they read
// as three CR LF pairs.
INSTANTIATE_TEST_SUITE_P(
    Field, DeviceTextEditRoundTrip,
    ::testing::Values(RoundTripCase{"Empty", "", ""}, RoundTripCase{"Plain", "ABC", "ABC"},
                      RoundTripCase{"CrLf", "A\r\nB", "A\r\nB"},
                      RoundTripCase{"LoneCr", "A\rB", "A\r\nB"},
                      RoundTripCase{"LoneLf", "A\nB", "A\r\nB"},
                      RoundTripCase{"MixedBreaks", "\r\r\n\n", "\r\n\r\n\r\n"},
                      RoundTripCase{"TrailingBreak", "AB\r\n", "AB\r\n"},
                      RoundTripCase{"Tab", "A\tB", "A\tB"},
                      RoundTripCase{"NoBreakSpace", "A\xA0 B", "A\xA0 B"},
                      RoundTripCase{"UnmappedByte", "\x98", "\x98"},
                      RoundTripCase{"DeviceUmlauts", "\x80\x81\x82\x83", "\x80\x81\x82\x83"},
                      RoundTripCase{"Cyrillic", "\xC0\xDF\xE0\xFF", "\xC0\xDF\xE0\xFF"},
                      RoundTripCase{"EveryByte", EveryByte(), EveryByteWithCrLfBreaks()}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Typing -----------------------------------------------------------------------------------

struct TypingCase {
    const char* name;
    Side side;
    // Typed one character at a time through Type; bytes is the Text expected afterwards.
    const char* typedUtf8;
    std::string bytes;
};

std::ostream& operator<<(std::ostream& os, const TypingCase& c) {
    return os << c.name;
}

class DeviceTextEditTyping : public DeviceTextEditTest,
                             public ::testing::WithParamInterface<TypingCase> {};

TEST_P(DeviceTextEditTyping, KeysBecomeDeviceBytes) {
    const TypingCase& c = GetParam();
    SetSide(c.side);
    Type(QString::fromUtf8(c.typedUtf8));
    // Every case starts from an empty field, since the fixture builds a new window for each test.
    EXPECT_EQ(Edit().Text(), c.bytes);
}

// Upper and lower case give the same byte (ä and Ä both give 0x80), and on the Latin side two
// Cyrillic letters give only one byte, so some characters are dropped.
INSTANTIATE_TEST_SUITE_P(
    Keys, DeviceTextEditTyping,
    ::testing::Values(TypingCase{"LatinLetters", Side::Latin, "abc", "ABC"},
                      TypingCase{"CyrillicSideAsciiLetters", Side::Cyrillic, "abc", "ABC"},
                      TypingCase{"Brace", Side::Latin, "{", "{"},
                      TypingCase{"Umlauts", Side::Latin, "äÄöÖüÜß", "\x80\x80\x81\x81\x82\x82\x83"},
                      TypingCase{"AccentsFold", Side::Latin, "éÿçñ", "EYCN"},
                      TypingCase{"LigatureDropped", Side::Latin, "æÆ", ""},
                      TypingCase{"CyrillicOnLatinSide", Side::Latin, "йж", "E"},
                      TypingCase{"Cyrillic", Side::Cyrillic, "яЯабв", "\xDF\xDF\xC0\xC1\xC2"},
                      TypingCase{"YoDropped", Side::Cyrillic, "ёЁ", ""},
                      TypingCase{"UmlautOnCyrillicSide", Side::Cyrillic, "ä", "\xC4"},
                      TypingCase{"TimesDropped", Side::Cyrillic, "×÷", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTextEditTest, EnterTabAndCtrlEnterInsertNothing) {
    SetTextAtEnd("AB");
    // Enter goes on to the window (its default button); Ctrl+Enter stops in the field.
    Key(Qt::Key_Return, Qt::NoModifier, "\r");
    Key(Qt::Key_Enter, Qt::KeypadModifier, "\r");
    Key(Qt::Key_Return, Qt::ControlModifier, "\n");
    // The field leaves Return and keypad Enter unaccepted, so the window records them; Ctrl+Return
    // is accepted and never reaches it.
    EXPECT_EQ(m_window.keysSeen, (std::vector<int>{Qt::Key_Return, Qt::Key_Enter}));

    // Tab moves focus to the line edit instead of inserting a tab, though a tab set by the program
    // is kept.
    QTest::keyClick(&Edit(), Qt::Key_Tab);
    EXPECT_TRUE(m_window.next.hasFocus());
    EXPECT_EQ(Edit().Text(), "AB");
    EXPECT_EQ(m_edits, 0);
}

TEST_F(DeviceTextEditTest, CtrlEnterReleaseIsConsumedToo) {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::ControlModifier, "\n");
    // Only the release is sent, so the field must accept it without having seen the press.
    QApplication::sendEvent(&Edit(), &release);
    EXPECT_TRUE(release.isAccepted());
    EXPECT_TRUE(m_window.keysSeen.empty());
}

TEST_F(DeviceTextEditTest, KeyboardCopyPasteCutAndUndoDoNothing) {
    // XY on the clipboard makes any copy or cut visible there and any paste visible in the text.
    QGuiApplication::clipboard()->setText("XY");
    SetTextAtEnd("AB");
    Type("C");
    Edit().selectAll();
    // As the window system sends them: with their control code, or with no text at all.
    for (const QString& text : {QString(), QStringLiteral("\x03")}) {
        Key(Qt::Key_C, Qt::ControlModifier, text);
        Key(Qt::Key_V, Qt::ControlModifier, text.isEmpty() ? text : QStringLiteral("\x16"));
        Key(Qt::Key_X, Qt::ControlModifier, text.isEmpty() ? text : QStringLiteral("\x18"));
        Key(Qt::Key_Z, Qt::ControlModifier, text.isEmpty() ? text : QStringLiteral("\x1A"));
    }
    // selectAll left ABC selected, so a working cut or paste would have changed it.
    EXPECT_EQ(Edit().Text(), "ABC");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "XY");
}

TEST_F(DeviceTextEditTest, AltLetterIsLeftToTheWindow) {
    // Alt+S carries printable text, yet the field must neither type it nor accept it.
    Key(Qt::Key_S, Qt::AltModifier, "s");
    EXPECT_EQ(Edit().Text(), "");
    EXPECT_EQ(m_window.keysSeen, std::vector<int>{Qt::Key_S});
}

TEST_F(DeviceTextEditTest, CaretAndSelectionKeysWork) {
    SetTextAtEnd("ABCD");
    QTest::keyClick(&Edit(), Qt::Key_Left);
    QTest::keyClick(&Edit(), Qt::Key_Backspace);
    EXPECT_EQ(Edit().Text(), "ABD");
    QTest::keyClick(&Edit(), Qt::Key_Home);
    QTest::keyClick(&Edit(), Qt::Key_Delete);
    EXPECT_EQ(Edit().Text(), "BD");
    // From the start, Shift+End selects BD, so typing x replaces both bytes.
    QTest::keyClick(&Edit(), Qt::Key_End, Qt::ShiftModifier);
    Type("x");
    EXPECT_EQ(Edit().Text(), "X");
    // Three edits: Backspace, Delete and typing over the selection; caret moves emit none.
    EXPECT_EQ(m_edits, 3);
}

TEST_F(DeviceTextEditTest, TypeByteFiltersAndErases) {
    SetSide(Side::Cyrillic);
    SetTextAtEnd("AB");
    // On the Cyrillic side 0xE4 is accepted and stored as 0xC4, while 13 and 0xB8 are refused and
    // change nothing.
    EXPECT_TRUE(Edit().TypeByte(0xE4));
    EXPECT_FALSE(Edit().TypeByte(13));
    EXPECT_FALSE(Edit().TypeByte(0xB8));
    EXPECT_EQ(Edit().Text(), "AB\xC4");
    // Byte 8 erases like Backspace and returns true; two of them remove the 0xC4 byte and B.
    EXPECT_TRUE(Edit().TypeByte(8));
    EXPECT_TRUE(Edit().TypeByte(8));
    EXPECT_EQ(Edit().Text(), "A");
}

TEST_F(DeviceTextEditTest, ComposedCharactersPassTheFilter) {
    SetSide(Side::Latin);
    QInputMethodEvent event(QString(), {});
    // A commit string, as an input method sends it, passes the same side filter as keys: é folds
    // to E and ä becomes 0x80.
    event.setCommitString(QString::fromUtf8("éä"));
    QApplication::sendEvent(&Edit(), &event);
    EXPECT_EQ(Edit().Text(), "E\x80");
}

// --- Paste, copy, cut, delete, undo from the context menu ----------------------------------

TEST_F(DeviceTextEditTest, PasteJoinsLinesAndLeavesTheClipboardAsItWas) {
    auto* data = new QMimeData;
    data->setText("ab\ncd");
    data->setHtml("<b>ab</b><br>cd");
    // setMimeData passes ownership of data to the clipboard.
    QGuiApplication::clipboard()->setMimeData(data);
    SetTextAtEnd("X");

    // The line break is dropped and the letters are upper-cased, so ab, a newline and cd become
    // ABCD after X.
    RunMenuEntry(kPaste);
    EXPECT_EQ(Edit().Text(), "XABCD");
    EXPECT_EQ(m_edits, 1);
    // Both formats must still be present, so pasting must not rewrite the clipboard.
    const QMimeData* after = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(after->text(), "ab\ncd");
    EXPECT_EQ(after->html(), "<b>ab</b><br>cd");
}

TEST_F(DeviceTextEditTest, PasteFiltersForTheActiveSide) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8("при\tвёт ä"));
    SetSide(Side::Cyrillic);
    Edit().paste();
    // On the Cyrillic side the tab and ё are dropped while the space stays; on the Latin side the
    // same letters come out as Latin bytes.
    EXPECT_EQ(Edit().Text(), "\xCF\xD0\xC8\xC2\xD2 \xC4");
    SetSide(Side::Latin);
    // Empties the field between the two pastes.
    SetTextAtEnd("");
    Edit().paste();
    EXPECT_EQ(Edit().Text(), "IDEAO \x80");
}

TEST_F(DeviceTextEditTest, PasteOfNoTextInsertsNothing) {
    SetTextAtEnd("AB");
    // With AB selected, any paste that inserted something would replace AB.
    Edit().selectAll();
    Edit().paste();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(image);
    Edit().paste();
    // Only a newline, a tab and a character that yields no byte, so nothing is left to insert.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\n\t€"));
    Edit().paste();
    EXPECT_EQ(Edit().Text(), "AB");
    EXPECT_EQ(m_edits, 0);
}

TEST_F(DeviceTextEditTest, MenuCopyCutDeleteUndoAndSelectAll) {
    SetTextAtEnd("\x80\xC1Z");
    RunMenuEntry(kSelectAll);
    RunMenuEntry(kCopy);
    // Copy turns device bytes back into Unicode, so 0x80 gives Ä and 0xC1 gives Б.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("ÄБZ"));
    EXPECT_EQ(m_edits, 0);

    RunMenuEntry(kCut);
    EXPECT_EQ(Edit().Text(), "");
    RunMenuEntry(kUndo);
    EXPECT_EQ(Edit().Text(), "\x80\xC1Z");
    Edit().moveCursor(QTextCursor::End);
    Edit().moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    RunMenuEntry(kDelete);
    EXPECT_EQ(Edit().Text(), "\x80\xC1");
    // Cut, undo and delete each count as one edit; select all and copy count none.
    EXPECT_EQ(m_edits, 3);
}

TEST_F(DeviceTextEditTest, MenuShowsItsTextsAndWhatTheFieldAllows) {
    EditMenuTexts texts;
    // The literal is split so that the c after \x81 is not read as a further hex digit; the menu
    // shows the bytes decoded.
    texts.undo = "R\x81"
                 "ckg\x80ngig";
    Edit().SetContextMenuTexts(texts);
    Edit().SetText("AB");
    QMenu* menu = Edit().CreateContextMenu();
    const QList<QAction*> actions = menu->actions();
    // Undo, separator, cut, copy, paste, delete, separator, select all.
    ASSERT_EQ(actions.size(), 8);
    EXPECT_EQ(actions[0]->text(), QString::fromUtf8("RÖckgÄngig"));
    // Cut, for which texts sets nothing, shows "error".
    EXPECT_EQ(actions[2]->text(), "error");
    EXPECT_FALSE(actions[0]->isEnabled()); // nothing typed yet
    EXPECT_FALSE(actions[2]->isEnabled()); // no selection
    EXPECT_TRUE(actions[7]->isEnabled());
    delete menu;
}

// --- Limit and read-only ------------------------------------------------------------------

TEST_F(DeviceTextEditTest, LimitCutsTypingAndPasting) {
    // The limit counts bytes: with 5 and ABC in the field, typing defg keeps only D and E.
    Edit().SetLimitText(5);
    EXPECT_EQ(Edit().LimitText(), 5);
    SetTextAtEnd("ABC");
    Type("defg");
    EXPECT_EQ(Edit().Text(), "ABCDE");

    // A line break counts two.
    SetTextAtEnd("A\r\nB");
    Type("cd");
    // A\r\nB is four bytes, so only C still fits.
    EXPECT_EQ(Edit().Text(), "A\r\nBC");

    // A selection makes room for what replaces it.
    Edit().SetText("ABCDE");
    // Selecting C and D (positions 2 to 4) frees two bytes, so xy fits in full.
    QTextCursor cursor = Edit().textCursor();
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    Edit().setTextCursor(cursor);
    Type("xy");
    EXPECT_EQ(Edit().Text(), "ABXYE");

    Edit().SetLimitText(4);
    QGuiApplication::clipboard()->setText("xyz");
    SetTextAtEnd("AB");
    Edit().paste();
    // With a limit of 4, pasting xyz after AB keeps only XY.
    EXPECT_EQ(Edit().Text(), "ABXY");

    // The program may set more than the user may type; typing over a selection of an
    // overfull field leaves it whole.
    SetTextAtEnd("ABCDEF");
    Type("g");
    Edit().moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    Edit().moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    Type("h");
    // g is refused on the six-byte field, and replacing the selected EF with h would give five
    // bytes, still over 4, so that is refused too.
    EXPECT_EQ(Edit().Text(), "ABCDEF");

    // A limit of 0 means no limit and reads back as INT_MAX.
    Edit().SetLimitText(0);
    EXPECT_EQ(Edit().LimitText(), INT_MAX);
}

TEST_F(DeviceTextEditTest, ReadOnlyFieldTakesNothing) {
    QGuiApplication::clipboard()->setText("xyz");
    SetTextAtEnd("AB");
    Edit().setReadOnly(true);
    // TypeByte still returns true on a read-only field, although nothing is stored.
    EXPECT_TRUE(Edit().TypeByte('c'));
    Type("d");
    Edit().paste();
    QTest::keyClick(&Edit(), Qt::Key_Backspace);
    EXPECT_EQ(Edit().Text(), "AB");
    // Typing, pasting and Backspace all leave a read-only field unchanged and emit no edit.
    EXPECT_EQ(m_edits, 0);
}

} // namespace
} // namespace q415v
