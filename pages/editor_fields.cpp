// The editor page's field arrangement and length budget: the captions of the loaded section's
// fields, where each field and picker stands in the record view, the slide between the two
// views, and the length each field may still grow by.

#include "data/sections.h"
#include "pages/editor_page.h"
#include "texts/section_names.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace q415v {
namespace {

namespace id = editor_id;

// The most a record's field texts may hold together is 250 - n, so that the length byte of a
// record the editor writes stays at most 251.
constexpr int kRecordTextLimit = 250;

// The controls that show the fields, as the eye reads them: top to bottom, left to right.
std::vector<int> VisualOrder(const FieldArrangement& layout, int fieldCount) {
    // Only fields below fieldCount that the arrangement marks shown take part, so slots that
    // Fields never filled stay out of the tab order.
    std::vector<const FieldPlacement*> shown;
    for (int field = 0; field < fieldCount; ++field) {
        const FieldPlacement& place = layout.fields[static_cast<std::size_t>(field)];
        if (place.shown) {
            shown.push_back(&place);
        }
    }
    // Values are ordered by top edge, then by left edge, and the stable sort keeps field order for
    // equal positions. For example, in the schedule the field 3 edit sits in row 2, so Tab visits
    // date, start, end and reminder before it.
    std::stable_sort(shown.begin(), shown.end(), [](const auto* a, const auto* b) {
        return std::pair(a->value.top, a->value.left) < std::pair(b->value.top, b->value.left);
    });
    std::vector<int> ids;
    for (const FieldPlacement* place : shown) {
        ids.push_back(place->valueId);
    }
    return ids;
}

} // namespace

void EditorPage::RefreshFieldCaptions() {
    EditorControls& controls = Controls();
    // The selection is read before the clear, which discards it.
    const int remembered = controls.SelectedFieldChoice();
    controls.ClearFieldChoice();
    for (int field = 0; field < m_fieldCount; ++field) {
        const std::string caption =
            FieldCaption(Selector(), static_cast<std::size_t>(field), Language());
        controls.AddFieldChoice(caption);
        controls.SetText(id::kLabels[static_cast<std::size_t>(field)], caption);
    }
    // A remembered index past the new field count falls back to no selection; -1 stays -1.
    controls.SelectFieldChoice(remembered < m_fieldCount ? remembered : -1);
}

bool EditorPage::HasFieldChoices() const {
    return Controls().FieldChoiceCount() > 0;
}

// Counted in bytes of the interface encoding, as the edit returns its text.
int EditorPage::TextLength(int field) const {
    return static_cast<int>(Controls().EditText(id::EditOf(field)).size());
}

void EditorPage::ApplyLengthBudget() {
    const int n = m_fieldCount;
    int total = 0;
    for (int field = 0; field < n; ++field) {
        total += TextLength(field);
    }
    // The texts lock once they reach 250 - n together. For example, with four fields they lock at
    // 246.
    m_limitsLocked = total >= kRecordTextLimit - n;
    // Each unlocked edit may grow by the section's budget less what all fields already hold. For
    // example, with a budget of 200, a total of 150 and a field holding 30, that field's limit
    // becomes 80.
    const int budget = SectionBySelector(Selector()).budget;
    for (int field = 0; field < n; ++field) {
        const int length = TextLength(field);
        const int edit = id::EditOf(field);
        // Locked edits cannot grow past their present length but can still be shortened. Empty
        // ones are also made read-only.
        if (m_limitsLocked) {
            Controls().SetEditReadOnly(edit, length == 0);
            Controls().SetEditLimit(edit, length);
        } else {
            Controls().SetEditReadOnly(edit, false);
            Controls().SetEditLimit(edit, length + (budget - total));
        }
    }
}

