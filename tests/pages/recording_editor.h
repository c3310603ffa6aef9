/*
 * Implements the editor page's control, host and keyboard-layout interfaces with public members
 * that record each call, so a test drives the page and then inspects the recorded state. Setters
 * write maps, sets or vectors keyed by control id, and getters read the same members back.
 * Enabled, visible and read-only are kept as sets of exceptions, so an id that was never mentioned
 * counts as enabled, shown and editable. Side changes, side switches and layout selections all go
 * into one log in call order.
 */
#pragma once

#include "data/record_store.h"
#include "pages/editor_controls.h"
#include "pages/editor_ids.h"
#include "pages/keyboard_picture_layout.h"
#include "pages/record_list_line.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace q415v::test {

// The editor page's window and main window as plain state: what each control shows, and every
// message box, side switch and page offset in order. Message boxes are answered from a script
// (2 once it is used up).
class RecordingEditor : public EditorControls, public EditorHost, public KeyboardPictureLayout {
public:
    // One logged message box: its kind, both button captions and its text, as ShowMessage received
    // them.
    struct Box {
        MessageKind kind;
        std::string firstButton;
        std::string secondButton;
        std::string message;
    };

    RecordingEditor();

    // EditorControls
    void SetText(int id, const std::string& text) override { texts[id] = text; }
    void SetChecked(int id, bool checked) override;
    bool IsChecked(int id) const override { return checked.count(id) != 0; }
    // Stored inverted: disabling adds the id to disabled and enabling removes it, which is the set
    // Enabled reads.
    void SetEnabled(int id, bool on) override { Flag(disabled, id, !on); }
    void SetVisible(int id, bool on) override { Flag(hidden, id, !on); }
    void SetFocus(int id) override { focus = id; }
    void SetTabOrder(const std::vector<int>& ids) override { tabOrder = ids; }
    // Uses at(), so asking for an id that neither the constructor nor Move has set throws
    // std::out_of_range.
    ControlRect Rect(int id) const override { return rects.at(id); }
    void Move(int id, const ControlRect& rect) override { rects[id] = rect; }
    std::string EditText(int id) const override;
    void SetEditText(int id, const std::string& text) override { edits[id] = text; }
    void SetEditLimit(int id, int chars) override { limits[id] = chars; }
    void SetEditReadOnly(int id, bool on) override { Flag(readOnly, id, on); }
    void SetEditMenuTexts(const EditMenuTexts& texts) override { menuTexts = texts; }
    DateTimeValue PickerValue(int id) const override { return pickers.at(id); }
    void SetPickerValue(int id, const DateTimeValue& value) override { pickers[id] = value; }
    void ClearFieldChoice() override;
    void AddFieldChoice(const std::string& caption) override { choices.push_back(caption); }
    int FieldChoiceCount() const override { return static_cast<int>(choices.size()); }
    int SelectedFieldChoice() const override { return choice; }
    void SelectFieldChoice(int index) override;
    void RefillRecordList(int displayField) override;
    void ClearRecordList() override;
    // Appends without touching the selection, unlike the refill, clear and remove calls, which
    // reset it to -1.
    void AppendRecordLine(const std::string& text) override { lines.push_back(text); }
    void RemoveRecordLine(int index) override;
    int RecordLineCount() const override { return static_cast<int>(lines.size()); }
    int SelectedRecordLine() const override { return selectedLine; }
    void SelectRecordLine(int index) override { selectedLine = index; }
    void SetButtonDisabled(int button, bool on) override { buttonDisabled[button] = on; }
    void SetButtonImage(int button, int image) override { buttonImage[button] = image; }
    void SetToolText(int tool, const std::string& text) override { toolTexts[tool] = text; }
    // Each call appends, so the vector keeps every offset in call order, repeats included.
    void ShowPageOffset(int offset) override { offsets.push_back(offset); }
    // Drawing leaves no state to record here, so the call is ignored.
    void Redraw() override {}

    // EditorHost
    int ShowMessage(MessageKind kind, const std::string& firstButton,
                    const std::string& secondButton, const std::string& message) override;
    void SetKeyboardSide(KeyboardSide side) override {
        // Logged as text so that side, switch and layout calls can be checked as one ordered
        // sequence, the side written as its SideIndex number.
        sideCalls.push_back("side " + std::to_string(SideIndex(side)));
    }
    void SendSwitchSide() override { sideCalls.push_back("switch"); }

    // KeyboardPictureLayout
    void SelectLayout(int layout) override {
        sideCalls.push_back("layout " + std::to_string(layout));
    }

    // These read the exception sets: ids absent from hidden and disabled count as shown and
    // enabled, and ids present in readOnly count as read-only.
    bool Shown(int id) const { return hidden.count(id) == 0; }
    bool Enabled(int id) const { return disabled.count(id) == 0; }
    bool ReadOnly(int id) const { return readOnly.count(id) != 0; }

    // Keeps the last text set per control id; a later SetText for the same id replaces it.
    std::map<int, std::string> texts;
    std::set<int> checked;
    std::set<int> disabled;
    std::set<int> hidden;
    std::set<int> readOnly;
    // Stays 0 until SetFocus is first called.
    int focus = 0;
    std::vector<int> tabOrder;
    EditMenuTexts menuTexts;
    std::map<int, ControlRect> rects;
    std::map<int, std::string> edits;
    std::map<int, int> limits;
    std::map<int, DateTimeValue> pickers;
    std::vector<std::string> choices;
    // -1 means no field caption is selected; ClearFieldChoice and an out-of-range
    // SelectFieldChoice both set it back to -1.
    int choice = -1;
    std::vector<std::string> lines;
    // -1 means no record line is selected.
    int selectedLine = -1;
    std::map<int, bool> buttonDisabled;
    std::map<int, int> buttonImage;
    std::map<int, std::string> toolTexts;
    std::vector<int> offsets;
    // Scripted answers for ShowMessage, taken from the front; a test pushes them before the call
    // that shows the box.
    std::deque<int> answers;
    std::vector<Box> boxes;
    std::vector<std::string> sideCalls;

private:
    // Inserts id into the set when on is true and removes it otherwise; removing an id that is
    // absent does nothing.
    static void Flag(std::set<int>& set, int id, bool on);
};

} // namespace q415v::test
