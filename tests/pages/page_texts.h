#pragma once

#include "pages/settings_page.h"
#include "texts/ui_texts.h"

#include <string>

namespace q415v::test {

// The text the pages show for key: in the language of the program's settings page, which the
// main window (or the test's fixture) gives the pages.
inline std::string PageText(const std::string& key) {
    return UiText(g_settingsPage.Language(), key);
}

} // namespace q415v::test
