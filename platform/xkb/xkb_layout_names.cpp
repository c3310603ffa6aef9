/*
 * Turns XKB layout descriptions into groups and layouts. GroupsFromRulesNames pairs the
 * comma-separated layout and variant lists that setxkbmap records. GroupsFromSymbolsName parses a
 * keymap symbols name such as pc+us+ru(typewriter):2, keeping only parts named like country codes.
 * SystemLayoutForXkb maps a layout and variant to the SystemLayout the keyboard rules tell apart.
 */
#include "platform/xkb/xkb_layout_names.h"

#include <cctype>
#include <cstddef>

namespace q415v {
namespace {

// Empty parts are kept: "us,,de" gives us, an empty part, de, and an empty text gives one empty
// part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Accepts names of two or three lowercase letters; pc has that shape but is excluded, and a
// four-letter name such as inet fails on length.
bool IsCountryCode(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name == "pc") {
        return false;
    }
    for (const char c : name) {
        if (!std::islower(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

} // namespace

SystemLayout SystemLayoutForXkb(std::string_view layout, std::string_view variant) {
    if (layout == "us") {
        // "us" with "alt-intl" gives usInternational; "us" with "dvorak" or no variant gives plain
        // us.
        return variant == "intl" || variant == "alt-intl" ? SystemLayout::usInternational
                                                          : SystemLayout::us;
    }
    if (layout == "ru") {
        // The prefix match takes typewriter and any variant whose name begins with it.
        return variant.starts_with("typewriter") ? SystemLayout::russianTypewriter
                                                 : SystemLayout::russian;
    }
    if (layout == "de") {
        return SystemLayout::german;
    }
    return SystemLayout::other;
}

std::vector<XkbGroup> GroupsFromRulesNames(std::string_view layouts, std::string_view variants) {
    std::vector<XkbGroup> groups;
    if (layouts.empty()) {
        return groups;
    }
    // A shorter variant list leaves the later layouts without a variant: layouts "us,ru" with
    // variants "intl" give us(intl) and ru with an empty variant.
    const std::vector<std::string_view> variantList = Split(variants, ',');
    const std::vector<std::string_view> layoutList = Split(layouts, ',');
    for (std::size_t i = 0; i < layoutList.size(); ++i) {
        const std::string_view variant = i < variantList.size() ? variantList[i] : "";
        groups.push_back({std::string(layoutList[i]), std::string(variant)});
    }
    return groups;
}

std::vector<XkbGroup> GroupsFromSymbolsName(std::string_view symbols) {
    std::vector<XkbGroup> groups;
    for (const std::string_view part : Split(symbols, '+')) {
        // name(variant):group, the group 1 when it has no number.
        const std::size_t colon = part.find(':');
        const std::string_view file = part.substr(0, colon);
        const std::size_t paren = file.find('(');
        const std::string_view name = file.substr(0, paren);
        if (!IsCountryCode(name)) {
            continue;
        }
        std::string_view variant;
        if (paren != std::string_view::npos) {
            variant = file.substr(paren + 1);
            variant = variant.substr(0, variant.find(')'));
        }
        // Example: "ru(typewriter):2" gives name ru, variant typewriter, group 2, stored at index
        // 1.
        std::size_t group = 1;
        if (colon != std::string_view::npos) {
            group = 0;
            for (const char c : part.substr(colon + 1)) {
                if (!std::isdigit(static_cast<unsigned char>(c))) {
                    break;
                }
                group = group * 10 + static_cast<std::size_t>(c - '0');
            }
        }
        // A colon followed by no digits gives group 0, and groups above 4 are also skipped.
        if (group < 1 || group > 4) {
            continue;
        }
        // Resizing to the group number leaves empty groups for numbers not seen: "pc+ru:2" gives
        // an empty first group and ru second.
        if (groups.size() < group) {
            groups.resize(group);
        }
        groups[group - 1] = {std::string(name), std::string(variant)};
    }
    return groups;
}

} // namespace q415v
