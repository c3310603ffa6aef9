#pragma once

#include "texts/interface_language.h"

#include <cstddef>
#include <string>

namespace q415v {

// The names of the organizer's sections (selectors 1 to 11) and of their fields as the window
// shows them: profile texts for selectors 1 to 9, compiled-in captions for the two user
// dictionaries. Bytes in the interface encoding.

// UI text key of a section's name: the selector itself for 1 to 9; empty otherwise.
std::string SectionNameKey(int selector);

// UI text key of a field's caption: "300" + 10 * (selector - 1) + field for selectors 1 to 9;
// empty otherwise. Only the fields the section has hold a text.
std::string FieldCaptionKey(int selector, std::size_t field);

std::string SectionName(int selector, InterfaceLanguage language);

// The caption of a field the section has (the user dictionaries have two).
std::string FieldCaption(int selector, std::size_t field, InterfaceLanguage language);

} // namespace q415v
