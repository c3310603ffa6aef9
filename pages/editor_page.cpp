#include "pages/editor_page.h"

#include "data/damaged_original.h"
#include "data/record_store.h"
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "keyboard/picture_keys.h"
#include "pages/accelerator_table.h"
#include "pages/editor_message.h"
#include "pages/settings_page.h"
#include "platform/message.h"
#include "texts/section_names.h"
#include "texts/text_keys.h"
#include "texts/ui_texts.h"

#include <cerrno>

namespace q415v {

EditorPage g_editorPage;

namespace {

namespace id = editor_id;

// Stands in for the window while the page has none: nothing shows, every question is declined.
class DetachedControls : public EditorControls {
public:
    void SetText(int, const std::string&) override {}
    void SetChecked(int, bool) override {}
    bool IsChecked(int) const override { return false; }
    void SetEnabled(int, bool) override {}
    void SetVisible(int, bool) override {}
    void SetFocus(int) override {}
    ControlRect Rect(int) const override { return {}; }
    void Move(int, const ControlRect&) override {}
    std::string EditText(int) const override { return {}; }
    void SetEditText(int, const std::string&) override {}
    void SetEditLimit(int, int) override {}
    void SetEditReadOnly(int, bool) override {}
    DateTimeValue PickerValue(int) const override { return {}; }
    void SetPickerValue(int, const DateTimeValue&) override {}
    void ClearFieldChoice() override {}
    void AddFieldChoice(const std::string&) override {}
    int FieldChoiceCount() const override { return 0; }
    int SelectedFieldChoice() const override { return -1; }
    void SelectFieldChoice(int) override {}
    void RefillRecordList(int) override {}
    void ClearRecordList() override {}
    void AppendRecordLine(const std::string&) override {}
    void RemoveRecordLine(int) override {}
    int RecordLineCount() const override { return 0; }
    int SelectedRecordLine() const override { return -1; }
    void SelectRecordLine(int) override {}
    void SetButtonDisabled(int, bool) override {}
    void SetButtonImage(int, int) override {}
    void SetToolText(int, const std::string&) override {}
    void ShowPageOffset(int) override {}
    void Redraw() override {}
};

class DetachedHost : public EditorHost {
public:
    int ShowMessage(MessageKind, const std::string&, const std::string&,
                    const std::string&) override {
        return 2;
    }
    void SetKeyboardSide(KeyboardSide) override {}
    void SendSwitchSide() override {}
};

DetachedControls g_detachedControls;
DetachedHost g_detachedHost;
NoKeyboardPicture g_noPicture;

constexpr int kFirstButton = 1;

// Tooltip texts of the tools 1 to 4 (buttons 0 to 3); tool 5 follows the view.
constexpr const char* kToolTextKeys[] = {text_key::kSaveTool, text_key::kInsertTool,
                                         text_key::kDeleteTool, text_key::kUndoTool};
constexpr int kToggleTool = 5;
constexpr int kSectionViewIcons = 0;
constexpr int kRecordViewIcons = 1;

// The commands by accelerator id: the button (and flag) and the message each sends.
struct EditorCommand {
    unsigned accelerator;
    int button;
    unsigned message;
};

constexpr EditorCommand kCommands[] = {
    {kCmdEditorSave, kSaveButton, UM_EDITOR_SAVE},
    {kCmdEditorInsert, kInsertButton, UM_EDITOR_INSERT},
    {kCmdEditorDelete, kDeleteButton, UM_EDITOR_DELETE},
    {kCmdEditorUndo, kUndoButton, UM_EDITOR_UNDO},
    {kCmdEditorToggleView, kToggleButton, UM_EDITOR_TOGGLE_VIEW},
};

} // namespace

void EditorPage::Attach(EditorControls* controls, EditorHost* host) {
    m_controls = controls;
    m_host = host;
}

void EditorPage::SetKeyboardPicture(KeyboardPictureLayout* picture) {
    m_picture = picture;
}

EditorControls& EditorPage::Controls() const {
    return m_controls != nullptr ? *m_controls : g_detachedControls;
}

EditorHost& EditorPage::Host() const {
    return m_host != nullptr ? *m_host : g_detachedHost;
}

InterfaceLanguage EditorPage::Language() const {
    return m_settings != nullptr ? m_settings->Language() : InterfaceLanguage::unchosen;
}

std::string EditorPage::UiText(const std::string& key) const {
    return q415v::UiText(Language(), key);
}

int EditorPage::Selector() const {
    return CurrentSectionSelector();
}

void EditorPage::OnInitDialog() {
    SetCurrentSectionSelector(kFirstSelector);
    CheckSectionRadio(kFirstSelector);
    EditorControls& controls = Controls();
    controls.SetEnabled(id::kReminderPicker, false);
    m_layout = EditorLayout({controls.Rect(id::kSectionGroup), controls.Rect(id::kListGroup),
                             controls.Rect(id::kFieldGroup), controls.Rect(id::kFieldChoice),
                             controls.Rect(id::kRecordList), controls.Rect(id::kButtonBar)});
    for (std::size_t i = 0; i < id::kLabels.size(); ++i) {
        controls.SetVisible(id::kLabels[i], false);
        controls.SetVisible(id::kEdits[i], false);
    }
    for (const int picker : id::kPickers) {
        controls.SetVisible(picker, false);
    }
    controls.SetVisible(id::kFieldGroup, false);
    m_modified = false;
    m_selectionView = true;
    controls.SetButtonImage(kToggleButton, kSectionViewIcons);
    DisableCommands();
    ShowListPlaceholder(true);
    RefreshTexts();
}

void EditorPage::RefreshTexts() {
    EditorControls& controls = Controls();
    controls.SetText(id::kLoad, UiText(text_key::kLoadSection));
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        controls.SetText(SectionBySelector(selector).editorRadio,
                         SectionName(selector, Language()));
    }
    for (int tool = 1; tool <= 4; ++tool) {
        controls.SetToolText(tool, UiText(kToolTextKeys[tool - 1]));
    }
    controls.SetToolText(kToggleTool, UiText(m_selectionView ? text_key::kShowRecordTool
                                                             : text_key::kBackToListTool));
    controls.SetText(id::kSectionGroup, UiText(text_key::kEditorSectionGroup));
    controls.SetText(id::kFieldChoice, UiText(text_key::kListField));
    controls.SetText(id::kRecordList, UiText(text_key::kRecordsGroup));
    m_newRecordText = UiText(text_key::kNewRecordLine);
}

