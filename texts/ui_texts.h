#pragma once

#include <string>

namespace q415v {

class Profile;

// Every visible text is read from the profile section of the interface language under a short
// key; a missing key, section or profile shows this word instead.
inline constexpr char kMissingText[] = "error";

inline constexpr char kGermanSection[] = "germanbased";
inline constexpr char kRussianSection[] = "russian";

// The text section for a "language" value: 0 German-based, 1 Russian; any other value keeps
// the previous name.
std::string LanguageSectionName(int languageIndex, const std::string& previousName);

// True only for the exact, case-sensitive name "germanbased"; every other name (the empty one
// too) selects the Russian-interface entries of the caption tables.
bool IsGermanInterface(const std::string& sectionName);

// One text from the given profile, unchanged (no trimming or escapes).
std::string LookUpText(const Profile& profile, const std::string& section, const std::string& key);

} // namespace q415v
