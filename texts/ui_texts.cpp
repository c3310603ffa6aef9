#include "texts/ui_texts.h"

#include "platform/profile.h"

namespace q415v {

std::string LookUpText(const Profile& profile, const std::string& section, const std::string& key) {
    // Before a language has been chosen the name is empty; no section answers to it.
    if (section.empty()) {
        return kMissingText;
    }
    return profile.ReadString(section, key, kMissingText);
}

std::string UiText(InterfaceLanguage language, const std::string& key) {
    return LookUpText(ApplicationProfile(), TextSectionName(language), key);
}

} // namespace q415v