void EditorPage::LayOutFields() {
    EditorControls& controls = Controls();
    const int selector = Selector();
    const FieldArrangement layout = m_layout.Fields(selector);
    // All pickers are hidden first and only this section's pickers are shown again below, so
    // pickers of an earlier section do not stay visible.
    for (const int picker : id::kPickers) {
        controls.SetVisible(picker, false);
    }
    controls.Move(id::kFieldGroup, layout.group);
    controls.SetVisible(id::kFieldGroup, true);
    for (int field = 0; field < static_cast<int>(id::kLabels.size()); ++field) {
        const FieldPlacement& place = layout.fields[static_cast<std::size_t>(field)];
        const bool shown = field < m_fieldCount && place.shown;
        const int label = id::kLabels[static_cast<std::size_t>(field)];
        controls.SetVisible(label, shown);
        // Where a picker stands for the field, the edit stays hidden and the picker is moved into
        // the value's place instead.
        controls.SetVisible(id::EditOf(field), shown && place.valueId == id::EditOf(field));
        if (shown) {
            controls.Move(label, place.label);
            controls.Move(place.valueId, place.value);
        }
    }
    if (IsDatedSection(selector)) {
        // The pickers take the record's values before they are shown.
        PickersFromRecord();
        for (const int picker : layout.pickers) {
            controls.SetVisible(picker, true);
        }
    }
    controls.SetTabOrder(VisualOrder(layout, m_fieldCount));
    const bool hasRecord = m_currentRecord >= 0;
    // The loop runs only for read-only sections; editable sections keep the edits' enabled state.
    for (int field = 0; field < m_fieldCount && m_readOnly; ++field) {
        controls.SetEnabled(id::EditOf(field), false);
    }
    // With no record on show the pickers stay disabled: there is nothing to change.
    if (IsDatedSection(selector)) {
        EnablePickers(!m_readOnly && hasRecord);
    }
    // Runs last because the limits depend on the texts now shown.
    ApplyLengthBudget();
}

// Leaving the record view hides every label, edit and picker whatever the section. Entering it
// shows none of them; LayOutFields does that.
void EditorPage::ArrangeView(bool recordView) {
    EditorControls& controls = Controls();
    for (const ControlPlacement& place :
         recordView ? m_layout.RecordView() : m_layout.SectionView()) {
        controls.Move(place.id, place.rect);
    }
    controls.SetVisible(id::kSectionGroup, !recordView);
    controls.SetVisible(id::kLoad, !recordView);
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        controls.SetVisible(editor_id::SectionRadio(selector), !recordView);
    }
    controls.SetVisible(id::kFieldGroup, recordView);
    if (!recordView) {
        for (std::size_t i = 0; i < id::kLabels.size(); ++i) {
            controls.SetVisible(id::kLabels[i], false);
            controls.SetVisible(id::kEdits[i], false);
        }
        for (const int picker : id::kPickers) {
            controls.SetVisible(picker, false);
        }
    }
}

// The page steps out by each offset, then the controls are rearranged and the page is shown in
// place. For example, with D = 110 a move to the record view shows offsets 1, 26, 51 and 55, and a
// move back shows their negatives.
void EditorPage::Slide(bool toRecordView) {
    const int direction = toRecordView ? 1 : -1;
    for (const int offset : m_layout.SlideOffsets()) {
        Controls().ShowPageOffset(direction * offset);
    }
    ArrangeView(toRecordView);
    Controls().ShowPageOffset(0);
}

// In dated sections field 0 is a date picker, so field 1 takes the focus. The schedule's only text
// edit is field 3.
void EditorPage::FocusFirstTextField() {
    switch (SectionOf(Selector())) {
    case Section::anniversaries:
    case Section::deposits:
    case Section::withdrawals:
    case Section::transfers:
        Controls().SetFocus(id::EditOf(1));
        break;
    case Section::schedule:
        Controls().SetFocus(id::EditOf(3));
        break;
    default:
        Controls().SetFocus(id::EditOf(0));
        break;
    }
}

} // namespace q415v