void EditorPage::SetCommandEnabled(int button, bool enabled) {
    m_commandEnabled[static_cast<std::size_t>(button)] = enabled;
    Controls().SetButtonDisabled(button, !enabled);
}

void EditorPage::DisableCommands() {
    for (int button = 0; button < kEditorButtonCount; ++button) {
        SetCommandEnabled(button, false);
    }
}

void EditorPage::ShowListPlaceholder(bool placeholder) {
    Controls().SetVisible(id::kListPlaceholder, placeholder);
    Controls().SetVisible(id::kRecordList, !placeholder);
    Controls().SetEnabled(id::kFieldChoice, !placeholder);
}

bool EditorPage::OnAccelerator(unsigned command) {
    for (const EditorCommand& entry : kCommands) {
        if (entry.accelerator == command) {
            if (m_commandEnabled[static_cast<std::size_t>(entry.button)]) {
                HandleMessage(entry.message);
            }
            return true;
        }
    }
    return false;
}

bool EditorPage::HandleMessage(unsigned message) {
    switch (message) {
    case UM_EDITOR_INSERT:
        OnInsert();
        return true;
    case UM_EDITOR_DELETE:
        OnDelete();
        return true;
    case UM_EDITOR_UNDO:
        OnUndo();
        return true;
    case UM_EDITOR_TOGGLE_VIEW:
        OnToggleView();
        return true;
    case UM_EDITOR_SAVE:
        OnSave();
        return true;
    default:
        return false;
    }
}

