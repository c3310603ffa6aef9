#include "pages/editor_page.h"

#include "data/sections.h"
#include "keyboard/picture_keys.h"
#include "pages/accelerator_table.h"
#include "pages/settings_page.h"
#include "platform/message.h"
#include "texts/section_names.h"
#include "texts/text_keys.h"
#include "texts/ui_texts.h"

namespace q415v {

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
    void SetTabOrder(const std::vector<int>&) override {}
    ControlRect Rect(int) const override { return {}; }
    void Move(int, const ControlRect&) override {}
    std::string EditText(int) const override { return {}; }
    void SetEditText(int, const std::string&) override {}
    void SetEditLimit(int, int) override {}
    void SetEditReadOnly(int, bool) override {}
    void SetEditMenuTexts(const EditMenuTexts&) override {}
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

// Stands in for the main window while none is attached: nothing is shown, ShowMessage answers 2 to
// every message, and the keyboard side is left alone.
class DetachedHost : public EditorHost {
public:
    int ShowMessage(MessageKind, const std::string&, const std::string&,
                    const std::string&) override {
        return 2;
    }
    void SetKeyboardSide(KeyboardSide) override {}
    void SendSwitchSide() override {}
};

// Shared fallbacks that Controls(), Host() and OnFieldFocus return when the page holds no pointer;
// they keep no state, so one instance serves every page.
DetachedControls g_detachedControls;
DetachedHost g_detachedHost;
NoKeyboardPicture g_noPicture;

// Tooltip texts of the tools 1 to 4 (buttons 0 to 3); tool 5 follows the view.
constexpr const char* kToolTextKeys[] = {text_key::kSaveTool, text_key::kInsertTool,
                                         text_key::kDeleteTool, text_key::kUndoTool};
// The toggle's tooltip is set apart from kToolTextKeys because its text depends on
// m_selectionView.
constexpr int kToggleTool = 5;
// Image sets that SetButtonImage gets for the toggle button in the section view and in the record
// view.
constexpr int kSectionViewIcons = 0;
constexpr int kRecordViewIcons = 1;

// The commands by accelerator id: the button (and flag) and the message each sends.
struct EditorCommand {
    unsigned accelerator;
    int button;
    unsigned message;
};

// OnAccelerator searches this table in order, and the first entry whose accelerator matches
// decides; each button should appear once so its flag gates exactly one message.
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

// Every method reaches the window through here, so none needs its own null check.
EditorControls& EditorPage::Controls() const {
    return m_controls != nullptr ? *m_controls : g_detachedControls;
}

EditorHost& EditorPage::Host() const {
    return m_host != nullptr ? *m_host : g_detachedHost;
}

// Unchosen is the language the texts are looked up in when no settings were given.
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
    // Only the radio buttons are set here; CheckSectionRadio calls SetChecked and nothing else, so
    // the current section itself is untouched.
    CheckSectionRadio(kFirstSelector);
    EditorControls& controls = Controls();
    // EnablePickers never turns the reminder picker on, so it stays disabled from here; in the
    // schedule, CommitFields copies field 1 into field 4, the field this picker shows.
    controls.SetEnabled(id::kReminderPicker, false);
    // The rectangles are read before anything is hidden or moved, so m_layout keeps the dialog's
    // designed positions; every later view and field arrangement is taken from m_layout.
    m_layout = EditorLayout({controls.Rect(id::kSectionGroup), controls.Rect(id::kListGroup),
                             controls.Rect(id::kFieldGroup), controls.Rect(id::kFieldChoice),
                             controls.Rect(id::kRecordList), controls.Rect(id::kButtonBar)});
    // kLabels and kEdits are indexed together here, so the two must have the same size.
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
    // Shows the placeholder and hides the list; the field choice stays disabled while the
    // placeholder shows.
    ShowListPlaceholder(true);
    // The texts come last because the toggle tooltip reads m_selectionView, which is set above.
    RefreshTexts();
}

// Rewrites every caption in the current language, including m_newRecordText, the line OnInsert
// appends to the list for a new record.
void EditorPage::RefreshTexts() {
    EditorControls& controls = Controls();
    controls.SetText(id::kLoad, UiText(text_key::kLoadSection));
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        controls.SetText(editor_id::SectionRadio(selector), SectionName(selector, Language()));
    }
    // Tool numbers start at 1 and the key table at 0: tool 3, for example, reads kToolTextKeys[2],
    // the delete tooltip.
    for (int tool = 1; tool <= 4; ++tool) {
        controls.SetToolText(tool, UiText(kToolTextKeys[tool - 1]));
    }
    controls.SetToolText(kToggleTool, UiText(m_selectionView ? text_key::kShowRecordTool
                                                             : text_key::kBackToListTool));
    controls.SetText(id::kSectionGroup, UiText(text_key::kEditorSectionGroup));
    controls.SetText(id::kFieldChoice, UiText(text_key::kListField));
    controls.SetText(id::kRecordList, UiText(text_key::kRecordsGroup));
    m_newRecordText = UiText(text_key::kNewRecordLine);
    controls.SetEditMenuTexts(EditMenuTextsIn(Language()));
}

// button must lie in 0 to kEditorButtonCount - 1, because it indexes m_commandEnabled without a
// check.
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

// A known command counts as handled even while its button is disabled, so the key is consumed and
// not passed on. For example, Undo with kUndoButton off returns true and does nothing.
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

// Runs the handler whatever the command flags say, because only OnAccelerator checks them. The
// result of OnSave is dropped here.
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

// When checked lies in range, exactly one radio ends up checked; otherwise every radio is cleared.
void EditorPage::CheckSectionRadio(int checked) {
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        Controls().SetChecked(editor_id::SectionRadio(selector), selector == checked);
    }
}

void EditorPage::OnToggleView() {
    // Going to the record view, the slide runs first and the fields are then placed for the
    // section. An unmodified page reloads the record from g_records; with changes pending, the
    // edits keep what they hold.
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
        // The list is refilled after the commit, so the record's line shows the committed text
        // before the view slides back.
        RefillRecordList();
        Slide(false);
        Controls().SetButtonImage(kToggleButton, kSectionViewIcons);
    }
    // The flag flips only after both branches have tested its old value; the tooltip below reads
    // the new one.
    m_selectionView = !m_selectionView;
    Controls().SetToolText(kToggleTool, UiText(m_selectionView ? text_key::kShowRecordTool
                                                               : text_key::kBackToListTool));
    // The control that had the focus may be hidden now, and the focus would leave the page
    // with the page's keys; the list stands in both views.
    Controls().SetFocus(id::kRecordList);
}

void EditorPage::LeaveEditor() {
    // Unlike OnToggleView, there is no commit and no slide: ArrangeView switches the controls at
    // once and the changes flag is cleared outright.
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
    // In the German dictionary, field 0 gives true == true, so latin, and field 1 gives true ==
    // false, so cyrillic. The Russian dictionary reverses both: field 0 is cyrillic and field 1 is
    // latin.
    const bool latinWanted = (section == Section::germanDictionary) == (field == 0);
    const KeyboardSide wanted = latinWanted ? KeyboardSide::latin : KeyboardSide::cyrillic;
    (m_picture != nullptr ? *m_picture : g_noPicture).SelectLayout(PictureLayoutOf(wanted));
    // The switch flips the side: start from the side that is not wanted.
    Host().SetKeyboardSide(OtherSide(wanted));
    Host().SendSwitchSide();
}

} // namespace q415v
