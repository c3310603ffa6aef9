#pragma once

#include "controls/tool_tip_window.h"
#include "pages/editor_page.h"
#include "pages/tab_pages.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/message_model.h"

#include <QWidget>
#include <array>
#include <functional>
#include <map>

class QComboBox;
class QKeyEvent;
class QListView;

namespace q415v {

class DateTimePicker;
class DeviceTextEdit;
class ImageButtonBar;
class RecordListModel;

// The window of the editor page (template 131 plus the four pickers): the widgets behind
// EditorPage's controls. It forwards the user's clicks, selections, edits and focus changes to
// the page and draws the slide between the two views.
class EditorPageWindow : public QWidget,
                         public EditorTab,
                         public EditorControls,
                         public MessageTarget {
    Q_OBJECT
public:
    // Builds the controls, attaches the window to page and runs the page's initialisation. The
    // fields admit the letters of the side that sideSource names (Cyrillic without one).
    EditorPageWindow(EditorPage& page, EditorHost& host, QWidget* parent,
                     const KeyboardSideSource* sideSource = nullptr);
    ~EditorPageWindow() override;

    // The page's accelerators; the main window offers them every key while the page is on
    // show, wherever the focus is. True when the key was taken.
    bool TranslateAccelerator(const Msg& msg, QKeyEvent* event);
    // Key handling before dispatch inside the page: Enter outside the fields (a key-down on
    // button 1 loads; Enter never reaches the other controls). True when the key was taken.
    bool PreTranslateKey(QKeyEvent* event);

    QWidget* Control(int id) const;
    EditorPage& Page() const { return m_page; }
    DeviceTextEdit* Edit(int field) const;
    DateTimePicker* Picker(int id) const;
    QListView* RecordList() const { return m_list; }
    QComboBox* FieldChoice() const { return m_fieldChoice; }
    ImageButtonBar* ButtonBar() const { return m_bar; }
    ToolTipWindow& ToolTip() { return m_toolTip; }
    // Runs after each drawn step of the slide (tests take pictures there).
    void SetSlideObserver(std::function<void(int offset)> observer);

    // EditorTab
    void ShowPage(bool visible) override { setVisible(visible); }
    bool IsModified() const override { return m_page.IsModified(); }
    void ClearModified() override { m_page.ClearModified(); }
    bool SendSave() override { return m_page.OnSave(); }
    void LeaveEditor() override { m_page.LeaveEditor(); }
    void RefreshTexts() override { m_page.RefreshTexts(); }
    bool HasRecordEntries() const override { return m_page.HasFieldChoices(); }
    void RefreshFieldCaptions() override { m_page.RefreshFieldCaptions(); }

    // EditorControls
    void SetText(int id, const std::string& text) override;
    void SetChecked(int id, bool checked) override;
    bool IsChecked(int id) const override;
    void SetEnabled(int id, bool enabled) override;
    void SetVisible(int id, bool visible) override;
    void SetFocus(int id) override;
    void SetTabOrder(const std::vector<int>& ids) override;
    ControlRect Rect(int id) const override;
    void Move(int id, const ControlRect& rect) override;
    std::string EditText(int id) const override;
    void SetEditText(int id, const std::string& text) override;
    void SetEditLimit(int id, int chars) override;
    void SetEditReadOnly(int id, bool readOnly) override;
    void SetEditMenuTexts(const EditMenuTexts& texts) override;
    DateTimeValue PickerValue(int id) const override;
    void SetPickerValue(int id, const DateTimeValue& value) override;
    void ClearFieldChoice() override;
    void AddFieldChoice(const std::string& caption) override;
    int FieldChoiceCount() const override;
    int SelectedFieldChoice() const override;
    void SelectFieldChoice(int index) override;
    void RefillRecordList(int displayField) override;
    void ClearRecordList() override;
    void AppendRecordLine(const std::string& text) override;
    void RemoveRecordLine(int index) override;
    int RecordLineCount() const override;
    int SelectedRecordLine() const override;
    void SelectRecordLine(int index) override;
    void SetButtonDisabled(int button, bool disabled) override;
    void SetButtonImage(int button, int image) override;
    void SetToolText(int tool, const std::string& text) override;
    void ShowPageOffset(int offset) override;
    void Redraw() override { update(); }

    // MessageTarget: the commands of the button bar and of the main window.
    bool HandleMessage(const Msg& msg) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fields admit the letters of the side that sideSource names.
    QWidget* MakeControl(const ControlTemplate& control, QWidget* parent,
                         const KeyboardSideSource* sideSource);
    void CreatePickers();
    void CreateButtonBar();
    void ConnectNotifications();
    // The edit's read-only state: the page's wish, or an empty edit that may take nothing.
    void ApplyEditState(int id);
    // Selects the line of the record on show unless it already is.
    void HighlightRecordOnShow();
    int FieldOfEdit(int id) const;

    EditorPage& m_page;
    DialogControls m_controls;
    std::map<int, DateTimePicker*> m_pickers;
    QListView* m_list = nullptr;
    RecordListModel* m_model = nullptr;
    QComboBox* m_fieldChoice = nullptr;
    ImageButtonBar* m_bar = nullptr;
    ToolTipWindow m_toolTip;
    QPoint m_home;
    std::function<void(int)> m_slideObserver;
    // What the page asked of each edit; the window may hold an edit read-only beyond it.
    std::map<int, bool> m_editReadOnly;
    std::map<int, int> m_editLimit;
    // Set while the window itself changes a selection, which is no user's choice.
    bool m_selecting = false;
};

} // namespace q415v
