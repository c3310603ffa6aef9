#pragma once

#include "pages/editor_controls.h"
#include "pages/editor_ids.h"
#include "pages/editor_layout.h"
#include "pages/keyboard_picture_layout.h"
#include "platform/file_stamp.h"
#include "texts/interface_language.h"

#include <array>
#include <string>
#include <vector>

namespace q415v {

class SettingsPage;

// The editor page: loads one section into g_records, lists its records, shows the record on
// show in the fields, and inserts, deletes, undoes, switches between the section view and the
// record view, and saves. It sees its window through EditorControls and the main window
// through EditorHost; tests drive it with stand-ins for both. Its rules are kept by concern:
// the file life cycle, record navigation with commit and undo, and the field arrangement with
// the length budget each have a file of their own.
class EditorPage {
public:
    // The records in memory differ from the section file.
    bool IsModified() const { return m_modified; }
    void ClearModified() { m_modified = false; }
    // The section view is shown (the record view otherwise).
    bool IsSectionView() const { return m_selectionView; }
    int FieldCount() const { return m_fieldCount; }
    // The field the record list shows.
    int DisplayField() const { return m_displayField; }
    // Index in g_records of the record on show; -1 when there is none.
    int CurrentRecord() const { return m_currentRecord; }
    // The loaded section is one of the account book (6 to 9).
    bool IsReadOnly() const { return m_readOnly; }
    // Whether the accelerator of a command's button acts; always as the button's state.
    bool IsCommandEnabled(int button) const {
        return m_commandEnabled[static_cast<std::size_t>(button)];
    }
    // The fields are held at the length limit.
    bool LimitsLocked() const { return m_limitsLocked; }
    // A record was inserted and not yet committed.
    bool HasNewRecordPending() const { return m_newRecordPending; }

    void Attach(EditorControls* controls, EditorHost* host);
    void Detach() { Attach(nullptr, nullptr); }
    // The keyboard picture whose layout the user dictionaries choose; nullptr for none.
    void SetKeyboardPicture(KeyboardPictureLayout* picture);
    // The settings whose language the texts are read in; without them every text reads
    // "error".
    void UseSettings(const SettingsPage* settings) { m_settings = settings; }

    // The page's initialisation, once its controls exist. The current section stays as it is:
    // the controls may come after the exchange page has chosen one.
    void OnInitDialog();
    void RefreshTexts();
    // The captions of the loaded section's fields in the labels and the field choice.
    void RefreshFieldCaptions();
    bool HasFieldChoices() const;

    // Button 1, or Enter on it.
    void OnLoad();
    // A section radio was clicked.
    void OnSectionRadio();
    // Accelerator commands 32771 to 32775: the command runs when its flag is set. False for
    // any other command.
    bool OnAccelerator(unsigned command);
    // UM_EDITOR_*; false for any other message.
    bool HandleMessage(unsigned message);

    void OnInsert();
    void OnDelete();
    void OnUndo();
    void OnToggleView();
    // True when the save was carried out; a failed one keeps the changes marked.
    bool OnSave();
    // The main window leaves the editor tab (after it asked about unsaved changes).
    void LeaveEditor();

    // Notifications of the window.
    void OnFieldChanged(int field);
    void OnFieldFocus(int field);
    void OnPickerChanged();
    void OnFieldChoiceChanged();
    void OnRecordSelected();

    void CommitFields();
    void TakeUndoSnapshot();
    void ApplyLengthBudget();
    void ResetToSectionChoice();

    const EditorLayout& Layout() const { return m_layout; }

private:
    EditorControls& Controls() const;
    EditorHost& Host() const;
    int Selector() const;
    InterfaceLanguage Language() const;
    std::string UiText(const std::string& key) const;

    // Sets a command's button and its accelerator flag together.
    void SetCommandEnabled(int button, bool enabled);
    void DisableCommands();
    void ShowListPlaceholder(bool placeholder);
    void CheckSectionRadio(int selector);

    // File life cycle (editor_file.cpp).
    // Asks "80" when there are unsaved changes and saves the loaded section on the first button.
    // False when that save failed: the changes are still there and must be kept.
    bool AskAboutUnsavedChanges();
    // The section file into g_records; false when nothing was loaded.
    bool LoadFile();
    bool CreateEmptyFile();
    void ShowDamagedWarning();
    bool WriteFile();
    void ShowFileError(const std::string& messageKey, const std::string& path, int error);

    // Record navigation, commit and undo (editor_records.cpp).
    void RefillRecordList();
    void ShowCurrentRecord();
    void PickersFromRecord();
    // The pickers from a record's fields; none (a new record) sets them to now.
    void PickersFromFields(const std::vector<std::string>& fields);
    // The edits hold the stored fields of the record on show (true when there is none).
    bool EditsMatchRecord() const;
    void PickersToFields();
    void EnablePickers(bool enabled);
    std::string NormalisedAnniversary(const std::string& text) const;

    // Field arrangement and length budget (editor_fields.cpp).
    void LayOutFields();
    void ArrangeView(bool recordView);
    void Slide(bool toRecordView);
    void FocusFirstTextField();
    int TextLength(int field) const;

    bool m_modified = false;
    bool m_selectionView = true;
    int m_fieldCount = 0;
    int m_displayField = 0;
    int m_currentRecord = -1;
    bool m_readOnly = false;
    std::array<bool, kEditorButtonCount> m_commandEnabled{};
    bool m_limitsLocked = false;
    // A field of the record on show changed since it was last committed.
    bool m_fieldsEdited = false;
    // A record was inserted and not yet committed.
    bool m_newRecordPending = false;
    // The fields of the record on show as they were when it was last shown.
    std::vector<std::string> m_undoSnapshot;
    // The list line of a freshly inserted record.
    std::string m_newRecordText;

    EditorControls* m_controls = nullptr;
    EditorHost* m_host = nullptr;
    KeyboardPictureLayout* m_picture = nullptr;
    const SettingsPage* m_settings = nullptr;
    EditorLayout m_layout;
    // The file loaded was damaged; its original is kept before the first save replaces it.
    bool m_keepOriginalBeforeSave = false;
    // The section file as it was when loaded (or last saved), to notice another writer.
    FileStamp m_loadedStamp;
};

} // namespace q415v
