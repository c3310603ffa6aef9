#pragma once

#include "platform/control_geometry.h"

#include <array>
#include <utility>
#include <vector>

namespace q415v {

// Where one control goes, in page pixels.
struct ControlPlacement {
    int id = 0;
    ControlRect rect;
    bool operator==(const ControlPlacement&) const = default;
};

// One field of the record view: its caption, and either its edit or the picker that shows it.
struct FieldPlacement {
    bool shown = false;
    ControlRect label;
    // The control that holds the value on screen: the field's edit or a picker.
    int valueId = 0;
    ControlRect value;
};

// The record view's field group for one section: six fields (those beyond the section's count
// hidden) and which pickers show.
struct FieldArrangement {
    ControlRect group;
    std::array<FieldPlacement, 6> fields;
    // Ids of the pickers the section shows, in field order.
    std::vector<int> pickers;
};

// The page's geometry as the template lays it out, measured once in pixels, and the
// arithmetic of the two views, the field arrangements and the slide.
class EditorLayout {
public:
    // The template rectangles of the section group (1069), the list group (1098), the field
    // group (1099), the field choice (1081), the record list (1082) and the button bar (1100).
    struct TemplateRects {
        ControlRect sectionGroup;
        ControlRect listGroup;
        ControlRect fieldGroup;
        ControlRect fieldChoice;
        ControlRect recordList;
        ControlRect buttonBar;
    };

    EditorLayout() = default;
    explicit EditorLayout(const TemplateRects& rects);

    // X: the list group's left edge in the section view.
    int X() const { return m_rects.listGroup.left; }
    // m: the gap between the section group and the list group.
    int Margin() const { return m_rects.listGroup.left - m_rects.sectionGroup.right; }
    // D: m plus the distance from the page's left edge to the list group's right edge.
    int D() const { return Margin() + m_rects.listGroup.right; }

    // The moves that make either view; the section view is the template's own arrangement.
    std::vector<ControlPlacement> SectionView() const;
    std::vector<ControlPlacement> RecordView() const;

    // The fields of a section inside the field group, which stands at X.
    FieldArrangement Fields(int selector) const;

    // The offsets of the slide: 1, 26, 51 ... while below D / 2, then D / 2 itself.
    std::vector<int> SlideOffsets() const;

private:
    struct Cell {
        ControlRect label;
        ControlRect value;
    };
    // A cell of the two-column grid: caption above its edit.
    Cell GridCell(int row, int column) const;
    // A caption with its value over the whole inner width, from row down to the group's
    // inner bottom.
    Cell WideCellToBottom(int row) const;
    Cell WideCell(int row) const;
    // A picker is one line high whatever room its cell has.
    static Cell AsPicker(Cell cell);

    ControlRect FieldGroupAtX() const;
    int ColumnWidth() const;
    int RowHeight() const;
    int CaptionHeight() const { return RowHeight() / 3; }

    TemplateRects m_rects;
};

} // namespace q415v
