/*
 * Holds the control tables of the main window and the settings page and hands each out as one
 * DialogTemplate. Each template is built on the first call and then kept. Each row gives a
 * control's id, kind, rectangle in dialog units, style flags and text.
 */
#include "windows/app_templates.h"

#include "pages/settings_page.h"

#include <array>

namespace q415v {
namespace {

using K = ControlKind;

// The button bar and the keyboard picture are made by the window for these places.
constexpr std::array<ControlTemplate, 4> kMainControls = {{
    {main_id::kButtonBar, K::Custom, {8, 8, 133, 25}, kStyleNone, ""},
    {main_id::kTitleLine, K::StaticText, {8, 35, 117, 22}, kTextCentred, "_"},
    {main_id::kKeyboardPicture, K::Custom, {172, 8, 153, 49}, kStyleNone, ""},
    {main_id::kTabControl, K::TabControl, {8, 64, 321, 175}, kStyleNone, ""},
}};

// kGroupStart sits on the first radio of each set, so the language radios and the port radios form
// separate sets. The two middle port radios take the two ids after kCom1Radio.
constexpr std::array<ControlTemplate, 14> kSettingsControls = {{
    {settings_id::kLanguageGroup, K::GroupBox, {8, 4, 146, 50}, kStyleNone, "_"},
    {settings_id::kGermanRadio, K::RadioButton, {16, 20, 130, 10}, kGroupStart, "_"},
    {settings_id::kRussianRadio, K::RadioButton, {16, 34, 130, 10}, kStyleNone, "_"},
    {settings_id::kPortGroup, K::GroupBox, {8, 58, 146, 68}, kGroupStart, "_"},
    {settings_id::kCom1Radio, K::RadioButton, {16, 68, 130, 10}, kGroupStart, "_"},
    {settings_id::kCom1Radio + 1, K::RadioButton, {16, 82, 130, 10}, kStyleNone, "_"},
    {settings_id::kCom1Radio + 2, K::RadioButton, {16, 96, 130, 10}, kStyleNone, "_"},
    {settings_id::kCom4Radio, K::RadioButton, {16, 110, 130, 10}, kStyleNone, "_"},
    {settings_id::kLayoutGroup, K::GroupBox, {162, 4, 148, 50}, kGroupStart, "_"},
    {settings_id::kLatinLabel, K::StaticText, {170, 14, 40, 12}, kStyleNone, "_"},
    {settings_id::kLatinCombo, K::DropList, {210, 14, 92, 55}, kStyleNone, ""},
    {settings_id::kCyrillicLabel, K::StaticText, {170, 34, 40, 12}, kStyleNone, "_"},
    {settings_id::kCyrillicCombo, K::DropList, {210, 34, 92, 51}, kStyleNone, ""},
    {settings_id::kOk, K::DefaultButton, {249, 134, 61, 16}, kStyleNone, "_"},
}};

} // namespace

// Built on the first call; every later call returns the same object. 102 is the template number
// the header gives for the main window, and 337 x 247 is its size.
const DialogTemplate& MainWindowTemplate() {
    static const DialogTemplate tmpl{102, 337, 247, "_", kMainControls};
    return tmpl;
}

// The settings page is 318 x 158, the size kPageRect gives for a page placed in the main window.
const DialogTemplate& SettingsPageTemplate() {
    static const DialogTemplate tmpl{130, 318, 158, "", kSettingsControls};
    return tmpl;
}

} // namespace q415v