void EditorPage::CheckSectionRadio(int checked) {
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        Controls().SetChecked(SectionBySelector(selector).editorRadio, selector == checked);
    }
}

bool EditorPage::AskAboutUnsavedChanges() {
    if (!m_modified) {
        return true;
    }
    if (Host().ShowMessage(MessageKind::question, UiText(text_key::kYes), UiText(text_key::kNo),
                           UiText(text_key::kAskSave)) == kFirstButton) {
        OnSave();
        // A save that failed keeps the changes marked; they must not be dropped after it.
        return !m_modified;
    }
    return true;
}

void EditorPage::OnSectionRadio() {
    ResetToSectionChoice();
}

void EditorPage::ResetToSectionChoice() {
    if (!AskAboutUnsavedChanges()) {
        // The loaded section stays on show, and so does its radio.
        CheckSectionRadio(Selector());
        return;
    }
    Controls().ClearFieldChoice();
    Controls().ClearRecordList();
    DisableCommands();
    ShowListPlaceholder(true);
    m_modified = false;
}

void EditorPage::OnLoad() {
    if (!AskAboutUnsavedChanges()) {
        return;
    }
    m_modified = false;
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        if (Controls().IsChecked(SectionBySelector(selector).editorRadio)) {
            SetCurrentSectionSelector(selector);
        }
    }
    m_fieldCount = static_cast<int>(SectionFieldCount(Selector()));
    if (!LoadFile()) {
        return;
    }
    m_readOnly = IsReadOnlySection(Selector());
    m_currentRecord = g_records.Count() > 0 ? 0 : -1;
    RefreshFieldCaptions();
    Controls().SelectFieldChoice(0);
    m_displayField = 0;
    RefillRecordList();
    ShowCurrentRecord();
    TakeUndoSnapshot();
    ApplyLengthBudget();
    m_fieldsEdited = false;
    m_newRecordPending = false;
    ShowListPlaceholder(false);
    SetCommandEnabled(kSaveButton, !m_readOnly);
    SetCommandEnabled(kInsertButton, !m_readOnly);
    SetCommandEnabled(kDeleteButton, !m_readOnly);
    SetCommandEnabled(kUndoButton, false);
    SetCommandEnabled(kToggleButton, true);
}

bool EditorPage::LoadFile() {
    m_keepOriginalBeforeSave = false;
    switch (LoadSectionFile(Selector())) {
    case LoadResult::loaded:
        return true;
    case LoadResult::damaged:
        ShowDamagedWarning();
        m_keepOriginalBeforeSave = true;
        return true;
    case LoadResult::missing:
    case LoadResult::invalid:
        break;
    }
    if (Host().ShowMessage(MessageKind::information, UiText(text_key::kYes), UiText(text_key::kNo),
                           UiText(text_key::kAskCreateEmpty)) != kFirstButton) {
        return false;
    }
    return CreateEmptyFile() && LoadSectionFile(Selector()) == LoadResult::loaded;
}

bool EditorPage::CreateEmptyFile() {
    // A file that is there but unreadable as a section is kept before the empty one replaces
    // it: it may be the only copy of the user's records.
    const std::string path = SectionFilePath(Selector());
    const bool kept = KeepDamagedOriginal(path);
    if (!kept) {
        ShowFileError(text_key::kOriginalNotKept, path, errno);
        return false;
    }
    const SaveResult created = CreateEmptySectionFile(Selector());
    if (!created) {
        ShowFileError(text_key::kSaveFailed, path, created.error);
        return false;
    }
    return true;
}

void EditorPage::ShowDamagedWarning() {
    const std::string message =
        FillInMessage(UiText(text_key::kDamagedFileRead), {std::to_string(g_records.Count())});
    Host().ShowMessage(MessageKind::information, UiText(text_key::kOk), "", message);
}

