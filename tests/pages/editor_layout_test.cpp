// The arithmetic of the page's views and field arrangements, on the template's own pixels.

#include "pages/editor_ids.h"
#include "pages/editor_layout.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace q415v {
namespace {

namespace id = editor_id;

// Scales template units to pixels, 6/4 across and 13/8 down, truncating each edge on its own; for
// example, Pixels(8, 4, 146, 147) gives left 12, top 52/8 = 6, right 154*6/4 = 231 and bottom
// 151*13/8 = 245.
ControlRect Pixels(int x, int y, int width, int height) {
    return {x * 6 / 4, y * 13 / 8, (x + width) * 6 / 4, (y + height) * 13 / 8};
}

// The six rectangles go in the order the EditorLayout constructor takes them; the numbers
// hard-coded in the tests below all follow from them, so changing one rectangle changes those
// expectations.
EditorLayout TemplateLayout() {
    return EditorLayout({Pixels(8, 4, 146, 147), Pixels(162, 4, 146, 147), Pixels(170, 4, 146, 147),
                         Pixels(170, 16, 100, 14), Pixels(170, 36, 100, 106),
                         Pixels(278, 16, 22, 126)});
}

// Shared edges count as inside.
bool Inside(const ControlRect& inner, const ControlRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// Strict comparisons, so rectangles that only share an edge do not overlap, as a value placed
// right under its label does.
bool Overlap(const ControlRect& a, const ControlRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// X 243 is the left edge of Pixels(162, ...), the margin 12 is the left edge of the first
// rectangle, and D 474 is the right edge of Pixels(170, 4, 146, 147); the slide offsets step by 25
// from 1 and end at 237, half of D.
TEST(EditorLayout, MeasuresXMAndDFromTheTemplate) {
    const EditorLayout layout = TemplateLayout();
    EXPECT_EQ(layout.X(), 243);
    EXPECT_EQ(layout.Margin(), 12);
    EXPECT_EQ(layout.D(), 12 + 462);
    EXPECT_EQ(layout.SlideOffsets(),
              (std::vector<int>{1, 26, 51, 76, 101, 126, 151, 176, 201, 226, 237}));
}

struct RowCase {
    const char* name;
    int selector;
    // Fields by row of the grid, as their caption tops sort them.
    std::vector<int> fieldsPerRow;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class GridRowsTest : public ::testing::TestWithParam<RowCase> {};

// Rows are counted by distinct label tops, and std::map keeps them sorted, so the counts run from
// top to bottom; the two distinct label lefts are the two columns.
TEST_P(GridRowsTest, FieldsFillTwoColumnsRowByRow) {
    const RowCase& c = GetParam();
    const FieldArrangement fields = TemplateLayout().Fields(c.selector);
    std::map<int, int> perRow;
    std::set<int> columns;
    for (const FieldPlacement& field : fields.fields) {
        if (field.shown) {
            ++perRow[field.label.top];
            columns.insert(field.label.left);
            EXPECT_EQ(field.value.top, field.label.bottom);
            EXPECT_TRUE(Inside(field.value, fields.group));
        }
    }
    std::vector<int> counts;
    for (const auto& [top, count] : perRow) {
        counts.push_back(count);
    }
    EXPECT_EQ(counts, c.fieldsPerRow);
    EXPECT_EQ(columns.size(), 2u);
    // Column width (W - 3m) / 2 and row height 13 (H - 2m) / 48.
    EXPECT_EQ(fields.fields[0].label.right - fields.fields[0].label.left, (219 - 36) / 2);
    EXPECT_EQ(fields.fields[2].label.top - fields.fields[0].label.top, 13 * (239 - 24) / 48);
}

INSTANTIATE_TEST_SUITE_P(Sections, GridRowsTest,
                         ::testing::Values(RowCase{"PersonalTwoTwoOne", 1, {2, 2, 1}},
                                           RowCase{"BusinessThreeRowsOfTwo", 2, {2, 2, 2}},
                                           RowCase{"AccountTwoRowsOfTwo", 6, {2, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

class ArrangementTest : public ::testing::TestWithParam<int> {};

// Every pair of shown labels and values is compared once, j always after i, so any overlap is
// reported with both indices.
TEST_P(ArrangementTest, EveryShownControlLiesInTheGroupAndNoneOverlap) {
    const FieldArrangement fields = TemplateLayout().Fields(GetParam());
    std::vector<ControlRect> rects;
    for (const FieldPlacement& field : fields.fields) {
        if (field.shown) {
            rects.push_back(field.label);
            rects.push_back(field.value);
        }
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(Inside(rects[i], fields.group)) << i;
        EXPECT_GT(rects[i].right - rects[i].left, 0) << i;
        EXPECT_GT(rects[i].bottom - rects[i].top, 0) << i;
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << i << " " << j;
        }
    }
}

// Range(1, 12) excludes its upper end, so selectors 1 to 11 are covered.
INSTANTIATE_TEST_SUITE_P(Sections, ArrangementTest, ::testing::Range(1, 12),
                         [](const auto& info) { return "Section" + std::to_string(info.param); });

// Selector 4 puts its date in field 0 and keeps an edit for field 1; selector 5 has four pickers,
// with the reminder picker in field 4 and an edit in field 3; selectors 7 to 9 put a date picker
// in field 0 and lay field 1 below it.
TEST(EditorLayout, DatedSectionsShowTheirDatesAndTimesInPickers) {
    const EditorLayout layout = TemplateLayout();
    EXPECT_EQ(layout.Fields(4).pickers, std::vector<int>{id::kDatePicker});
    EXPECT_EQ(layout.Fields(4).fields[0].valueId, id::kDatePicker);
    EXPECT_EQ(layout.Fields(4).fields[1].valueId, id::kEdits[1]);
    const FieldArrangement schedule = layout.Fields(5);
    EXPECT_EQ(schedule.pickers.size(), 4u);
    EXPECT_EQ(schedule.fields[4].valueId, id::kReminderPicker);
    EXPECT_EQ(schedule.fields[3].valueId, id::kEdits[3]);
    // The text of the appointment lies below the four pickers.
    EXPECT_GT(schedule.fields[3].label.top, schedule.fields[4].value.top);
    for (const int selector : {7, 8, 9}) {
        const FieldArrangement fields = layout.Fields(selector);
        EXPECT_EQ(fields.fields[0].valueId, id::kDatePicker);
        EXPECT_GT(fields.fields[1].label.top, fields.fields[0].value.top);
    }
}

// The button bar moves left by X minus the margin: 255 - (243 - 12) = 24; the field choice starts
// one margin to the right of the bar, the record list lines up with it, and the field group starts
// at X.
TEST(EditorLayout, RecordViewPutsTheListGroupWhereTheSectionGroupStood) {
    const EditorLayout layout = TemplateLayout();
    std::map<int, ControlRect> view;
    for (const ControlPlacement& place : layout.RecordView()) {
        view[place.id] = place.rect;
    }
    EXPECT_EQ(view[id::kListGroup].left, Pixels(8, 4, 146, 147).left);
    EXPECT_EQ(view[id::kButtonBar].left, Pixels(170, 0, 1, 1).left - (243 - 12));
    EXPECT_EQ(view[id::kFieldChoice].left, view[id::kButtonBar].right + layout.Margin());
    EXPECT_EQ(view[id::kRecordList].left, view[id::kFieldChoice].left);
    EXPECT_TRUE(Inside(view[id::kRecordList], view[id::kListGroup]));
    EXPECT_TRUE(Inside(view[id::kButtonBar], view[id::kListGroup]));
    EXPECT_EQ(view[id::kFieldGroup].left, layout.X());
    EXPECT_FALSE(Overlap(view[id::kListGroup], view[id::kFieldGroup]));
}

} // namespace
} // namespace q415v
