/*
 * Sets up the test editor's fixed control rectangles and picker values, and gives the
 * field-choice, record-list and message-box members the index and selection rules the editor code
 * depends on. Lists and selections are plain members, so a test reads them directly after each
 * call.
 */
#include "tests/pages/recording_editor.h"

namespace q415v::test {
namespace {

// Dialog units to pixels, as the window's builder converts the template.
ControlRect Pixels(int x, int y, int width, int height) {
    // Integer division truncates each edge on its own. For example, Pixels(8, 4, 146, 147) gives
    // left 12, top 4*13/8 = 6, right 154*6/4 = 231 and bottom 151*13/8 = 245.
    return {x * 6 / 4, y * 13 / 8, (x + width) * 6 / 4, (y + height) * 13 / 8};
}

} // namespace

RecordingEditor::RecordingEditor() {
    namespace id = editor_id;
    rects[id::kSectionGroup] = Pixels(8, 4, 146, 147);
    rects[id::kListGroup] = Pixels(162, 4, 146, 147);
    rects[id::kFieldGroup] = Pixels(170, 4, 146, 147);
    rects[id::kFieldChoice] = Pixels(170, 16, 100, 14);
    rects[id::kRecordList] = Pixels(170, 36, 100, 106);
    rects[id::kButtonBar] = Pixels(278, 16, 22, 126);
    // Each picker id gets a default value up front because PickerValue reads with at(), which
    // throws for an id that was never set.
    for (const int picker : id::kPickers) {
        pickers[picker] = DateTimeValue();
    }
}

void RecordingEditor::SetChecked(int id, bool on) {
    if (on) {
        checked.insert(id);
    } else {
        checked.erase(id);
    }
}

std::string RecordingEditor::EditText(int id) const {
    const auto found = edits.find(id);
    return found == edits.end() ? std::string() : found->second;
}

void RecordingEditor::ClearFieldChoice() {
    choices.clear();
    choice = -1;
}

void RecordingEditor::SelectFieldChoice(int index) {
    // An index outside 0..count-1, such as 3 with three captions, clears the choice to -1 instead
    // of being stored.
    choice = index >= 0 && index < FieldChoiceCount() ? index : -1;
}

void RecordingEditor::RefillRecordList(int displayField) {
    lines.clear();
    for (const FieldList& record : g_records.Records()) {
        lines.push_back(RecordListLine(record, displayField));
    }
    // The refill makes one line per stored record, formatted by RecordListLine for displayField,
    // and drops any selection.
    selectedLine = -1;
}

void RecordingEditor::ClearRecordList() {
    lines.clear();
    selectedLine = -1;
}

void RecordingEditor::RemoveRecordLine(int index) {
    // An out-of-range index removes nothing, but the selection is still cleared, since removing a
    // line shifts the indexes of the lines after it.
    if (index >= 0 && index < RecordLineCount()) {
        lines.erase(lines.begin() + index);
    }
    selectedLine = -1;
}

int RecordingEditor::ShowMessage(MessageKind kind, const std::string& firstButton,
                                 const std::string& secondButton, const std::string& message) {
    boxes.push_back({kind, firstButton, secondButton, message});
    // Every box is logged before it is answered, and scripted answers are used front first, one
    // per box.
    if (answers.empty()) {
        return 2;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingEditor::Flag(std::set<int>& set, int id, bool on) {
    if (on) {
        set.insert(id);
    } else {
        set.erase(id);
    }
}

} // namespace q415v::test
