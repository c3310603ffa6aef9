/*
 * Describes the exchange page's dialog as one fixed template of 318 x 158 dialog units, which the
 * page window turns into widgets through BuildDialog. The control table lists the controls in tab
 * order. The eleven section radios take their places from a single row function, so their spacing
 * stays even. The table is constexpr, so the layout is fixed at compile time and no code builds it
 * at run time.
 */
#include "windows/exchange_page_template.h"

#include "pages/exchange_page.h"

#include <array>

namespace q415v {
namespace {

using K = ControlKind;

// Section radios, 12 units apart from the top of the section group.
constexpr DialogRect SectionRadio(int row) {
    // Row 0 sits at y 17 and row 10, the last one used, at 17 + 120 = 137. Its bottom edge at 147
    // stays inside the section group, which spans y 4 to 150; x 170 to 299 stays inside the
    // group's 162 to 310.
    return {170, 17 + 12 * row, 129, 10};
}

// In tab order. The texts are placeholders: the page sets every caption at run time.
constexpr std::array<ControlTemplate, 21> kExchangeControls = {{
    {exchange_id::kDirectionGroup, K::GroupBox, {8, 4, 146, 48}, kStyleNone, "WhatToDO?"},
    {exchange_id::kUpload, K::RadioButton, {16, 18, 129, 10}, kGroupStart, "UPLOAD"},
    {exchange_id::kDownload, K::RadioButton, {16, 32, 129, 10}, kStyleNone, "DOWNLOAD"},
    {exchange_id::kStart, K::DefaultButton, {56, 58, 50, 14}, kGroupStart, "OK"},
    {exchange_id::kSync, K::Button, {108, 58, 46, 14}, kStyleNone, "SYNC"},
    {exchange_id::kProgressGroup, K::GroupBox, {8, 80, 146, 70}, kHidden, "PROGRESS!!!"},
    {exchange_id::kProgressBar, K::ProgressBar, {16, 96, 130, 10}, kHidden, ""},
    {exchange_id::kCounter,
     K::StaticText,
     {16, 111, 130, 10},
     kTextCentred | kHidden,
     "Too many bytes transmitted"},
    {exchange_id::kStop, K::Button, {56, 128, 50, 14}, kHidden, "STOPIT!!!"},
    {exchange_id::kSectionGroup, K::GroupBox, {162, 4, 148, 146}, kGroupStart, "ToExchange"},
    {1120, K::RadioButton, SectionRadio(0), kGroupStart, "Personal Tel"},
    {1121, K::RadioButton, SectionRadio(1), kStyleNone, "Business Tel"},
    {1127, K::RadioButton, SectionRadio(2), kStyleNone, "Memo"},
    {1128, K::RadioButton, SectionRadio(3), kStyleNone, "ANNIVERSARY"},
    {1129, K::RadioButton, SectionRadio(4), kStyleNone, "Schedule"},
    {1130, K::RadioButton, SectionRadio(5), kStyleNone, "ACCOUNT"},
    {1126, K::RadioButton, SectionRadio(6), kStyleNone, "DEPOS"},
    {1125, K::RadioButton, SectionRadio(7), kStyleNone, "WITHDRAW"},
    {1124, K::RadioButton, SectionRadio(8), kStyleNone, "TRANS"},
    {1123, K::RadioButton, SectionRadio(9), kStyleNone, "EA user's"},
    {1122, K::RadioButton, SectionRadio(10), kStyleNone, "AE user's"},
}};

} // namespace

// The template is built on the first call and the same object is returned to every caller after
// that. It carries the number 129, the size 318 x 158, an empty caption and the control table.
const DialogTemplate& ExchangePageTemplate() {
    static const DialogTemplate tmpl{129, 318, 158, "", kExchangeControls};
    return tmpl;
}

} // namespace q415v
