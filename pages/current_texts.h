#pragma once

#include "texts/caption_tables.h"
#include "texts/ui_texts.h"

#include <string>

namespace q415v {

// The section name the settings page holds at this moment.
std::string CurrentLanguageName();

// One text of the current interface language from the application profile.
std::string UiText(const std::string& key);

// The caption for the current interface language.
std::string CaptionText(Caption caption);

} // namespace q415v
