#pragma once

#include "texts/interface_language.h"

#include <string>

namespace q415v {

// The labels of a device-text field's context menu, in the interface encoding. The window
// that owns the field looks them up in the interface language; until it does, they read as a
// missing text does.
struct EditMenuTexts {
    std::string undo = "error";
    std::string cut = "error";
    std::string copy = "error";
    std::string paste = "error";
    std::string del = "error";
    std::string selectAll = "error";
};

// The labels in the language, from the profile's texts.
EditMenuTexts EditMenuTextsIn(InterfaceLanguage language);

} // namespace q415v
