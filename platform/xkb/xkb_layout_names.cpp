#include "platform/xkb/xkb_layout_names.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace q415v {
namespace {

struct LanguageCode {
    std::string_view layout;
    std::string_view name;
};

// Languages beside the ones the keyboard rules compare, so that they never pass for those.
constexpr std::array<LanguageCode, 14> kLanguages = {{
    {"us", "00000409"},
    {"de", "00000407"},
    {"ru", "00000419"},
    {"gb", "00000809"},
    {"fr", "0000040C"},
    {"it", "00000410"},
    {"es", "0000040A"},
    {"ua", "00000422"},
    {"by", "00000423"},
    {"pl", "00000415"},
    {"br", "00000416"},
    {"at", "00000C07"},
    {"ch", "00000807"},
    {"cz", "00000405"},
}};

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

std::string LayoutNameForXkb(std::string_view layout, std::string_view variant) {
    if (layout == "us" && (variant == "intl" || variant == "alt-intl")) {
        return "00010409";
    }
    if (layout == "ru" && variant.starts_with("typewriter")) {
        return "00010419";
    }
    for (const LanguageCode& language : kLanguages) {
        if (language.layout == layout) {
            return std::string(language.name);
        }
    }
    return "00000000";
}

std::vector<XkbGroup> GroupsFromRulesNames(std::string_view layouts, std::string_view variants) {
    std::vector<XkbGroup> groups;
    if (layouts.empty()) {
        return groups;
    }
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
        if (group < 1 || group > 4) {
            continue;
        }
        if (groups.size() < group) {
            groups.resize(group);
        }
        groups[group - 1] = {std::string(name), std::string(variant)};
    }
    return groups;
}

} // namespace q415v