void EditorPage::ShowFileError(const std::string& messageKey, const std::string& path, int error) {
    const std::string message =
        FillInMessage(UiText(messageKey), {PathForMessage(path), ErrorReason(error)});
    Host().ShowMessage(MessageKind::stop, UiText(text_key::kOk), "", message);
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

void EditorPage::OnToggleView() {
    if (m_selectionView) {
        Slide(true);
        LayOutFields();
        if (!m_modified) {
            ShowCurrentRecord();
            ApplyLengthBudget();
        }
        Controls().SetButtonImage(kToggleButton, kRecordViewIcons);
    } else {
        // A record that was only looked at is left as it is.
        if (m_fieldsEdited || m_newRecordPending) {
            CommitFields();
        }
        RefillRecordList();
        Slide(false);
        Controls().SetButtonImage(kToggleButton, kSectionViewIcons);
    }
    m_selectionView = !m_selectionView;
    Controls().SetToolText(kToggleTool, UiText(m_selectionView ? text_key::kShowRecordTool
                                                               : text_key::kBackToListTool));
    // The control that had the focus may be hidden now, and the focus would leave the page
    // with the page's keys; the list stands in both views.
    Controls().SetFocus(id::kRecordList);
}

bool EditorPage::OnSave() {
    Controls().SetFocus(id::kRecordList);
    if (m_newRecordPending || m_fieldsEdited) {
        CommitFields();
        RefillRecordList();
    }
    SetCommandEnabled(kSaveButton, false);
    const bool saved = WriteFile();
    SetCommandEnabled(kSaveButton, !m_readOnly);
    if (!saved) {
        // The changes stay in memory and marked, and a leave or close that asked for this
        // save does not go on.
        return false;
    }
    m_modified = false;
    if (!m_readOnly) {
        SetCommandEnabled(kUndoButton, false);
    }
    OnRecordSelected();
    return true;
}

bool EditorPage::WriteFile() {
    const std::string path = SectionFilePath(Selector());
    if (m_keepOriginalBeforeSave) {
        if (!KeepDamagedOriginal(path)) {
            ShowFileError(text_key::kOriginalNotKept, path, errno);
            return false;
        }
        m_keepOriginalBeforeSave = false;
    }
    const SaveResult result = SaveSectionFile(Selector());
    switch (result.status) {
    case SaveStatus::saved:
        return true;
    case SaveStatus::writeFailed:
        ShowFileError(text_key::kSaveFailed, path, result.error);
        break;
    case SaveStatus::tooManyRecords:
        Host().ShowMessage(MessageKind::stop, UiText(text_key::kOk), "",
                           UiText(text_key::kSectionFull));
        break;
    case SaveStatus::badRecord:
        Host().ShowMessage(
            MessageKind::stop, UiText(text_key::kOk), "",
            FillInMessage(UiText(text_key::kRecordTooLong),
                          {PathForMessage(path), std::to_string(result.record + 1)}));
        break;
    }
    return false;
}

void EditorPage::LeaveEditor() {
    if (!m_selectionView) {
        ArrangeView(false);
    }
    m_selectionView = true;
    m_modified = false;
    ResetToSectionChoice();
    Controls().SetButtonImage(kToggleButton, kSectionViewIcons);
    Controls().SetToolText(kToggleTool, UiText(text_key::kShowRecordTool));
}

void EditorPage::OnFieldFocus(int field) {
    const Section section = SectionOf(Selector());
    const bool dictionary =
        section == Section::germanDictionary || section == Section::russianDictionary;
    if (!dictionary || (field != 0 && field != 1)) {
        return;
    }
    const bool latinWanted = (section == Section::germanDictionary) == (field == 0);
    const KeyboardSide wanted = latinWanted ? KeyboardSide::latin : KeyboardSide::cyrillic;
    (m_picture != nullptr ? *m_picture : g_noPicture).SelectLayout(PictureLayoutOf(wanted));
    // The switch flips the side: start from the side that is not wanted.
    Host().SetKeyboardSide(OtherSide(wanted));
    Host().SendSwitchSide();
}

} // namespace q415v
