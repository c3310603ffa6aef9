/*
 * Keeps the two fixed message box templates in constant storage and returns them by reference for
 * the whole run. Each template holds an icon, a message text and three buttons under the ids of
 * message_box_id, with the first button as the default that starts the tab group.
 */
#include "boxes/message_box_templates.h"

#include <array>

namespace q415v {
namespace {

using namespace message_box_id;

constexpr std::array<ControlTemplate, 5> kSmallControls{{
    {kIcon, ControlKind::Picture, {8, 6, 20, 20}},
    {kMessage, ControlKind::StaticText, {37, 6, 202, 27}, kStyleNone, "_"},
    {kButton1, ControlKind::DefaultButton, {72, 36, 50, 14}, kGroupStart, "OK"},
    {kButton2, ControlKind::Button, {126, 36, 50, 14}, kStyleNone, "Cancel"},
    {kButton3, ControlKind::Button, {189, 36, 50, 14}, kStyleNone, "_"},
}};

constexpr std::array<ControlTemplate, 5> kLargeControls{{
    {kIcon, ControlKind::Picture, {8, 4, 20, 20}},
    {kMessage, ControlKind::StaticText, {37, 4, 218, 89}, kStyleNone, "_"},
    {kButton1, ControlKind::DefaultButton, {79, 97, 50, 14}, kGroupStart, "OK"},
    {kButton2, ControlKind::Button, {134, 97, 50, 14}, kStyleNone, "Cancel"},
    {kButton3, ControlKind::Button, {187, 97, 50, 14}, kStyleNone, "_"},
}};

// The first field carries the template number the header names, 180 or 205; the controls array is
// bound by reference to the file-scope array above.
constexpr DialogTemplate kSmall{180, 247, 58, "", kSmallControls};
constexpr DialogTemplate kLarge{205, 263, 119, "", kLargeControls};

} // namespace

const DialogTemplate& SmallMessageBoxTemplate() {
    return kSmall;
}

const DialogTemplate& LargeMessageBoxTemplate() {
    return kLarge;
}

} // namespace q415v
