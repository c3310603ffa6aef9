/*
 * Maps interface languages to their profile text sections, and the profile's numeric language
 * value to a language.
 */
#include "texts/interface_language.h"

#include "platform/profile.h"

namespace q415v {

const char* TextSectionName(InterfaceLanguage language) {
    switch (language) {
    case InterfaceLanguage::germanBased:
        return "germanbased";
    case InterfaceLanguage::russian:
        return "russian";
    case InterfaceLanguage::unchosen:
        break;
    }
    // Unchosen falls through to an empty name, which LookUpText answers with the missing-text
    // word.
    return "";
}

InterfaceLanguage LanguageFromIndex(int languageIndex, InterfaceLanguage previous) {
    switch (languageIndex) {
    case 0:
        return InterfaceLanguage::germanBased;
    case 1:
        return InterfaceLanguage::russian;
    default:
        return previous;
    }
}

InterfaceLanguage ProfileLanguage(const Profile& profile) {
    // A missing value reads as 0, and an unknown one falls back to German-based, so this never
    // yields unchosen.
    return LanguageFromIndex(profile.ReadInt("interface", "language", 0),
                             InterfaceLanguage::germanBased);
}

} // namespace q415v
