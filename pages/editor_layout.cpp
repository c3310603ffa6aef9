/*
 * Derives the editor page's control rectangles from the template rectangles measured once. The
 * section view puts them back as they were. The record view moves the list group into the section
 * group's place and packs the bar and the lists after it. The field arrangements fill a two-column
 * grid inside the field group, set at X. Every result is recomputed on each call from m_rects
 * alone.
 */
#include "pages/editor_layout.h"

#include "data/sections.h"
#include "pages/editor_ids.h"

#include <algorithm>

namespace q415v {
namespace {

namespace id = editor_id;

// Pixels added per step of the slide.
constexpr int kSlideStep = 25;
// A picker shows one line, the height of a closed drop-down list.
constexpr int kPickerHeight = 21;

ControlRect MovedBy(const ControlRect& rect, int dx) {
    return rect.Offset({dx, 0});
}

ControlRect WithLeft(const ControlRect& rect, int left) {
    return MovedBy(rect, left - rect.left);
}

// Takes a width and height; ControlRect keeps right and bottom edges.
ControlRect Sized(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

} // namespace

EditorLayout::EditorLayout(const TemplateRects& rects) : m_rects(rects) {}

std::vector<ControlPlacement> EditorLayout::SectionView() const {
    return {
        {id::kListGroup, m_rects.listGroup},        {id::kButtonBar, m_rects.buttonBar},
        {id::kFieldChoice, m_rects.fieldChoice},    {id::kRecordList, m_rects.recordList},
        {id::kListPlaceholder, m_rects.recordList}, {id::kFieldGroup, m_rects.fieldGroup},
    };
}

std::vector<ControlPlacement> EditorLayout::RecordView() const {
    // The list group takes the section group's place; the bar moves to where the lists began
    // and the lists follow it after a gap of m.
    const int shift = m_rects.sectionGroup.left - m_rects.listGroup.left;
    const ControlRect bar = WithLeft(m_rects.buttonBar, m_rects.fieldChoice.left + shift);
    // The field choice and the record list both start here, one margin right of the bar.
    const int listsLeft = bar.right + Margin();
    const ControlRect list = WithLeft(m_rects.recordList, listsLeft);
    return {
        {id::kListGroup, MovedBy(m_rects.listGroup, shift)},
        {id::kButtonBar, bar},
        {id::kFieldChoice, WithLeft(m_rects.fieldChoice, listsLeft)},
        {id::kRecordList, list},
        {id::kListPlaceholder, list},
        {id::kFieldGroup, FieldGroupAtX()},
    };
}

ControlRect EditorLayout::FieldGroupAtX() const {
    return WithLeft(m_rects.fieldGroup, X());
}

int EditorLayout::ColumnWidth() const {
    const int width = m_rects.fieldGroup.right - m_rects.fieldGroup.left;
    // Margins sit left, between and right of the two columns. For example, a 300-wide group with m
    // = 10 gives (300 - 30) / 2 = 135.
    return (width - 3 * Margin()) / 2;
}

int EditorLayout::RowHeight() const {
    const int height = m_rects.fieldGroup.bottom - m_rects.fieldGroup.top;
    // The product is taken before dividing to keep precision. For example, a height of 208 with m
    // = 10 gives 13 * 188 / 48 = 50, and the caption is then 16 high.
    return 13 * (height - 2 * Margin()) / 48;
}

EditorLayout::Cell EditorLayout::GridCell(int row, int column) const {
    const ControlRect group = FieldGroupAtX();
    const int m = Margin();
    const int cw = ColumnWidth();
    const int r = RowHeight();
    const int h1 = CaptionHeight();
    const int x = group.left + m + column * (cw + m);
    const int y = group.top + m + row * r;
    // The caption takes h1 at the top of the row and the value fills the rest of the row height.
    return {Sized(x, y, cw, h1), Sized(x, y + h1, cw, r - h1)};
}

EditorLayout::Cell EditorLayout::WideCell(int row) const {
    const ControlRect group = FieldGroupAtX();
    const int m = Margin();
    Cell cell = GridCell(row, 0);
    cell.label.right = group.right - m;
    cell.value.right = group.right - m;
    return cell;
}

EditorLayout::Cell EditorLayout::WideCellToBottom(int row) const {
    Cell cell = WideCell(row);
    // The max keeps the value at least its grid height if the group's bottom lies above it.
    cell.value.bottom = std::max(cell.value.bottom, FieldGroupAtX().bottom - Margin());
    return cell;
}

EditorLayout::Cell EditorLayout::AsPicker(Cell cell) {
    // The min caps a picker at 21 pixels but never stretches a shorter cell.
    cell.value.bottom = std::min(cell.value.bottom, cell.value.top + kPickerHeight);
    return cell;
}

FieldArrangement EditorLayout::Fields(int selector) const {
    FieldArrangement layout;
    layout.group = FieldGroupAtX();
    // Fields never put keep shown false and stay hidden.
    const auto put = [&layout](int field, Cell cell, int valueId) {
        layout.fields[field] = {true, cell.label, valueId, cell.value};
    };
    const auto edit = [](int field) { return id::kEdits[field]; };
    switch (SectionOf(selector)) {
    case Section::memo:
    case Section::germanDictionary:
    case Section::russianDictionary:
        put(0, WideCell(0), edit(0));
        put(1, WideCellToBottom(1), edit(1));
        break;
    case Section::anniversaries:
        put(0, AsPicker(GridCell(0, 0)), id::kDatePicker);
        put(1, WideCellToBottom(1), edit(1));
        layout.pickers = {id::kDatePicker};
        break;
    case Section::schedule:
        put(0, AsPicker(GridCell(0, 0)), id::kDatePicker);
        put(1, AsPicker(GridCell(0, 1)), id::kStartPicker);
        put(2, AsPicker(GridCell(1, 0)), id::kEndPicker);
        put(4, AsPicker(GridCell(1, 1)), id::kReminderPicker);
        // The text goes full width below the two rows of pickers.
        put(3, WideCellToBottom(2), edit(3));
        layout.pickers = {id::kDatePicker, id::kStartPicker, id::kEndPicker, id::kReminderPicker};
        break;
    case Section::deposits:
    case Section::withdrawals:
    case Section::transfers:
        put(0, AsPicker(GridCell(0, 0)), id::kDatePicker);
        for (int field = 1; field <= 4; ++field) {
            // Fields 1 to 4 fill rows 1 and 2: field 1 at (1,0), 2 at (1,1), 3 at (2,0), 4 at
            // (2,1).
            put(field, GridCell(1 + (field - 1) / 2, (field - 1) % 2), edit(field));
        }
        layout.pickers = {id::kDatePicker};
        break;
    default: {
        // The telephone books and the account: two columns; an odd last field stands alone
        // in column 0 of its row.
        const int count = static_cast<int>(SectionFieldCount(selector));
        for (int field = 0; field < count; ++field) {
            // For example, with five fields, field 4 lands at (2,0).
            put(field, GridCell(field / 2, field % 2), edit(field));
        }
        break;
    }
    }
    return layout;
}

std::vector<int> EditorLayout::SlideOffsets() const {
    const int half = D() / 2;
    std::vector<int> offsets;
    for (int offset = 1; offset < half; offset += kSlideStep) {
        offsets.push_back(offset);
    }
    // Half is always the last offset, so the slide ends exactly at D / 2. If half is 1 or less it
    // is the only offset.
    offsets.push_back(half);
    return offsets;
}

} // namespace q415v
