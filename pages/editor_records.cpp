// The editor page's record navigation, commit and undo: the record list and the record chosen
// in it, the record on show in the fields and pickers, insert and delete, the commit that ties
// the fields to g_records, and undo.

#include "data/device_dates.h"
#include "data/record_store.h"
#include "data/section_file.h"
#include "data/sections.h"
#include "pages/editor_page.h"
#include "pages/local_now.h"
#include "platform/date_locale.h"
#include "texts/text_keys.h"

#include <algorithm>

namespace q415v {
namespace {

namespace id = editor_id;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The time of day of a value on the zero date.
DateTimeValue TimeOfDay(const DateTimeValue& value) {
    return DateTimeValue::FromTime(value.Hour(), value.Minute(), value.Second());
}

} // namespace

void EditorPage::RefillRecordList() {
    Controls().RefillRecordList(m_displayField);
    Controls().SelectRecordLine(m_currentRecord);
}

void EditorPage::OnFieldChanged(int /*field*/) {
    m_fieldsEdited = true;
    m_modified = true;
    if (!m_readOnly) {
        SetCommandEnabled(kUndoButton, true);
    }
    ApplyLengthBudget();
}

void EditorPage::OnPickerChanged() {
    if (!IsDatedSection(Selector())) {
        return;
    }
    m_fieldsEdited = true;
    m_modified = true;
    PickersToFields();
}

void EditorPage::OnFieldChoiceChanged() {
    if (m_newRecordPending) {
        CommitFields();
        RefillRecordList();
        TakeUndoSnapshot();
    }
    const int selected = Controls().SelectedFieldChoice();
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
    ShowCurrentRecord();
    TakeUndoSnapshot();
    ApplyLengthBudget();
}

void EditorPage::CommitFields() {
    bool allEmpty = true;
    for (int field = 0; field < m_fieldCount; ++field) {
        allEmpty = allEmpty && Controls().EditText(id::EditOf(field)).empty();
    }
    if (allEmpty) {
        OnDelete();
        return;
    }
    const int selector = Selector();
    if (SectionOf(selector) == Section::schedule) {
        Controls().SetEditText(id::EditOf(4), Controls().EditText(id::EditOf(1)));
    }
    if (m_currentRecord < 0 || static_cast<std::size_t>(m_currentRecord) >= g_records.Count()) {
        return;
    }
    std::vector<std::string> fields;
    for (int field = 0; field < m_fieldCount; ++field) {
        fields.push_back(Controls().EditText(id::EditOf(field)));
    }
    if (SectionOf(selector) == Section::anniversaries) {
        fields[0] = NormalisedAnniversary(fields[0]);
    }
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
    DateTimeValue value = LocalNow();
    ParseDateTime(text, value, locale);
    if (!value.IsValid()) {
        value = LocalNow();
    }
    int year = CurrentYear();
    // 29 February takes the next leap year, so the day is not lost.
    while (value.Month() == 2 && value.Day() == 29 && !IsLeapYear(year)) {
        ++year;
    }
    return FormatDateTime(DateTimeValue::FromDate(year, value.Month(), value.Day()), DT_KIND_DATE,
                          locale);
}

void EditorPage::TakeUndoSnapshot() {
    if (m_currentRecord < 0 || static_cast<std::size_t>(m_currentRecord) >= g_records.Count()) {
        return;
    }
    const std::vector<std::string> fields =
        g_records.Records()[static_cast<std::size_t>(m_currentRecord)].Fields();
    const auto count = std::min(fields.size(), static_cast<std::size_t>(m_fieldCount));
    m_undoSnapshot.assign(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(count));
}

void EditorPage::ShowCurrentRecord() {
    const bool dated = IsDatedSection(Selector());
    if (m_currentRecord < 0 || static_cast<std::size_t>(m_currentRecord) >= g_records.Count()) {
        for (int field = 0; field < m_fieldCount; ++field) {
            Controls().SetEditText(id::EditOf(field), "");
            Controls().SetEnabled(id::EditOf(field), false);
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
        Controls().SetEnabled(id::EditOf(field), !m_readOnly);
        // A field the record lacks shows empty.
        Controls().SetEditText(id::EditOf(field),
                               std::string(record.Field(static_cast<std::size_t>(field))));
    }
    if (dated) {
        PickersFromRecord();
        EnablePickers(!m_readOnly);
    }
}

void EditorPage::EnablePickers(bool enabled) {
    Controls().SetEnabled(id::kDatePicker, enabled);
    if (SectionOf(Selector()) == Section::schedule) {
        Controls().SetEnabled(id::kStartPicker, enabled);
        Controls().SetEnabled(id::kEndPicker, enabled);
    }
}

void EditorPage::PickersFromRecord() {
    static const std::vector<std::string> kNoRecord;
    const bool hasRecord =
        m_currentRecord >= 0 && static_cast<std::size_t>(m_currentRecord) < g_records.Count();
    PickersFromFields(hasRecord
                          ? g_records.Records()[static_cast<std::size_t>(m_currentRecord)].Fields()
                          : kNoRecord);
}

void EditorPage::PickersFromFields(const std::vector<std::string>& fields) {
    if (fields.empty()) {
        const DateTimeValue now = LocalNow();
        for (const int picker : id::kPickers) {
            Controls().SetPickerValue(picker, now);
        }
        return;
    }
    // One working value serves every field: a field that does not parse shows the one before.
    const DateLocale locale = UserDateLocale();
    DateTimeValue working;
    ParseDateTime(fields[0], working, locale);
    Controls().SetPickerValue(id::kDatePicker, working);
    if (SectionOf(Selector()) != Section::schedule) {
        return;
    }
    constexpr std::pair<std::size_t, int> kTimes[] = {
        {1, id::kStartPicker}, {2, id::kEndPicker}, {4, id::kReminderPicker}};
    for (const auto& [field, picker] : kTimes) {
        if (field >= fields.size()) {
            return;
        }
        ParseDateTime(fields[field], working, locale);
        Controls().SetPickerValue(picker, working);
    }
}

bool EditorPage::EditsMatchRecord() const {
    if (m_currentRecord < 0 || static_cast<std::size_t>(m_currentRecord) >= g_records.Count()) {
        return true;
    }
    const FieldList& record = g_records.Records()[static_cast<std::size_t>(m_currentRecord)];
    for (int field = 0; field < m_fieldCount; ++field) {
        if (Controls().EditText(id::EditOf(field)) !=
            record.Field(static_cast<std::size_t>(field))) {
            return false;
        }
    }
    return true;
}

void EditorPage::PickersToFields() {
    const DateLocale locale = UserDateLocale();
    const DateTimeValue date = Controls().PickerValue(id::kDatePicker);
    Controls().SetEditText(id::EditOf(0), FormatDateTime(DateTimeValue::FromDate(
                                                             date.Year(), date.Month(), date.Day()),
                                                         DT_KIND_DATE, locale));
    if (SectionOf(Selector()) != Section::schedule) {
        return;
    }
    constexpr std::pair<int, int> kTimes[] = {
        {1, id::kStartPicker}, {2, id::kEndPicker}, {4, id::kReminderPicker}};
    for (const auto& [field, picker] : kTimes) {
        Controls().SetEditText(
            id::EditOf(field),
            FormatDateTime(TimeOfDay(Controls().PickerValue(picker)), DT_KIND_TIME, locale));
    }
}

void EditorPage::OnInsert() {
    if (m_selectionView) {
        OnToggleView();
    }
    if (m_fieldsEdited || m_newRecordPending) {
        CommitFields();
        RefillRecordList();
    }
    if (g_records.Count() >= kMaxRecordCount) {
        Host().ShowMessage(MessageKind::stop, UiText(text_key::kOk), "",
                           UiText(text_key::kSectionFull));
        return;
    }
    Controls().AppendRecordLine(m_newRecordText);
    m_currentRecord = Controls().RecordLineCount() - 1;
    for (int field = 0; field < m_fieldCount; ++field) {
        const int edit = id::kEdits[static_cast<std::size_t>(field)];
        Controls().SetEditReadOnly(edit, false);
        Controls().SetEnabled(edit, true);
        Controls().SetEditText(edit, "");
    }
    if (IsDatedSection(Selector())) {
        EnablePickers(true);
    }
    g_records.Append(FieldList(std::string(), std::string()));
    // Undo belongs to the record on show, also once the new one is committed.
    TakeUndoSnapshot();
    Controls().SelectRecordLine(m_currentRecord);
    m_newRecordPending = true;
    if (IsDatedSection(Selector())) {
        PickersFromRecord();
        PickersToFields();
    }
    SetCommandEnabled(kUndoButton, !m_readOnly);
    // The new record starts with the section's whole budget, not the last record's rest.
    ApplyLengthBudget();
    FocusFirstTextField();
    Controls().Redraw();
}

void EditorPage::OnDelete() {
    if (Controls().RecordLineCount() == 0 || m_currentRecord < 0 ||
        static_cast<std::size_t>(m_currentRecord) >= g_records.Count()) {
        return;
    }
    m_modified = true;
    g_records.RemoveAt(static_cast<std::size_t>(m_currentRecord));
    Controls().RemoveRecordLine(m_currentRecord);
    if (static_cast<std::size_t>(m_currentRecord) >= g_records.Count()) {
        m_currentRecord = static_cast<int>(g_records.Count()) - 1;
    }
    // The edits belonged to the record that is gone.
    m_fieldsEdited = false;
    RefillRecordList();
    ShowCurrentRecord();
    TakeUndoSnapshot();
    ApplyLengthBudget();
    SetCommandEnabled(kUndoButton, false);
    m_newRecordPending = false;
    // With no record left the fields are disabled, and the focus would leave the page with
    // the page's keys.
    if (m_currentRecord < 0) {
        Controls().SetFocus(id::kRecordList);
    }
}

void EditorPage::OnUndo() {
    if (m_newRecordPending) {
        OnDelete();
        return;
    }
    for (int field = 0; field < m_fieldCount; ++field) {
        const auto index = static_cast<std::size_t>(field);
        Controls().SetEditText(id::kEdits[index],
                               index < m_undoSnapshot.size() ? m_undoSnapshot[index] : "");
    }
    // Once the view went to the list and back, the changes are already stored: the undone
    // texts are then a change of their own, or the undo would be lost.
    if (!EditsMatchRecord()) {
        m_fieldsEdited = true;
    }
    // The pickers show what the fields now hold, so what is seen is what gets saved.
    if (IsDatedSection(Selector()) && m_currentRecord >= 0) {
        PickersFromFields(m_undoSnapshot);
    }
    ApplyLengthBudget();
    if (!m_readOnly) {
        SetCommandEnabled(kUndoButton, false);
    }
    FocusFirstTextField();
}

} // namespace q415v
