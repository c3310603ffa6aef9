/*
 * Resolves interface texts and captions in whatever language the settings page names at the moment
 * of each call; no language is cached here.
 */
#include "pages/current_texts.h"

#include "pages/settings_page.h"
#include "platform/profile.h"

namespace q415v {

std::string CurrentLanguageName() {
    return g_settingsPage.GetLanguageName();
}

std::string UiText(const std::string& key) {
    return LookUpText(ApplicationProfile(), CurrentLanguageName(), key);
}

std::string CaptionText(Caption caption) {
    return CaptionText(caption, CurrentLanguageName());
}

} // namespace q415v
