#pragma once

#include <string>
#include <vector>

namespace q415v::cli {

// The texts of the window in the interface language of the profile ("language" 0 German-based,
// 1 Russian), in UTF-8 for the terminal and the files the tool writes.

// One UI text by its key (texts/text_keys.h).
std::string UiTextUtf8(const std::string& key);

// The name of a section (selector 1 to 11) as the window's section radios show it.
std::string SectionName(int selector);

// The captions of a section's fields, as the editor shows them.
std::vector<std::string> FieldCaptions(int selector);

// The captions of a section's fields in each interface language, for reading CSV headers
// written by either.
std::vector<std::vector<std::string>> FieldCaptionsInEveryLanguage(int selector);

} // namespace q415v::cli
