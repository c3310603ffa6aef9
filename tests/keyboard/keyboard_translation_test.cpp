/*
 * Table-driven tests of KeyboardTranslation run through TranslationHarness. Each typing case sets
 * the system's active layout and an emulation mode, types strokes, and compares the WM_CHAR bytes
 * sent with the expected UTF-8 text converted by Ansi. A second table checks that a mode lets keys
 * pass untouched when the active layout already is the emulated one, and that Off lets them pass
 * on any layout. Single tests check the order and lParam of the messages the hook sends, which
 * system messages it swallows, that a pending accent survives a mode switch and F1, and the
 * starting mode.
 */
#include "translation_harness.h"

#include <gtest/gtest.h>

namespace q415v::test {
namespace {

// One typing case: the mode chosen, the system's active layout, the keys, the bytes typed.
struct TypingCase {
    // Becomes the test's name through the instantiation's name generator, so it must be unique in
    // the table and hold only letters, digits and underscores.
    const char* name;
    // A mode message (UM_KBD_...) that SetMode passes through the hook, not a TranslationMode
    // value.
    unsigned mode;
    SystemLayout activeLayout;
    std::vector<Stroke> strokes;
    // Expected text as UTF-8; the test converts it with Ansi into the single bytes the hook sends,
    // so each character needs a byte in the typed code page.
    std::u8string typed;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.name;
}

class Typing : public testing::TestWithParam<TypingCase> {};

TEST_P(Typing, TypesTheEmulatedCharacters) {
    const TypingCase& c = GetParam();
    // A fresh harness per case, so no pending accent, mode or key state carries over from another
    // case.
    TranslationHarness h;
    h.SetActiveLayout(c.activeLayout);
    h.SetMode(c.mode);
    // Only WM_CHAR bytes count: key-downs sent on, dead characters and messages let through are
    // not part of the result.
    EXPECT_EQ(h.Type(c.strokes), Ansi(c.typed));
}

constexpr SystemLayout kUs = SystemLayout::us;
constexpr SystemLayout kUsIntl = SystemLayout::usInternational;
constexpr SystemLayout kGerman = SystemLayout::german;
constexpr SystemLayout kRussian = SystemLayout::russian;
constexpr SystemLayout kTypewriter = SystemLayout::russianTypewriter;

// Each stroke is {virtual key, modifiers, scan code}; without a scan code Type uses the key's US
// one, so rows giving one put the key at another place. The rows fix rules such as: Caps with
// Shift gives lower case (RussianCapsShiftQ), a dead key before a letter with no composed form
// sends the accent's character and then the letter (’b), a dead key pressed twice sends it twice,
// and an empty AltGr entry types nothing.
const TypingCase kTypingCases[] = {
    // Russian standard on a US keyboard.
    {"RussianQ", UM_KBD_RUSSIAN, kUs, {{'Q'}}, u8"й"},
    {"RussianShiftQ", UM_KBD_RUSSIAN, kUs, {{'Q', kShift}}, u8"Й"},
    {"RussianCapsQ", UM_KBD_RUSSIAN, kUs, {{'Q', kCaps}}, u8"Й"},
    {"RussianCapsShiftQ", UM_KBD_RUSSIAN, kUs, {{'Q', kCaps | kShift}}, u8"й"},
    {"RussianSemicolonAndBracket", UM_KBD_RUSSIAN, kUs, {{VK_OEM_1}, {VK_OEM_4}}, u8"жх"},
    {"RussianShiftDigits", UM_KBD_RUSSIAN, kUs, {{'3', kShift}, {'4', kShift}}, u8"№;"},
    {"RussianPeriodKey", UM_KBD_RUSSIAN, kUs, {{VK_OEM_2}, {VK_OEM_2, kShift}}, u8".,"},
    // AltGr arrives as Ctrl and Alt: the Alt key-down is no system key then and gives its own
    // code (a control character that no field takes).
    {"RussianAltGrStillTypes", UM_KBD_RUSSIAN, kUs, {{'W', kAltGr}}, u8"\x12ц"},
    {"RussianOnGermanLayout", UM_KBD_RUSSIAN, kGerman, {{'Q'}}, u8"й"},
    // Letters by the key's place: a German layout gives the Y place "Z" and the Z place "Y".
    {"RussianByPlaceOnGermanLayout",
     UM_KBD_RUSSIAN,
     kGerman,
     {{'Z', kNone, 0x15}, {'Y', kShift, 0x2C}},
     u8"нЯ"},
    {"TypewriterByPlaceOnGermanLayout",
     UM_KBD_RUSSIAN_TYPEWRITER,
     kGerman,
     {{'Z', kNone, 0x15}, {'Y', kNone, 0x2C}},
     u8"ыз"},
    {"RussianTypewriterQ", UM_KBD_RUSSIAN_TYPEWRITER, kUs, {{'Q'}, {'H', kShift}}, u8"яЧ"},
    {"TypewriterShiftDigits",
     UM_KBD_RUSSIAN_TYPEWRITER,
     kUs,
     {{'1', kShift}, {'6', kShift}},
     u8"№«"},
    {"TypewriterEqualsKey", UM_KBD_RUSSIAN_TYPEWRITER, kUs, {{VK_OEM_PLUS}}, u8"ъ"},
    {"TypewriterTranslatesOnStandardRussian", UM_KBD_RUSSIAN_TYPEWRITER, kRussian, {{'Q'}}, u8"я"},
    // US English (the state before any mode message arrives) on a non-US layout.
    {"UsEnglishOnRussianLayout",
     UM_KBD_US,
     kRussian,
     {{'Q'}, {'Q', kShift}, {'1', kShift}},
     u8"qQ!"},
    {"UsEnglishOtherKeyTypesItsCode", UM_KBD_US, kRussian, {{VK_SPACE}}, u8" "},
    // German on a US keyboard.
    {"GermanYZSwapped", UM_KBD_GERMAN, kUs, {{'Y'}, {'Z'}, {'Y', kShift}}, u8"zyZ"},
    {"GermanSharpS", UM_KBD_GERMAN, kUs, {{VK_OEM_MINUS}, {VK_OEM_MINUS, kShift}}, u8"ß?"},
    {"GermanUmlautKeys", UM_KBD_GERMAN, kUs, {{VK_OEM_1}, {VK_OEM_7, kShift}, {VK_OEM_4}}, u8"öÄü"},
    {"GermanAcuteE", UM_KBD_GERMAN, kUs, {{VK_OEM_PLUS}, {'E'}}, u8"é"},
    {"GermanAcuteSpace", UM_KBD_GERMAN, kUs, {{VK_OEM_PLUS}, {VK_SPACE}}, u8"’"},
    {"GermanGraveShiftE", UM_KBD_GERMAN, kUs, {{VK_OEM_PLUS, kShift}, {'E', kShift}}, u8"È"},
    {"GermanCircumflexA", UM_KBD_GERMAN, kUs, {{VK_OEM_3}, {'A'}}, u8"â"},
    {"GermanShiftCircumflexKeyDegree", UM_KBD_GERMAN, kUs, {{VK_OEM_3, kShift}}, u8"°"},
    {"GermanAcuteOnGermanYKey", UM_KBD_GERMAN, kUs, {{VK_OEM_PLUS}, {'Z'}}, u8"ý"},
    {"GermanAcuteNoComposedForm", UM_KBD_GERMAN, kUs, {{VK_OEM_PLUS}, {'B'}}, u8"’b"},
    {"GermanDeadKeyWaitsForShift", UM_KBD_GERMAN, kUs, {{VK_OEM_3}, {'O', kShift}}, u8"Ô"},
    {"GermanAltGrQ", UM_KBD_GERMAN, kUs, {{'Q', kAltGr}}, u8"@"},
    {"GermanAltGr8", UM_KBD_GERMAN, kUs, {{'8', kAltGr}}, u8"["},
    {"GermanAltGr1TypesNothing", UM_KBD_GERMAN, kUs, {{'1', kAltGr}}, u8""},
    {"GermanAltGrEuroAndMicro", UM_KBD_GERMAN, kUs, {{'E', kAltGr}, {'M', kAltGr}}, u8"€µ"},
    {"GermanAltGrShiftQTypesNothing", UM_KBD_GERMAN, kUs, {{'Q', kAltGr | kShift}}, u8""},
    {"GermanAltGrOtherLetterTypesNothing", UM_KBD_GERMAN, kUs, {{'K', kAltGr}}, u8""},
    {"GermanAltGrAfterDeadKeyKeepsComposed",
     UM_KBD_GERMAN,
     kUs,
     {{VK_OEM_PLUS}, {'A', kAltGr}},
     u8"á"},
    {"GermanAfterAltGrReleased", UM_KBD_GERMAN, kUs, {{'Q', kAltGr}, {'Q'}}, u8"@q"},
    // US International.
    {"IntlAcuteE", UM_KBD_US_INTERNATIONAL, kUs, {{VK_OEM_7}, {'E'}}, u8"é"},
    {"IntlAcuteSpace", UM_KBD_US_INTERNATIONAL, kUs, {{VK_OEM_7}, {VK_SPACE}}, u8"'"},
    {"IntlAcuteB", UM_KBD_US_INTERNATIONAL, kUs, {{VK_OEM_7}, {'B'}}, u8"'b"},
    {"IntlDiaeresisU", UM_KBD_US_INTERNATIONAL, kUs, {{VK_OEM_7, kShift}, {'U'}}, u8"ü"},
    {"IntlDiaeresisShiftA",
     UM_KBD_US_INTERNATIONAL,
     kUs,
     {{VK_OEM_7, kShift}, {'A', kShift}},
     u8"Ä"},
    {"IntlTildeN", UM_KBD_US_INTERNATIONAL, kUs, {{VK_OEM_3, kShift}, {'N'}}, u8"ñ"},
    {"IntlTildeE", UM_KBD_US_INTERNATIONAL, kUs, {{VK_OEM_3, kShift}, {'E'}}, u8"~e"},
    {"IntlTildeC", UM_KBD_US_INTERNATIONAL, kUs, {{VK_OEM_3, kShift}, {'C'}}, u8"~c"},
    {"IntlTildeO", UM_KBD_US_INTERNATIONAL, kUs, {{VK_OEM_3, kShift}, {'O'}}, u8"õ"},
    {"IntlAcuteC",
     UM_KBD_US_INTERNATIONAL,
     kUs,
     {{VK_OEM_7}, {'C'}, {VK_OEM_7}, {'C', kShift}},
     u8"çÇ"},
    {"IntlAcuteCapsCIsLowerCase", UM_KBD_US_INTERNATIONAL, kUs, {{VK_OEM_7}, {'C', kCaps}}, u8"ç"},
    {"IntlGraveA", UM_KBD_US_INTERNATIONAL, kUs, {{VK_OEM_3}, {'A'}}, u8"à"},
    {"IntlCircumflexOnShift6", UM_KBD_US_INTERNATIONAL, kUs, {{'6', kShift}, {'I'}}, u8"î"},
    {"IntlPlain6", UM_KBD_US_INTERNATIONAL, kUs, {{'6'}}, u8"6"},
    {"IntlDeadKeyTwice", UM_KBD_US_INTERNATIONAL, kUs, {{VK_OEM_7}, {VK_OEM_7}}, u8"''"},
    {"IntlAltGrLetters",
     UM_KBD_US_INTERNATIONAL,
     kUs,
     {{'Q', kAltGr}, {'Q', kAltGr | kShift}},
     u8"äÄ"},
    {"IntlAltGrEmptyEntry", UM_KBD_US_INTERNATIONAL, kUs, {{'B', kAltGr}}, u8""},
    {"IntlAltGrPunct",
     UM_KBD_US_INTERNATIONAL,
     kUs,
     {{'5', kAltGr}, {'1', kAltGr | kShift}},
     u8"€¹"},
    {"IntlAltKTypesNothing", UM_KBD_US_INTERNATIONAL, kUs, {{'K', kAlt}}, u8""},
    {"IntlTranslatesOnItsOwnSystemLayout",
     UM_KBD_US_INTERNATIONAL,
     kUsIntl,
     {{VK_OEM_7}, {'A'}},
     u8"á"},
    // Keys every mode handles alike.
    {"KeypadDigitsRussian",
     UM_KBD_RUSSIAN,
     kUs,
     {{VK_NUMPAD5}, {VK_MULTIPLY}, {VK_DECIMAL}},
     u8"5*."},
    {"KeypadDigitsGerman", UM_KBD_GERMAN, kUs, {{VK_NUMPAD5}}, u8"5"},
    {"KeypadDigitsIntl", UM_KBD_US_INTERNATIONAL, kUs, {{VK_NUMPAD5}}, u8"5"},
    {"EditingKeysAsCharacters",
     UM_KBD_RUSSIAN,
     kUs,
     {{VK_BACK}, {VK_TAB}, {VK_RETURN}, {VK_ESCAPE}},
     u8"\b\t\r\x1b"},
    {"ArrowsAndDeleteTypeNothing", UM_KBD_RUSSIAN, kUs, {{VK_LEFT}, {VK_DELETE}}, u8""},
    {"CtrlCopyPasteCut",
     UM_KBD_RUSSIAN,
     kUs,
     {{'C', kCtrl}, {'V', kCtrl}, {'X', kCtrl}},
     u8"\x03\x16\x18"},
    {"CtrlLetterTypesNoLetter", UM_KBD_RUSSIAN, kUs, {{'A', kCtrl}, {'Z', kCtrl}}, u8""},
    {"CtrlLetterTypesNoLetterGerman", UM_KBD_GERMAN, kUs, {{'A', kCtrl}}, u8""},
};

// Gives each test the case's name as suffix, e.g.
// Translation/Typing.TypesTheEmulatedCharacters/RussianQ.
INSTANTIATE_TEST_SUITE_P(Translation, Typing, testing::ValuesIn(kTypingCases),
                         [](const testing::TestParamInfo<TypingCase>& info) {
                             return std::string(info.param.name);
                         });

// Each emulation stands aside while the system's layout already is the emulated one.
struct StandAsideCase {
    const char* name;
    unsigned mode;
    SystemLayout activeLayout;
};

void PrintTo(const StandAsideCase& c, std::ostream* os) {
    *os << c.name;
}

class StandAside : public testing::TestWithParam<StandAsideCase> {};

// Standing aside means the hook consumes neither message and sends nothing, leaving the key to the
// system's own translation.
TEST_P(StandAside, KeysTakeTheSystemsPath) {
    TranslationHarness h;
    h.SetActiveLayout(GetParam().activeLayout);
    h.SetMode(GetParam().mode);
    EXPECT_FALSE(h.Hook(WM_KEYDOWN, 'Q', 0x10).consumed);
    // A system-made character also passes here, whereas a translating mode swallows it (see
    // SystemCharactersAreDiscardedAndKeyUpsGoOn).
    EXPECT_FALSE(h.Hook(WM_CHAR, 0xE9, 0x10).consumed);
    // sent gathers what both Hook calls sent, so this covers both.
    EXPECT_TRUE(h.sent.empty());
}

// US English stands aside on both US layouts; Off stands aside whatever layout is active.
const StandAsideCase kStandAsideCases[] = {
    {"UsEnglishOnUs", UM_KBD_US, SystemLayout::us},
    {"UsEnglishOnUsIntl", UM_KBD_US, SystemLayout::usInternational},
    {"RussianOnRussian", UM_KBD_RUSSIAN, SystemLayout::russian},
    {"TypewriterOnTypewriter", UM_KBD_RUSSIAN_TYPEWRITER, SystemLayout::russianTypewriter},
    {"GermanOnGerman", UM_KBD_GERMAN, SystemLayout::german},
    {"Off", UM_KBD_OFF, SystemLayout::us},
    {"OffOnRussian", UM_KBD_OFF, SystemLayout::russian},
};

INSTANTIATE_TEST_SUITE_P(Translation, StandAside, testing::ValuesIn(kStandAsideCases),
                         [](const testing::TestParamInfo<StandAsideCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(KeyboardTranslation, StartsInUsEnglish) {
    TranslationHarness h;
    // Before any mode message the translation is in US English, so on a Russian layout Q still
    // types q.
    EXPECT_EQ(h.translation.Mode(), TranslationMode::UsEnglish);
    h.SetActiveLayout(SystemLayout::russian);
    EXPECT_EQ(h.Type({{'Q'}}), "q");
}

// A translated key-down is consumed and replaced by two messages: the key-down itself, then the
// character under the very same lParam, so the scan code given to Hook (0x10) reaches the window
// with the character.
TEST(KeyboardTranslation, KeyDownGoesOnFirstThenTheCharacterWithItsLParam) {
    TranslationHarness h;
    h.SetMode(UM_KBD_RUSSIAN);
    const HookResult result = h.Hook(WM_KEYDOWN, 'Q', 0x10);
    ASSERT_TRUE(result.consumed);
    ASSERT_EQ(result.sent.size(), 2u);
    EXPECT_EQ(result.sent[0].message, WM_KEYDOWN);
    EXPECT_EQ(result.sent[0].wParam, 'Q');
    EXPECT_EQ(result.sent[1].message, WM_CHAR);
    EXPECT_EQ(result.sent[1].wParam, 0xE9u);
    EXPECT_EQ(result.sent[1].lParam, result.sent[0].lParam);
    EXPECT_EQ(LParamScanCode(result.sent[1].lParam), 0x10u);
}

// In a translating mode the characters made by the system's layout (WM_CHAR, WM_DEADCHAR) are
// swallowed so they do not double the emulated ones, while key-ups pass untouched.
TEST(KeyboardTranslation, SystemCharactersAreDiscardedAndKeyUpsGoOn) {
    TranslationHarness h;
    h.SetMode(UM_KBD_RUSSIAN);
    EXPECT_TRUE(h.Hook(WM_CHAR, 'q', 0x10).consumed);
    EXPECT_TRUE(h.Hook(WM_DEADCHAR, '\'', 0x28).consumed);
    EXPECT_FALSE(h.Hook(WM_KEYUP, 'Q', 0x10).consumed);
    // Alt shortcuts take the normal path in the modes without AltGr tables.
    EXPECT_FALSE(h.Hook(WM_SYSKEYDOWN, 'K', 0x25).consumed);
    // Swallowing sends nothing in place of the message.
    EXPECT_TRUE(h.sent.empty());
}

// In German mode Left Alt with a letter becomes a WM_SYSCHAR sent by the hook, and the
// WM_SYSKEYDOWN is swallowed; Type returns empty because it collects only WM_CHAR.
TEST(KeyboardTranslation, GermanPassesAltLettersOnAsSystemCharacters) {
    TranslationHarness h;
    h.SetMode(UM_KBD_GERMAN);
    EXPECT_EQ(h.Type({{'K', kAlt}}), "");
    std::vector<unsigned> sysChars;
    for (const Msg& m : h.sent) {
        if (m.message == WM_SYSCHAR) {
            sysChars.push_back(static_cast<unsigned>(m.wParam));
        }
    }
    EXPECT_EQ(sysChars, std::vector<unsigned>{'K'});
    for (const Msg& m : h.passed) {
        EXPECT_NE(m.message, WM_SYSKEYDOWN);
    }
}

TEST(KeyboardTranslation, DeadKeySendsDeadCharacterAndStaysPendingAcrossModes) {
    TranslationHarness h;
    h.SetMode(UM_KBD_US_INTERNATIONAL);
    // The dead key's key-down sends the key-down and then WM_DEADCHAR, and leaves the accent
    // pending in the translation.
    const HookResult dead = h.Hook(WM_KEYDOWN, VK_OEM_7, 0x28);
    ASSERT_EQ(dead.sent.size(), 2u);
    EXPECT_EQ(dead.sent[1].message, WM_DEADCHAR);
    EXPECT_EQ(h.translation.DeadKey(), kAcute);
    // A mode switch keeps the accent: the German frame composes it.
    h.SetMode(UM_KBD_GERMAN);
    EXPECT_EQ(h.Type({{'E'}}), Ansi(u8"é"));
    // Composing clears the pending accent.
    EXPECT_EQ(h.translation.DeadKey(), kNoAccent);
}

// Scan code 0 gives the key no place, so the letter follows the virtual key 'Q' and comes out as
// й, the same as by place on a US keyboard.
TEST(KeyboardTranslation, ALetterKeyWithoutAPlaceCountsByItsCode) {
    TranslationHarness h;
    h.SetMode(UM_KBD_RUSSIAN);
    h.Hook(WM_KEYDOWN, 'Q', 0);
    ASSERT_EQ(h.sent.size(), 2u);
    EXPECT_EQ(h.sent[1].wParam, static_cast<unsigned char>(Ansi(u8"й")[0]));
}

// Help is the window's command: F1 is never translated, and a pending accent stays pending.
TEST(KeyboardTranslation, HelpKeyTakesTheNormalPathInEveryMode) {
    TranslationHarness h;
    h.SetActiveLayout(SystemLayout::russian);
    // All six modes on a Russian layout, each with all four kinds of key message: 24 calls, none
    // consumed.
    for (const unsigned mode : {UM_KBD_US, UM_KBD_RUSSIAN, UM_KBD_RUSSIAN_TYPEWRITER, UM_KBD_GERMAN,
                                UM_KBD_US_INTERNATIONAL, UM_KBD_OFF}) {
        h.SetMode(mode);
        for (const unsigned message : {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}) {
            EXPECT_FALSE(h.Hook(message, VK_F1, 0x3B).consumed) << mode << " " << message;
        }
    }
    // None of those calls sent anything.
    EXPECT_TRUE(h.sent.empty());
    h.SetMode(UM_KBD_US_INTERNATIONAL);
    // Acute, F1, then E still composes é: F1 passes without clearing the accent.
    EXPECT_EQ(h.Type({{VK_OEM_7}, {VK_F1}, {'E'}}), Ansi(u8"é"));
}

TEST(KeyboardTranslation, OffLetsEveryKeyTakeTheNormalPath) {
    TranslationHarness h;
    h.SetMode(UM_KBD_RUSSIAN_TYPEWRITER);
    h.SetMode(UM_KBD_OFF);
    EXPECT_EQ(h.translation.Mode(), TranslationMode::Off);
    // Each stroke gives a key-down and a key-up, so Tab and Q leave four messages let through and
    // no character.
    EXPECT_EQ(h.Type({{VK_TAB}, {'Q'}}), "");
    EXPECT_EQ(h.passed.size(), 4u);
    // Leaving Off restores translation; typewriter mode gives я for Q.
    h.SetMode(UM_KBD_RUSSIAN_TYPEWRITER);
    EXPECT_EQ(h.Type({{'Q'}}), Ansi(u8"я"));
}

} // namespace
} // namespace q415v::test
