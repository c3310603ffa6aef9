/*
 * Defines the editor page's controls as one table and serves it as a DialogTemplate numbered 131,
 * 316 x 158 dialog units. Rows run in tab order: the section radios and the Load button, then the
 * list group with the field choice, a placeholder frame and the record list on the same rectangle,
 * then the field group with six labels, six edits and the button bar. Row order, not id order,
 * decides the sequence: the Schedule radio (1022) comes before Memo (1021). Edits carry kMultiLine
 * and each opens its own group.
 */
#include "windows/editor_page_template.h"

#include "pages/editor_ids.h"

#include <array>

namespace q415v {
namespace {

using K = ControlKind;
namespace id = editor_id;

// In tab order. The texts are placeholders: the page sets every caption at run time. The
// edits and the button bar are made by the window as its own controls.
constexpr std::array<ControlTemplate, 31> kEditorControls = {{
    {id::kSectionGroup, K::GroupBox, {8, 4, 146, 147}, kStyleNone, "Section"},
    {1019, K::RadioButton, {16, 16, 129, 9}, kGroupStart, "Personal"},
    {1020, K::RadioButton, {16, 25, 129, 10}, kStyleNone, "Business"},
    {1022, K::RadioButton, {16, 35, 129, 10}, kStyleNone, "Schedule"},
    {1021, K::RadioButton, {16, 45, 129, 10}, kStyleNone, "Memo"},
    {1023, K::RadioButton, {16, 55, 129, 10}, kStyleNone, "Anniversary"},
    {1115, K::RadioButton, {16, 65, 129, 10}, kStyleNone, "Account"},
    {1025, K::RadioButton, {16, 75, 129, 10}, kStyleNone, "Deposits"},
    {1024, K::RadioButton, {16, 85, 129, 10}, kStyleNone, "Withdrawals"},
    {1026, K::RadioButton, {16, 95, 129, 10}, kStyleNone, "Transfers"},
    {1027, K::RadioButton, {16, 104, 134, 10}, kStyleNone, "German user's"},
    {1028, K::RadioButton, {16, 113, 134, 10}, kStyleNone, "Russian user's"},
    {id::kLoad, K::DefaultButton, {16, 126, 129, 16}, kGroupStart, "Load"},
    {id::kListGroup, K::GroupBox, {162, 4, 146, 147}, kStyleNone, ""},
    {id::kFieldChoice, K::DropList, {170, 16, 100, 55}, kGroupStart, ""},
    {id::kListPlaceholder, K::Frame, {170, 36, 100, 106}, kStyleNone, ""},
    {id::kRecordList, K::ListBox, {170, 36, 100, 106}, kGroupStart, ""},
    {id::kFieldGroup, K::GroupBox, {170, 4, 146, 147}, kStyleNone, ""},
    {id::kLabels[0], K::StaticText, {275, 35, 29, 8}, kStyleNone, "Static"},
    {id::kLabels[1], K::StaticText, {275, 45, 29, 8}, kStyleNone, "Static"},
    {id::kLabels[2], K::StaticText, {278, 63, 29, 8}, kStyleNone, "Static"},
    {id::kLabels[3], K::StaticText, {278, 73, 29, 8}, kStyleNone, "Static"},
    {id::kLabels[4], K::StaticText, {275, 85, 29, 8}, kStyleNone, "Static"},
    {id::kLabels[5], K::StaticText, {275, 100, 29, 8}, kStyleNone, "Static"},
    {id::kEdits[0], K::Edit, {175, 10, 33, 12}, kMultiLine | kGroupStart, ""},
    {id::kEdits[1], K::Edit, {206, 10, 33, 12}, kMultiLine | kGroupStart, ""},
    {id::kEdits[2], K::Edit, {240, 10, 33, 12}, kMultiLine | kGroupStart, ""},
    {id::kEdits[3], K::Edit, {170, 139, 33, 12}, kMultiLine | kGroupStart, ""},
    {id::kEdits[4], K::Edit, {204, 139, 33, 12}, kMultiLine | kGroupStart, ""},
    {id::kEdits[5], K::Edit, {237, 136, 33, 12}, kMultiLine | kGroupStart, ""},
    {id::kButtonBar, K::Custom, {278, 16, 22, 126}, kGroupStart, ""},
}};

} // namespace

// Built on the first call and kept; every window built from it shares the one table.
const DialogTemplate& EditorPageTemplate() {
    // The width 316 matches kEditorPageRect, two units less than the other pages.
    static const DialogTemplate tmpl{131, 316, 158, "", kEditorControls};
    return tmpl;
}

} // namespace q415v
