/*
 * Tests how XKB keyboard settings map onto the program's system layouts: layout and variant names
 * map to a SystemLayout, and groups are read from rules names and from a symbols name. On a
 * private Xvfb server, XkbSystemKeyboard lists installed layouts, switches groups and picks the
 * group for a keyboard side. Group changes reach the server asynchronously, so the tests poll for
 * them, and tests needing a server skip when none starts.
 */
#include "platform/xkb/xkb_keyboard.h"
#include "tests/support/xvfb_server.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace q415v::test {
namespace {

// One mapping case; name labels the test.
struct NameCase {
    const char* name;
    const char* layout;
    const char* variant;
    SystemLayout expected;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class XkbSystemLayout : public testing::TestWithParam<NameCase> {};

TEST_P(XkbSystemLayout, MapsToTheSystemLayout) {
    EXPECT_EQ(SystemLayoutForXkb(GetParam().layout, GetParam().variant), GetParam().expected);
}

// Variants matter only where they change the mapping: dvorak and phonetic keep the plain layout,
// both international variants give US international, both typewriter variants the Russian
// typewriter, and unlisted layouts give other.
const NameCase kNameCases[] = {
    {"Us", "us", "", SystemLayout::us},
    {"UsDvorakIsStillEnglish", "us", "dvorak", SystemLayout::us},
    {"UsInternational", "us", "intl", SystemLayout::usInternational},
    {"UsAltInternational", "us", "alt-intl", SystemLayout::usInternational},
    {"German", "de", "", SystemLayout::german},
    {"GermanNoDeadKeys", "de", "nodeadkeys", SystemLayout::german},
    {"Russian", "ru", "", SystemLayout::russian},
    {"RussianPhonetic", "ru", "phonetic", SystemLayout::russian},
    {"RussianTypewriter", "ru", "typewriter", SystemLayout::russianTypewriter},
    {"RussianTypewriterLegacy", "ru", "typewriter-legacy", SystemLayout::russianTypewriter},
    {"French", "fr", "", SystemLayout::other},
    {"Unknown", "xx", "", SystemLayout::other},
};

INSTANTIATE_TEST_SUITE_P(Xkb, XkbSystemLayout, testing::ValuesIn(kNameCases),
                         [](const testing::TestParamInfo<NameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(XkbGroups, FromRulesNames) {
    // Layouts and variants are comma lists matched by position, so the empty variant entries leave
    // us and de without a variant.
    const std::vector<XkbGroup> groups = GroupsFromRulesNames("us,ru,de", ",typewriter,");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[1].layout, "ru");
    EXPECT_EQ(groups[1].variant, "typewriter");
    EXPECT_EQ(groups[2].variant, "");
    EXPECT_EQ(GroupsFromRulesNames("de", "").size(), 1u);
    // An empty layout list yields no groups.
    EXPECT_TRUE(GroupsFromRulesNames("", "").empty());
}

TEST(XkbGroups, FromSymbolsNameSkipsOptionsAndKeepsGroupOrder) {
    // The pc, inet and group entries are left out and the :n suffixes order the rest: ru is group
    // 2 and de group 3, so us comes first.
    const std::vector<XkbGroup> groups =
        GroupsFromSymbolsName("pc+de:3+us+ru(typewriter):2+inet(evdev)+group(alt_shift_toggle)");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].layout, "us");
    EXPECT_EQ(groups[1].layout, "ru");
    EXPECT_EQ(groups[1].variant, "typewriter");
    EXPECT_EQ(groups[2].layout, "de");
}

// Waits (within a deadline) until the server reports the wanted group.
bool WaitForGroup(SystemKeyboard& keyboard, int group) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (keyboard.ActiveLayout() != group) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(XkbSystemKeyboardOnXvfb, ListsActivatesAndSwitchesSides) {
    XvfbServer server;
    if (!server.IsRunning()) {
        GTEST_SKIP() << "no X server for this test: " << server.Problem();
    }
    // Three groups: us, ru with the typewriter variant, and de.
    ASSERT_TRUE(server.Run({"setxkbmap", "-display", server.Display(), "-layout", "us,ru,de",
                            "-variant", ",typewriter,"}));
    std::unique_ptr<XkbSystemKeyboard> keyboard = XkbSystemKeyboard::Open(server.Display().c_str());
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->InstalledLayouts(),
              (std::vector<SystemLayout>{SystemLayout::us, SystemLayout::russianTypewriter,
                                         SystemLayout::german}));
    // Group 2 is de.
    ASSERT_TRUE(keyboard->ActivateLayout(2));
    ASSERT_TRUE(WaitForGroup(*keyboard, 2));
    EXPECT_EQ(keyboard->ActiveLayoutKind(), SystemLayout::german);
    // The Cyrillic side takes the first Russian or German group, the Latin side the US one.
    EXPECT_TRUE(ActivateSystemLayout(*keyboard, KeyboardSide::cyrillic));
    EXPECT_TRUE(WaitForGroup(*keyboard, 1));
    // The Latin side goes back to the US group, group 0.
    EXPECT_TRUE(ActivateSystemLayout(*keyboard, KeyboardSide::latin));
    EXPECT_TRUE(WaitForGroup(*keyboard, 0));
    // CapsLockOn is optional; on this fresh server it reads false.
    EXPECT_EQ(keyboard->CapsLockOn(), std::optional<bool>(false));
}

TEST(XkbSystemKeyboardOnXvfb, NoMatchingGroupLeavesTheActiveOne) {
    XvfbServer server;
    if (!server.IsRunning()) {
        GTEST_SKIP() << "no X server for this test: " << server.Problem();
    }
    ASSERT_TRUE(server.Run({"setxkbmap", "-display", server.Display(), "-layout", "fr,de"}));
    std::unique_ptr<XkbSystemKeyboard> keyboard = XkbSystemKeyboard::Open(server.Display().c_str());
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(keyboard->ActivateLayout(1));
    ASSERT_TRUE(WaitForGroup(*keyboard, 1));
    // Neither group is US, so the Latin side finds no match.
    EXPECT_FALSE(ActivateSystemLayout(*keyboard, KeyboardSide::latin));
    // A failed switch leaves the active group as it was.
    EXPECT_EQ(keyboard->ActiveLayout(), 1);
}

TEST(XkbSystemKeyboard, NoServerNoKeyboard) {
    // With no server on that display, Open returns null.
    EXPECT_EQ(XkbSystemKeyboard::Open(":9876"), nullptr);
}

} // namespace
} // namespace q415v::test
