#pragma once

#include "platform/qt/dialog_template.h"

namespace q415v {

// Control ids of the main window (template 102).
namespace main_id {
inline constexpr int kKeyboardPicture = 1076;
inline constexpr int kButtonBar = 1078;
inline constexpr int kTabControl = 1060;
inline constexpr int kTitleLine = 1114;
} // namespace main_id

// The main window, 337 x 247 dialog units.
const DialogTemplate& MainWindowTemplate();
// The settings page, 318 x 158 dialog units.
const DialogTemplate& SettingsPageTemplate();

// Where the pages sit inside the main window, in dialog units.
inline constexpr DialogRect kPageRect{10, 80, 318, 158};
// The editor page's template is two units narrower.
inline constexpr DialogRect kEditorPageRect{10, 80, 316, 158};

} // namespace q415v
