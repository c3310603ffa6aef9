#pragma once

#include "data/date_time.h"
#include "pages/message_kind.h"
#include "platform/control_geometry.h"
#include "platform/keyboard_side.h"
#include "texts/edit_menu_texts.h"

#include <string>
#include <vector>

namespace q415v {

// The controls of the editor page as its rules see them; the page's window implements this.
// Texts are bytes in the interface encoding; rectangles are page pixels. Nothing the page does
// through this counts as a user's change: no notification comes back.
class EditorControls {
public:
    virtual ~EditorControls() = default;

    // Captions of buttons, radios, group boxes and labels.
    virtual void SetText(int id, const std::string& text) = 0;
    virtual void SetChecked(int id, bool checked) = 0;
    virtual bool IsChecked(int id) const = 0;
    virtual void SetEnabled(int id, bool enabled) = 0;
    virtual void SetVisible(int id, bool visible) = 0;
    virtual void SetFocus(int id) = 0;
    // Tab and Shift+Tab visit these controls in this order, right after the record list.
    virtual void SetTabOrder(const std::vector<int>& ids) = 0;
    virtual ControlRect Rect(int id) const = 0;
    virtual void Move(int id, const ControlRect& rect) = 0;

    // The six field edits.
    virtual std::string EditText(int id) const = 0;
    virtual void SetEditText(int id, const std::string& text) = 0;
    // The most characters the user can make the text; it never cuts the text.
    virtual void SetEditLimit(int id, int chars) = 0;
    virtual void SetEditReadOnly(int id, bool readOnly) = 0;
    // The labels of every edit's context menu.
    virtual void SetEditMenuTexts(const EditMenuTexts& texts) = 0;

    // The four pickers.
    virtual DateTimeValue PickerValue(int id) const = 0;
    virtual void SetPickerValue(int id, const DateTimeValue& value) = 0;

    // The field choice (1081).
    virtual void ClearFieldChoice() = 0;
    virtual void AddFieldChoice(const std::string& caption) = 0;
    virtual int FieldChoiceCount() const = 0;
    // -1 when none is selected.
    virtual int SelectedFieldChoice() const = 0;
    virtual void SelectFieldChoice(int index) = 0;

    // The record list (1082): one line per record of g_records, plus the lines appended since
    // the last refill.
    virtual void RefillRecordList(int displayField) = 0;
    virtual void ClearRecordList() = 0;
    virtual void AppendRecordLine(const std::string& text) = 0;
    virtual void RemoveRecordLine(int index) = 0;
    virtual int RecordLineCount() const = 0;
    // -1 when no line is selected.
    virtual int SelectedRecordLine() const = 0;
    // Selects the line (none for -1) and scrolls it into view.
    virtual void SelectRecordLine(int index) = 0;

    // The command bar (1100) and its tooltips.
    virtual void SetButtonDisabled(int button, bool disabled) = 0;
    virtual void SetButtonImage(int button, int image) = 0;
    virtual void SetToolText(int tool, const std::string& text) = 0;

    // Shows the page moved left by offset pixels from its place (0: at its place), drawn at once.
    virtual void ShowPageOffset(int offset) = 0;
    virtual void Redraw() = 0;
};

// What the page needs of the main window.
class EditorHost {
public:
    virtual ~EditorHost() = default;
    // Runs the small message box of that kind; 1 for the first button, 2 for the second or
    // Escape.
    virtual int ShowMessage(MessageKind kind, const std::string& firstButton,
                            const std::string& secondButton, const std::string& message) = 0;
    // The main window's keyboard side and its side switch, which flips it.
    virtual void SetKeyboardSide(KeyboardSide side) = 0;
    virtual void SendSwitchSide() = 0;
};

} // namespace q415v
