#pragma once

namespace q415v {

class Profile;

// The language of the window's texts, as the profile's "language" value chooses it. Until a
// language is chosen no text section answers, so every text reads "error".
enum class InterfaceLanguage { unchosen, germanBased, russian };

// The profile section that holds the language's texts ("germanbased", "russian"); empty for
// unchosen.
const char* TextSectionName(InterfaceLanguage language);

// The language a "language" value names: 0 German-based, 1 Russian; any other value keeps
// the previous language.
InterfaceLanguage LanguageFromIndex(int languageIndex, InterfaceLanguage previous);

// The language the profile's "language" value names, German-based for any other value: the
// language of a tool that runs without the window's settings page.
InterfaceLanguage ProfileLanguage(const Profile& profile);

} // namespace q415v
