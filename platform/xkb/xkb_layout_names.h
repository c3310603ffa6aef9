#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace q415v {

// One configured group of the X keyboard: its layout and variant ("ru", "typewriter").
struct XkbGroup {
    std::string layout;
    std::string variant;
};

// The eight-digit layout name of an XKB layout and variant: "00000409" for US, "00010409" for
// its international variants, "00000407" German, "00000419" Russian, "00010419" Russian
// typewriter, and the language codes of a few other common layouts; "00000000" for the rest.
std::string LayoutNameForXkb(std::string_view layout, std::string_view variant);

// The groups of the comma lists of layouts and variants, as setxkbmap stores them on the root
// window ("us,ru,de" and ",typewriter,").
std::vector<XkbGroup> GroupsFromRulesNames(std::string_view layouts, std::string_view variants);

// The groups named in a keymap's symbols name ("pc+us+ru(typewriter):2+de:3+inet(evdev)").
std::vector<XkbGroup> GroupsFromSymbolsName(std::string_view symbols);

} // namespace q415v
