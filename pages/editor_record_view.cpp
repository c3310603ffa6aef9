// The parts of the editor page that show records: the list and its field choice, the record on
// show in the fields and pickers, the per-section field arrangement, the two views, and the
// commit and length rules that tie the fields to g_records.

#include "data/device_dates.h"
#include "data/record_store.h"
#include "data/sections.h"
#include "pages/editor_page.h"
#include "pages/local_now.h"
#include "platform/date_locale.h"
#include "texts/section_names.h"

#include <algorithm>

namespace q415v {
namespace {

namespace id = editor_id;

// The most a record's field texts may hold together is 250 - n, so that the length byte of a
// record the editor writes stays at most 251.
constexpr int kRecordTextLimit = 250;

// field must be a valid index into kEdits; it is not checked.
int EditOf(int field) {
    return id::kEdits[static_cast<std::size_t>(field)];
}

// Gregorian rule: 2024 and 2000 are leap years, 2100 is not.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The time of day of a value on the zero date.
DateTimeValue TimeOfDay(const DateTimeValue& value) {
    // Keeps hour, minute and second and drops the date, so PickersToFields formats only the time
    // of day.
    return DateTimeValue::FromTime(value.Hour(), value.Minute(), value.Second());
}

} // namespace

// The selection survives the refill unless it lies at or past the new field count. A remembered 5
// in a section with 4 fields becomes -1, which selects nothing, while a remembered -1 stays -1.
void EditorPage::RefreshFieldCaptions() {
    EditorControls& controls = Controls();
    const int remembered = controls.SelectedFieldChoice();
    controls.ClearFieldChoice();
    for (int field = 0; field < m_fieldCount; ++field) {
        const std::string caption =
            FieldCaption(Selector(), static_cast<std::size_t>(field), Language());
        controls.AddFieldChoice(caption);
        // Labels past m_fieldCount keep their old captions; LayOutFields hides them.
        controls.SetText(id::kLabels[static_cast<std::size_t>(field)], caption);
    }
    controls.SelectFieldChoice(remembered < m_fieldCount ? remembered : -1);
}

bool EditorPage::HasFieldChoices() const {
    return Controls().FieldChoiceCount() > 0;
}

// The list is rebuilt on the display field, and line m_currentRecord is then selected again so the
// list marks the record on show.
void EditorPage::RefillRecordList() {
    Controls().RefillRecordList(m_displayField);
    Controls().SelectRecordLine(m_currentRecord);
}

// Any change marks the page modified, and undo is offered only when the section is writable. The
// budget is recomputed on every change, so the other fields' limits follow the new total.
void EditorPage::OnFieldChanged(int /*field*/) {
    m_fieldsEdited = true;
    m_modified = true;
    if (!m_readOnly) {
        SetCommandEnabled(kUndoButton, true);
    }
    ApplyLengthBudget();
}

// In undated sections the pickers are ignored; otherwise their values are written into the edits
// as text.
void EditorPage::OnPickerChanged() {
    if (!IsDatedSection(Selector())) {
        return;
    }
    m_fieldsEdited = true;
    m_modified = true;
    PickersToFields();
}

void EditorPage::OnFieldChoiceChanged() {
    // A pending new record is committed first, so its line holds its text before the list is
    // rebuilt on another field.
    if (m_newRecordPending) {
        CommitFields();
        RefillRecordList();
        TakeUndoSnapshot();
    }
    const int selected = Controls().SelectedFieldChoice();
    // A choice of -1, or of the field already shown, leaves the list as it is.
    if (selected >= 0 && selected != m_displayField) {
        m_displayField = selected;
        RefillRecordList();
    }
}

void EditorPage::OnRecordSelected() {
    int chosen = Controls().SelectedRecordLine();
    if (m_fieldsEdited || m_newRecordPending) {
        const std::size_t countBefore = g_records.Count();
        const int shown = m_currentRecord;
        CommitFields();
        // The commit may have deleted the record on show (all its fields empty); the line the
        // user chose then sits one higher.
        if (g_records.Count() < countBefore && shown >= 0 && shown < chosen) {
            --chosen;
        }
        chosen = std::min(chosen, Controls().RecordLineCount() - 1);
        m_currentRecord = chosen;
        RefillRecordList();
    } else {
        m_currentRecord = chosen;
    }
    // The fields are shown first, the undo snapshot is then taken from g_records, and the limits
    // are then set from the texts just shown.
    ShowCurrentRecord();
    TakeUndoSnapshot();
    ApplyLengthBudget();
}

void EditorPage::CommitFields() {
    bool allEmpty = true;
    for (int field = 0; field < m_fieldCount; ++field) {
        allEmpty = allEmpty && Controls().EditText(EditOf(field)).empty();
    }
    // When every field is empty, the record on show is removed rather than stored.
    if (allEmpty) {
        OnDelete();
        return;
    }
    const int selector = Selector();
    // In the schedule, field 4 (the reminder picker's field) is overwritten with field 1 (the
    // start) before the fields are read, so the stored reminder equals the start time.
    if (SectionOf(selector) == Section::schedule) {
        Controls().SetEditText(EditOf(4), Controls().EditText(EditOf(1)));
    }
    // Without a valid record on show nothing is stored, and m_fieldsEdited and m_newRecordPending
    // stay set.
    if (m_currentRecord < 0 || static_cast<std::size_t>(m_currentRecord) >= g_records.Count()) {
        return;
    }
    std::vector<std::string> fields;
    for (int field = 0; field < m_fieldCount; ++field) {
        fields.push_back(Controls().EditText(EditOf(field)));
    }
    if (SectionOf(selector) == Section::anniversaries) {
        fields[0] = NormalisedAnniversary(fields[0]);
    }
    // The new FieldList gets the edit texts and replaces the fields of the record at
    // m_currentRecord; the edit flags are cleared only after that store.
    FieldList record{std::string(), std::string()};
    record.SetFields(std::move(fields));
    g_records.ReplaceFields(static_cast<std::size_t>(m_currentRecord), record);
    m_fieldsEdited = false;
    m_newRecordPending = false;
}

std::string EditorPage::NormalisedAnniversary(const std::string& text) const {
    // Bytes that were no date when read stay as they were, so the device gets them back.
    if (text.starts_with(kInvalidDateTimeText)) {
        return text;
    }
    const DateLocale locale = UserDateLocale();
    // Parsing starts from now, and if the result is still invalid, now is used. Any text that does
    // not parse therefore yields today's month and day.
    DateTimeValue value = LocalNow();
    ParseDateTime(text, value, locale);
    if (!value.IsValid()) {
        value = LocalNow();
    }
    // Only month and day are kept, and the year becomes the current one. With a current year of
    // 2023, the loop rejects 2023 and stops at 2024.
    int year = CurrentYear();
    // 29 February takes the next leap year, so the day is not lost.
    while (value.Month() == 2 && value.Day() == 29 && !IsLeapYear(year)) {
        ++year;
    }
    return FormatDateTime(DateTimeValue::FromDate(year, value.Month(), value.Day()), DT_KIND_DATE,
                          locale);
}

// Copies at most m_fieldCount fields of the stored record, not of the edits, so undo returns to
// what g_records held. With no valid record the old snapshot stays. A record with fewer fields
// gives a shorter snapshot, which OnUndo pads with empty texts.
void EditorPage::TakeUndoSnapshot() {
    if (m_currentRecord < 0 || static_cast<std::size_t>(m_currentRecord) >= g_records.Count()) {
        return;
    }
    const std::vector<std::string>& fields =
        g_records.Records()[static_cast<std::size_t>(m_currentRecord)].Fields();
    const auto count = std::min(fields.size(), static_cast<std::size_t>(m_fieldCount));
    m_undoSnapshot.assign(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(count));
}

// The length is the size of the string the edit returns.
int EditorPage::TextLength(int field) const {
    return static_cast<int>(Controls().EditText(EditOf(field)).size());
}

void EditorPage::ApplyLengthBudget() {
    const int n = m_fieldCount;
    int total = 0;
    for (int field = 0; field < n; ++field) {
        total += TextLength(field);
    }
    // The fields lock once their total reaches 250 - n: with 4 fields, at 246. While locked, empty
    // fields become read-only and every limit equals the field's current length, so no field can
    // grow. Otherwise each field may grow by what the section budget leaves: with a budget of 200
    // and a total of 150, a field of 30 gets a limit of 80.
    m_limitsLocked = total >= kRecordTextLimit - n;
    const int budget = SectionBySelector(Selector()).budget;
    for (int field = 0; field < n; ++field) {
        const int length = TextLength(field);
        const int edit = EditOf(field);
        if (m_limitsLocked) {
            Controls().SetEditReadOnly(edit, length == 0);
            Controls().SetEditLimit(edit, length);
        } else {
            Controls().SetEditReadOnly(edit, false);
            Controls().SetEditLimit(edit, length + (budget - total));
        }
    }
}

void EditorPage::ShowCurrentRecord() {
    const bool dated = IsDatedSection(Selector());
    // With no valid record, the edits are cleared and disabled, and in dated sections the pickers
    // are disabled and set to now, since PickersFromRecord passes an empty list.
    if (m_currentRecord < 0 || static_cast<std::size_t>(m_currentRecord) >= g_records.Count()) {
        for (int field = 0; field < m_fieldCount; ++field) {
            Controls().SetEditText(EditOf(field), "");
            Controls().SetEnabled(EditOf(field), false);
        }
        if (dated) {
            for (const int picker : id::kPickers) {
                Controls().SetEnabled(picker, false);
            }
            PickersFromRecord();
        }
        return;
    }
    const FieldList& record = g_records.Records()[static_cast<std::size_t>(m_currentRecord)];
    for (int field = 0; field < m_fieldCount; ++field) {
        // Read-only sections show the record with its fields disabled.
        Controls().SetEnabled(EditOf(field), !m_readOnly);
        // A field the record lacks shows empty.
        const std::string* text = record.Field(static_cast<std::size_t>(field));
        Controls().SetEditText(EditOf(field), text != nullptr ? *text : std::string());
    }
    if (dated) {
        PickersFromRecord();
        EnablePickers(!m_readOnly);
    }
}

// Only the date picker is switched here, plus the start and end pickers in the schedule; the
// reminder picker is left as it is.
void EditorPage::EnablePickers(bool enabled) {
    Controls().SetEnabled(id::kDatePicker, enabled);
    if (SectionOf(Selector()) == Section::schedule) {
        Controls().SetEnabled(id::kStartPicker, enabled);
        Controls().SetEnabled(id::kEndPicker, enabled);
    }
}

void EditorPage::PickersFromRecord() {
    // kNoRecord is static, so both arms of the conditional give a reference to a vector that
    // outlives the call.
    static const std::vector<std::string> kNoRecord;
    const bool hasRecord =
        m_currentRecord >= 0 && static_cast<std::size_t>(m_currentRecord) < g_records.Count();
    PickersFromFields(hasRecord
                          ? g_records.Records()[static_cast<std::size_t>(m_currentRecord)].Fields()
                          : kNoRecord);
}

void EditorPage::PickersFromFields(const std::vector<std::string>& fields) {
    // An empty list sets every picker, the reminder included, to the current local time.
    if (fields.empty()) {
        const DateTimeValue now = LocalNow();
        for (const int picker : id::kPickers) {
            Controls().SetPickerValue(picker, now);
        }
        return;
    }
    // One working value serves every field: a field that does not parse shows the one before.
    const DateLocale locale = UserDateLocale();
    // working starts default-constructed, so if field 0 does not parse, the date picker gets that
    // default.
    DateTimeValue working;
    ParseDateTime(fields[0], working, locale);
    Controls().SetPickerValue(id::kDatePicker, working);
    if (SectionOf(Selector()) != Section::schedule) {
        return;
    }
    constexpr std::pair<std::size_t, int> kTimes[] = {
        {1, id::kStartPicker}, {2, id::kEndPicker}, {4, id::kReminderPicker}};
    for (const auto& [field, picker] : kTimes) {
        // Stops at the first field the record lacks: with 3 fields, the start and end pickers are
        // set and the reminder picker keeps its old value.
        if (field >= fields.size()) {
            return;
        }
        ParseDateTime(fields[field], working, locale);
        Controls().SetPickerValue(picker, working);
    }
}

// A field the record lacks counts as empty, so the result agrees with what ShowCurrentRecord
// displays. With no valid record, the edits count as matching.
bool EditorPage::EditsMatchRecord() const {
    if (m_currentRecord < 0 || static_cast<std::size_t>(m_currentRecord) >= g_records.Count()) {
        return true;
    }
    const FieldList& record = g_records.Records()[static_cast<std::size_t>(m_currentRecord)];
    for (int field = 0; field < m_fieldCount; ++field) {
        const std::string* text = record.Field(static_cast<std::size_t>(field));
        if (Controls().EditText(EditOf(field)) != (text != nullptr ? *text : std::string())) {
            return false;
        }
    }
    return true;
}

void EditorPage::PickersToFields() {
    const DateLocale locale = UserDateLocale();
    // Field 0 gets only the date part and fields 1, 2 and 4 only the time of day, each formatted
    // in the user's locale.
    const DateTimeValue date = Controls().PickerValue(id::kDatePicker);
    Controls().SetEditText(
        EditOf(0), FormatDateTime(DateTimeValue::FromDate(date.Year(), date.Month(), date.Day()),
                                  DT_KIND_DATE, locale));
    if (SectionOf(Selector()) != Section::schedule) {
        return;
    }
    constexpr std::pair<int, int> kTimes[] = {
        {1, id::kStartPicker}, {2, id::kEndPicker}, {4, id::kReminderPicker}};
    for (const auto& [field, picker] : kTimes) {
        Controls().SetEditText(
            EditOf(field),
            FormatDateTime(TimeOfDay(Controls().PickerValue(picker)), DT_KIND_TIME, locale));
    }
}

void EditorPage::LayOutFields() {
    EditorControls& controls = Controls();
    const int selector = Selector();
    const FieldArrangement layout = m_layout.Fields(selector);
    for (const int picker : id::kPickers) {
        controls.SetVisible(picker, false);
    }
    controls.Move(id::kFieldGroup, layout.group);
    controls.SetVisible(id::kFieldGroup, true);
    for (int field = 0; field < static_cast<int>(id::kLabels.size()); ++field) {
        const FieldPlacement& place = layout.fields[static_cast<std::size_t>(field)];
        // A field shows only when it lies within the section's field count and its placement is
        // marked shown.
        const bool shown = field < m_fieldCount && place.shown;
        const int label = id::kLabels[static_cast<std::size_t>(field)];
        controls.SetVisible(label, shown);
        // The edit is visible only when the placement uses the edit itself as the value control;
        // otherwise another control, such as a picker, is moved into the value slot below.
        controls.SetVisible(EditOf(field), shown && place.valueId == EditOf(field));
        if (shown) {
            controls.Move(label, place.label);
            controls.Move(place.valueId, place.value);
        }
    }
    if (IsDatedSection(selector)) {
        PickersFromRecord();
        for (const int picker : layout.pickers) {
            controls.SetVisible(picker, true);
        }
    }
    const bool hasRecord = m_currentRecord >= 0;
    // The loop body runs only for read-only sections; m_readOnly is part of the loop condition.
    for (int field = 0; field < m_fieldCount && m_readOnly; ++field) {
        controls.SetEnabled(EditOf(field), false);
    }
    // With no record on show the pickers stay disabled: there is nothing to change.
    if (IsDatedSection(selector)) {
        EnablePickers(!m_readOnly && hasRecord);
    }
    ApplyLengthBudget();
}

// Moves every control to the chosen view's placement. The section view also hides all labels,
// edits and pickers, while the record view leaves them to LayOutFields.
void EditorPage::ArrangeView(bool recordView) {
    EditorControls& controls = Controls();
    for (const ControlPlacement& place :
         recordView ? m_layout.RecordView() : m_layout.SectionView()) {
        controls.Move(place.id, place.rect);
    }
    controls.SetVisible(id::kSectionGroup, !recordView);
    controls.SetVisible(id::kLoad, !recordView);
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        controls.SetVisible(SectionBySelector(selector).editorRadio, !recordView);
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

void EditorPage::Slide(bool toRecordView) {
    // The page is shifted by each offset in turn, negated when going back: offsets 40 and 80 give
    // 40 and 80 forward, and -40 and -80 back. Only then is the target view arranged and the
    // offset reset to 0.
    const int direction = toRecordView ? 1 : -1;
    for (const int offset : m_layout.SlideOffsets()) {
        Controls().ShowPageOffset(direction * offset);
    }
    ArrangeView(toRecordView);
    Controls().ShowPageOffset(0);
}

void EditorPage::FocusFirstTextField() {
    // In the schedule, fields 0, 1, 2 and 4 are written from the pickers, so field 3 is the first
    // one typed. Anniversaries hold a date in field 0.
    switch (SectionOf(Selector())) {
    case Section::anniversaries:
    case Section::deposits:
    case Section::withdrawals:
    case Section::transfers:
        Controls().SetFocus(EditOf(1));
        break;
    case Section::schedule:
        Controls().SetFocus(EditOf(3));
        break;
    default:
        Controls().SetFocus(EditOf(0));
        break;
    }
}

} // namespace q415v
