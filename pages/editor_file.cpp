// The editor page's file life cycle: the question about unsaved changes, loading a section
// (creating an empty file, keeping a damaged one), saving it, and the messages of both.

#include "data/damaged_original.h"
#include "data/record_store.h"
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "pages/editor_message.h"
#include "pages/editor_page.h"
#include "pages/message_kind.h"
#include "platform/file_stamp.h"
#include "texts/error_reasons.h"
#include "texts/text_keys.h"

#include <cerrno>

namespace q415v {
namespace {

namespace id = editor_id;

} // namespace

bool EditorPage::AskAboutUnsavedChanges() {
    if (!m_modified) {
        return true;
    }
    if (Host().ShowMessage(MessageKind::question, UiText(text_key::kYes), UiText(text_key::kNo),
                           UiText(text_key::kAskSave)) == kFirstButton) {
        // A save that failed keeps the changes marked; they must not be dropped after it.
        return OnSave();
    }
    return true;
}

void EditorPage::OnSectionRadio() {
    ResetToSectionChoice();
    // A save asked for on the way focused the list, which the reset hides: the focus stays
    // on the radio, within the page.
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        if (Controls().IsChecked(editor_id::SectionRadio(selector))) {
            Controls().SetFocus(editor_id::SectionRadio(selector));
        }
    }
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
        if (Controls().IsChecked(editor_id::SectionRadio(selector))) {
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
    // Taken before the read: a change while it reads shows as a change at the save.
    m_loadedStamp = StampOf(SectionFilePath(Selector()));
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
    if (!CreateEmptyFile()) {
        return false;
    }
    m_loadedStamp = StampOf(SectionFilePath(Selector()));
    return LoadSectionFile(Selector()) == LoadResult::loaded;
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
    const std::string message = FillInMessage(
        UiText(messageKey), {PathForMessage(path), ErrorReasonText(Language(), error)});
    Host().ShowMessage(MessageKind::stop, UiText(text_key::kOk), "", message);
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
    SaveResult result = SaveSectionFile(Selector(), &m_loadedStamp);
    if (result.status == SaveStatus::changedOnDisk) {
        // Another program wrote the file since it was loaded: its records would be lost.
        if (Host().ShowMessage(MessageKind::question, UiText(text_key::kYes), UiText(text_key::kNo),
                               UiText(text_key::kAskSaveOverChange)) != kFirstButton) {
            return false;
        }
        result = SaveSectionFile(Selector());
    }
    switch (result.status) {
    case SaveStatus::saved:
        m_loadedStamp = StampOf(path);
        return true;
    case SaveStatus::writeFailed:
        ShowFileError(text_key::kSaveFailed, path, result.error);
        break;
    case SaveStatus::folderBusy:
        ShowFileError(text_key::kDataFolderBusy, path, result.error);
        break;
    case SaveStatus::changedOnDisk:
        break; // the second save does not compare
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

} // namespace q415v
