#pragma once

#include "platform/system_keyboard.h"

#include <string>
#include <string_view>
#include <vector>

namespace q415v {

// One configured group of the X keyboard: its layout and variant ("ru", "typewriter").
struct XkbGroup {
    std::string layout;
    std::string variant;
};

// The system layout an XKB layout and variant stand for: "us" is US and its international
// variants US International, "ru" Russian and its typewriter variants Russian typewriter, any
// "de" German; every other layout is `other`.
SystemLayout SystemLayoutForXkb(std::string_view layout, std::string_view variant);

// The groups of the comma lists of layouts and variants, as setxkbmap stores them on the root
// window ("us,ru,de" and ",typewriter,").
std::vector<XkbGroup> GroupsFromRulesNames(std::string_view layouts, std::string_view variants);

// The groups named in a keymap's symbols name ("pc+us+ru(typewriter):2+de:3+inet(evdev)").
std::vector<XkbGroup> GroupsFromSymbolsName(std::string_view symbols);

} // namespace q415v
