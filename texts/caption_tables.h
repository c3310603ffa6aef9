#pragma once

#include "texts/interface_language.h"

#include <string>

namespace q415v {

// The few captions compiled into the program rather than read from the profile: the titles
// that name the device, the user dictionaries, the Russian layouts and the dictionary field
// labels. Each has a German-interface and a Russian-interface entry, both in the 8-bit
// interface encoding.
enum class Caption {
    WindowTitle,
    TitleLine,
    AboutTitle,
    GermanUserDictionary,
    RussianUserDictionary,
    RussianLayout,
    RussianTypewriterLayout,
    GermanHeadword,
    TranslationIntoRussian,
    RussianHeadword,
    TranslationIntoGerman,
};

// The device model this program is built for; only its entries hold text.
inline constexpr int kDeviceModel = 3;

// The caption in the language: the German-interface entry for the German-based interface, the
// Russian-interface one otherwise (unchosen too).
std::string CaptionText(Caption caption, InterfaceLanguage language);

} // namespace q415v
