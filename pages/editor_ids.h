#pragma once

#include <array>
#include <cstddef>

namespace q415v {

// Control ids of the editor page (template 131) and of the pickers the page adds to it.
namespace editor_id {
inline constexpr int kLoad = 1;
// The section radios, by selector 1 to 11.
inline constexpr std::array<int, 11> kSectionRadios = {1019, 1020, 1021, 1023, 1022, 1115,
                                                       1025, 1024, 1026, 1027, 1028};
constexpr int SectionRadio(int selector) {
    return kSectionRadios[static_cast<std::size_t>(selector - 1)];
}
inline constexpr int kSectionGroup = 1069;
inline constexpr int kListGroup = 1098;
inline constexpr int kFieldChoice = 1081;
inline constexpr int kRecordList = 1082;
inline constexpr int kListPlaceholder = 6666;
inline constexpr int kFieldGroup = 1099;
inline constexpr int kButtonBar = 1100;
// Field captions and field edits, field 0 first.
inline constexpr std::array<int, 6> kLabels = {1084, 1085, 1086, 1087, 1088, 1089};
inline constexpr std::array<int, 6> kEdits = {1091, 1092, 1093, 1032, 1094, 1033};
// Date of field 0, and the schedule's times of fields 1, 2 and 4 (the last always disabled).
inline constexpr int kDatePicker = 1519;
inline constexpr int kStartPicker = 2519;
inline constexpr int kEndPicker = 3519;
inline constexpr int kReminderPicker = 4519;
inline constexpr std::array<int, 4> kPickers = {kDatePicker, kStartPicker, kEndPicker,
                                                kReminderPicker};

// The edit of a field.
constexpr int EditOf(int field) {
    return kEdits[static_cast<std::size_t>(field)];
}

// The picker that stands for a field's edit in dated sections, or 0 for none.
constexpr int PickerOfField(std::size_t field) {
    switch (field) {
    case 0:
        return kDatePicker;
    case 1:
        return kStartPicker;
    case 2:
        return kEndPicker;
    case 4:
        return kReminderPicker;
    default:
        return 0;
    }
}
} // namespace editor_id

// The command buttons of the bar, by index.
enum EditorButton { kSaveButton, kInsertButton, kDeleteButton, kUndoButton, kToggleButton };
inline constexpr int kEditorButtonCount = 5;

} // namespace q415v
