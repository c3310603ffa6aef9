#pragma once

#include "texts/interface_language.h"

#include <string>

namespace q415v {

class Profile;

// Every visible text is read from the profile section of the interface language under a short
// key (texts/text_keys.h names them); a missing key, section or profile shows this word instead.
inline constexpr char kMissingText[] = "error";

// One text from the given profile, unchanged (no trimming or escapes).
std::string LookUpText(const Profile& profile, const std::string& section, const std::string& key);

// One text of the language from the application profile.
std::string UiText(InterfaceLanguage language, const std::string& key);

} // namespace q415v
