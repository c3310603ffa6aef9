#include "texts/ui_texts.h"

#include "platform/profile.h"

namespace q415v {

std::string LanguageSectionName(int languageIndex, const std::string& previousName) {
    switch (languageIndex) {
    case 0:
        return kGermanSection;
    case 1:
        return kRussianSection;
    default:
        return previousName;
    }
}

bool IsGermanInterface(const std::string& sectionName) {
    return sectionName == kGermanSection;
}

std::string LookUpText(const Profile& profile, const std::string& section, const std::string& key) {
    // Before a language has been chosen the name is empty; no section answers to it.
    if (section.empty()) {
        return kMissingText;
    }
    return profile.ReadString(section, key, kMissingText);
}

} // namespace q415v
