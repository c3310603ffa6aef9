// The editor page's rules, driven through the recording stand-in with real section files.

#include "data/device_dates.h"
#include "data/section_file.h"
#include "data/section_history.h"
#include "data/sections.h"
#include "pages/accelerator_table.h"
#include "pages/local_now.h"
#include "platform/message.h"
#include "platform/writer_lock.h"
#include "tests/pages/editor_page_fixture.h"
#include "tests/pages/page_texts.h"
#include "tests/support/file_size_limit.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace q415v::test {
namespace {

namespace id = editor_id;

// Five fields per record for selector 1; BORIS has empty second-phone and last fields, which show
// as "" when the list displays field 2.
const Records kPhoneBook = {
    {"ANNA", "0301234", "0170555", "BERLIN", "FREUNDIN"},
    {"BORIS", "0401111", "", "HAMBURG", ""},
    {"CARL", "0892222", "0171666", "", "KOLLEGE"},
};

using EditorPageTest = EditorPageFixture;

// Right after SetUp no section is loaded: only the radio of the first selector is checked, and the
// list, field group and pickers stay hidden.
TEST_F(EditorPageTest, StartsWithNothingLoadedAndEveryCommandOff) {
    EXPECT_TRUE(m_ui.IsChecked(1019));
    EXPECT_EQ(m_ui.checked.size(), 1u);
    for (int button = 0; button < kEditorButtonCount; ++button) {
        EXPECT_TRUE(m_ui.buttonDisabled[button]) << button;
        EXPECT_FALSE(m_page.IsCommandEnabled(button)) << button;
    }
    EXPECT_TRUE(m_ui.Shown(id::kListPlaceholder));
    EXPECT_FALSE(m_ui.Shown(id::kRecordList));
    EXPECT_FALSE(m_ui.Enabled(id::kFieldChoice));
    EXPECT_FALSE(m_ui.Shown(id::kFieldGroup));
    for (const int picker : id::kPickers) {
        EXPECT_FALSE(m_ui.Shown(picker));
    }
    EXPECT_FALSE(m_ui.Enabled(id::kReminderPicker));
    EXPECT_EQ(m_ui.texts[id::kLoad], test::PageText("45"));
    EXPECT_EQ(m_ui.texts[id::kSectionGroup], test::PageText("46"));
    EXPECT_EQ(m_ui.toolTexts[5], test::PageText("77"));
    EXPECT_TRUE(m_page.IsSectionView());
    EXPECT_FALSE(m_page.IsModified());
}

// Answers are used by the message boxes in order. Answering 2 leaves the file uncreated, though
// the selector and the field count (2 for selector 3) still change; answering 1 then creates a
// 64-byte file with no records and enables every button but Undo.
TEST_F(EditorPageTest, MissingFileCreatedOnTheFirstButtonAndLeftAloneOnTheSecond) {
    m_ui.answers = {2};
    Load(3);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].message, test::PageText("48"));
    EXPECT_EQ(m_ui.boxes[0].kind, MessageKind::information);
    EXPECT_FALSE(std::filesystem::exists(SectionFilePath(3)));
    EXPECT_EQ(CurrentSectionSelector(), 3);
    EXPECT_EQ(m_page.FieldCount(), 2);
    EXPECT_TRUE(m_ui.Shown(id::kListPlaceholder));
    EXPECT_FALSE(ButtonOn(kToggleButton));

    m_ui.answers = {1};
    Load(3);
    EXPECT_EQ(std::filesystem::file_size(SectionFilePath(3)), 64u);
    EXPECT_TRUE(m_ui.lines.empty());
    EXPECT_EQ(m_page.CurrentRecord(), -1);
    EXPECT_TRUE(m_ui.Shown(id::kRecordList));
    EXPECT_TRUE(ButtonOn(kSaveButton) && ButtonOn(kInsertButton) && ButtonOn(kDeleteButton));
    EXPECT_FALSE(ButtonOn(kUndoButton));
    EXPECT_TRUE(ButtonOn(kToggleButton));
}

// A 100-byte run of 'x' is no valid header; answering 1 replaces it with a fresh 64-byte file and
// first puts the old bytes in a ".damaged" file beside it.
TEST_F(EditorPageTest, ReplacingAFileWithABadHeaderKeepsItsBytesFirst) {
    std::filesystem::create_directories(m_dataDir);
    const std::string junk(100, 'x');
    { std::ofstream(SectionFilePath(1), std::ios::binary) << junk; }
    m_ui.answers = {1};
    Load(1);
    EXPECT_EQ(std::filesystem::file_size(SectionFilePath(1)), 64u);
    std::ifstream kept(SectionFilePath(1) + ".damaged", std::ios::binary);
    const std::string keptBytes((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(keptBytes, junk);
}

class AccountBookTest : public EditorPageFixture, public ::testing::WithParamInterface<int> {};

// Selectors 6 to 9 load read-only. The save, insert, delete and undo accelerators still return
// true but change nothing, and only the toggle switches views. In record view the edits are
// disabled, and a dated section shows its date picker disabled.
TEST_P(AccountBookTest, OnlyToggleViewActsByButtonAndAccelerator) {
    const int selector = GetParam();
    WriteSection(selector, {{"05/17/2024", "GIRO", "100", "LOHN", ""}, {"KASSE", "1", "2", "3"}});
    Load(selector);
    const std::size_t count = g_records.Count();
    EXPECT_TRUE(m_page.IsReadOnly());
    for (const int button : {kSaveButton, kInsertButton, kDeleteButton, kUndoButton}) {
        EXPECT_FALSE(ButtonOn(button)) << button;
    }
    EXPECT_TRUE(ButtonOn(kToggleButton));
    for (const unsigned command :
         {kCmdEditorSave, kCmdEditorInsert, kCmdEditorDelete, kCmdEditorUndo}) {
        EXPECT_TRUE(m_page.OnAccelerator(command));
    }
    EXPECT_EQ(g_records.Count(), count);
    EXPECT_TRUE(m_page.IsSectionView());
    m_page.OnAccelerator(kCmdEditorToggleView);
    EXPECT_FALSE(m_page.IsSectionView());
    for (int field = 0; field < m_page.FieldCount(); ++field) {
        EXPECT_FALSE(m_ui.Enabled(id::kEdits[field])) << field;
    }
    if (IsDatedSection(selector)) {
        EXPECT_FALSE(m_ui.Enabled(id::kDatePicker));
        EXPECT_TRUE(m_ui.Shown(id::kDatePicker));
    }
    m_page.OnAccelerator(kCmdEditorToggleView);
    EXPECT_TRUE(m_page.IsSectionView());
    EXPECT_EQ(g_records.Count(), count);
    EXPECT_FALSE(m_page.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Sections, AccountBookTest, ::testing::Values(6, 7, 8, 9),
                         [](const auto& info) { return "Section" + std::to_string(info.param); });

// HandleMessage with UM_EDITOR_INSERT takes the same path as the button: the new record is
// appended at index 3 in record view with focus on the first edit; Undo removes it and shows the
// last old record, index 2.
TEST_F(EditorPageTest, InsertThenUndoLeavesTheSectionAsItWas) {
    WriteSection(1, kPhoneBook);
    Load(1);
    m_page.HandleMessage(UM_EDITOR_INSERT);
    EXPECT_FALSE(m_page.IsSectionView());
    EXPECT_EQ(g_records.Count(), 4u);
    EXPECT_EQ(m_ui.lines.back(), test::PageText("61"));
    EXPECT_EQ(m_ui.selectedLine, 3);
    EXPECT_EQ(m_ui.focus, id::kEdits[0]);
    EXPECT_TRUE(ButtonOn(kUndoButton));
    m_page.HandleMessage(UM_EDITOR_UNDO);
    EXPECT_EQ(g_records.Count(), 3u);
    EXPECT_EQ(m_ui.lines.size(), 3u);
    EXPECT_EQ(m_page.CurrentRecord(), 2);
    EXPECT_EQ(Edit(0), "CARL");
}

TEST_F(EditorPageTest, AnEmptyNewRecordGoesWhenAnotherRecordIsChosen) {
    WriteSection(1, kPhoneBook);
    Load(1);
    m_page.OnInsert();
    Select(1);
    EXPECT_EQ(g_records.Count(), 3u);
    EXPECT_EQ(m_ui.lines, (std::vector<std::string>{"ANNA", "BORIS", "CARL"}));
    // The record the user chose is the one on show.
    EXPECT_EQ(m_page.CurrentRecord(), 1);
    EXPECT_EQ(Edit(0), "BORIS");
}

TEST_F(EditorPageTest, ChoosingARecordAfterDeletingTheOneBeforeItShowsTheChosenOne) {
    WriteSection(1, kPhoneBook);
    Load(1);
    m_page.OnToggleView();
    for (int field = 0; field < 5; ++field) {
        Type(field, "");
    }
    Select(2);
    EXPECT_EQ(g_records.Count(), 2u);
    EXPECT_EQ(Edit(0), "CARL");
    EXPECT_EQ(m_ui.selectedLine, 1);
}

TEST_F(EditorPageTest, EmptyingARecordAndChoosingOneFurtherDownShowsTheChosenOne) {
    WriteSection(1, {{"ANNA", "1", "", "", ""},
                     {"BORIS", "2", "", "", ""},
                     {"CARL", "3", "", "", ""},
                     {"DORA", "4", "", "", ""}});
    Load(1);
    m_page.OnToggleView();
    for (int field = 0; field < 5; ++field) {
        Type(field, "");
    }
    Select(2);
    EXPECT_EQ(g_records.Count(), 3u);
    EXPECT_EQ(Edit(0), "CARL");
    EXPECT_EQ(m_page.CurrentRecord(), 1);
    EXPECT_EQ(m_ui.selectedLine, 1);
}

// The typed ZAHNARZT belongs to the deleted record: KINO becomes current with its own text, and
// committing it on Select leaves its field 4 unchanged rather than copied from field 1.
TEST_F(EditorPageTest, TheRecordShownAfterADeleteIsNotRewrittenByTheDeletedOnesEdits) {
    WriteSection(5, {{"05/17/2024", "09:30:00", "10:00:00", "ARZT", "09:30:00"},
                     {"05/18/2024", "14:00:00", "15:00:00", "KINO", "13:45:00"},
                     {"05/19/2024", "08:00:00", "09:00:00", "BAHN", "08:00:00"}});
    Load(5);
    m_page.OnToggleView();
    Type(3, "ZAHNARZT");
    m_page.OnDelete();
    EXPECT_EQ(Edit(3), "KINO");
    Select(1);
    EXPECT_EQ(g_records.Records()[0].Fields()[4], "13:45:00");
}

// Field 0 is written exactly as given; editing only field 1 and saving must write field 0 back
// unchanged.
TEST_F(EditorPageTest, AnAnniversaryWhoseDateBytesWereNoDateKeepsThem) {
    WriteSection(4, {{"invalid:FFFF", "FRAUENTAG"}});
    Load(4);
    m_page.OnToggleView();
    Type(1, "WELTFRAUENTAG");
    m_page.OnSave();
    EXPECT_EQ(ReadSection(4), (Records{{"invalid:FFFF", "WELTFRAUENTAG"}}));
}

// A new schedule record takes focus in field 3, and on save its field 4 is written equal to field
// 1.
TEST_F(EditorPageTest, ScheduleStoresFieldFourAsACopyOfFieldOne) {
    WriteSection(5, {});
    Load(5);
    m_page.OnInsert();
    EXPECT_EQ(m_ui.focus, id::kEdits[3]);
    Type(3, "ZAHNARZT");
    m_page.OnSave();
    const Records saved = ReadSection(5);
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_EQ(saved[0].size(), 5u);
    EXPECT_EQ(saved[0][4], saved[0][1]);
    EXPECT_EQ(saved[0][3], "ZAHNARZT");
}

struct BudgetCase {
    const char* name;
    int selector;
    // Lengths of the fields of the single record the test writes, each field made of 'A's.
    std::vector<int> lengths;
    bool locked;
    // Expected limit of each edit; -1 for an edit that becomes read-only.
    std::vector<int> limits;
};

void PrintTo(const BudgetCase& c, std::ostream* os) {
    *os << c.name;
}

class LengthBudgetTest : public EditorPageFixture,
                         public ::testing::WithParamInterface<BudgetCase> {};

// The limits checked are those set once record view is shown, for a section holding just the one
// record built from c.lengths.
TEST_P(LengthBudgetTest, LimitsFollowTheSectionBudget) {
    const BudgetCase& c = GetParam();
    std::vector<std::string> fields;
    for (const int length : c.lengths) {
        fields.push_back(std::string(static_cast<std::size_t>(length), 'A'));
    }
    WriteSection(c.selector, {fields});
    Load(c.selector);
    m_page.OnToggleView();
    EXPECT_EQ(m_page.LimitsLocked(), c.locked);
    for (std::size_t field = 0; field < c.limits.size(); ++field) {
        const int edit = id::kEdits[field];
        EXPECT_EQ(m_ui.ReadOnly(edit), c.limits[field] < 0) << field;
        if (c.limits[field] >= 0) {
            EXPECT_EQ(m_ui.limits[edit], c.limits[field]) << field;
        }
    }
}

// The budget is 250 minus the field count, and each limit is the field's length plus what the
// budget has left. Memo: 248 - 48 = 200 left, so the limits are 210 and 238. Personal with 244
// characters leaves 1, giving 101, 101, 45, 1, 1. At the budget the empty fields turn read-only.
INSTANTIATE_TEST_SUITE_P(
    Cases, LengthBudgetTest,
    ::testing::Values(
        // 245 characters in the personal telephone book: no field takes another one.
        BudgetCase{"PersonalFull", 1, {100, 100, 45, 0, 0}, true, {100, 100, 45, -1, -1}},
        BudgetCase{"PersonalOneFree", 1, {100, 100, 44, 0, 0}, false, {101, 101, 45, 1, 1}},
        BudgetCase{"MemoRoomLeft", 3, {10, 38}, false, {210, 238}},
        // Where the budget is 250 - n, reaching it locks.
        BudgetCase{
            "BusinessAtItsBudget", 2, {200, 44, 0, 0, 0, 0}, true, {200, 44, -1, -1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shortening field 2 from 45 to 44 characters frees one: limits go back to length plus 1, and the
// empty field 3 becomes editable with limit 1.
TEST_F(EditorPageTest, DeletingOneCharacterOfAFullRecordAllowsOneAgain) {
    WriteSection(1, {{std::string(100, 'A'), std::string(100, 'B'), std::string(45, 'C'), "", ""}});
    Load(1);
    m_page.OnToggleView();
    EXPECT_TRUE(m_page.LimitsLocked());
    Type(2, std::string(44, 'C'));
    EXPECT_FALSE(m_page.LimitsLocked());
    EXPECT_EQ(m_ui.limits[id::kEdits[0]], 101);
    EXPECT_EQ(m_ui.limits[id::kEdits[3]], 1);
    EXPECT_FALSE(m_ui.ReadOnly(id::kEdits[3]));
}

// With an unsaved edit, choosing the second radio asks first; answering 1 saves section 1 only.
// Section 2's file keeps its bytes and is not loaded, so the placeholder is back and Toggle is
// off.
TEST_F(EditorPageTest, AnotherRadioWithUnsavedChangesSavesTheSectionThatWasLoaded) {
    WriteSection(1, kPhoneBook);
    WriteSection(2, {{"X", "Y", "", "", "", ""}});
    const std::string businessBefore = FileBytes(2);
    Load(1);
    m_page.OnToggleView();
    Type(0, "ANNETTE");
    m_page.OnToggleView();
    m_ui.SetChecked(1019, false);
    m_ui.SetChecked(1020, true);
    m_ui.answers = {1};
    m_page.OnSectionRadio();
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].message, test::PageText("80"));
    EXPECT_EQ(m_ui.boxes[0].kind, MessageKind::question);
    EXPECT_EQ(ReadSection(1)[0][0], "ANNETTE");
    EXPECT_EQ(FileBytes(2), businessBefore);
    EXPECT_FALSE(m_page.IsModified());
    EXPECT_TRUE(m_ui.Shown(id::kListPlaceholder));
    EXPECT_FALSE(ButtonOn(kToggleButton));
}

// A save through the accelerator clears Undo and the modified mark, but Save stays enabled in both
// the button state and IsCommandEnabled.
TEST_F(EditorPageTest, AfterASaveUndoIsOffAndSaveStaysOn) {
    WriteSection(1, kPhoneBook);
    Load(1);
    m_page.OnToggleView();
    Type(1, "999");
    EXPECT_TRUE(ButtonOn(kUndoButton));
    m_page.OnAccelerator(kCmdEditorSave);
    EXPECT_FALSE(ButtonOn(kUndoButton));
    EXPECT_FALSE(m_page.IsCommandEnabled(kUndoButton));
    EXPECT_TRUE(ButtonOn(kSaveButton));
    EXPECT_TRUE(m_page.IsCommandEnabled(kSaveButton));
    EXPECT_FALSE(m_page.IsModified());
    EXPECT_EQ(ReadSection(1)[0][1], "999");
}

// Undo restores the values shown when the record was displayed, both the changed field 0 and the
// emptied field 3, and puts focus on the first edit.
TEST_F(EditorPageTest, UndoPutsBackTheFieldsAsTheyWereShown) {
    WriteSection(1, kPhoneBook);
    Load(1);
    m_page.OnToggleView();
    Type(0, "ANNE");
    Type(3, "");
    m_page.OnUndo();
    EXPECT_EQ(Edit(0), "ANNA");
    EXPECT_EQ(Edit(3), "BERLIN");
    EXPECT_FALSE(ButtonOn(kUndoButton));
    EXPECT_EQ(m_ui.focus, id::kEdits[0]);
}

// Leaving record view and coming back does not change what Undo restores, which is the state in
// which the inserted record was first shown, all empty; selecting another line then drops the
// empty record.
TEST_F(EditorPageTest, UndoAfterTheViewWentAndCameBackRestoresTheNewRecordEmpty) {
    WriteSection(1, kPhoneBook);
    Load(1);
    m_page.OnInsert();
    Type(0, "ZOE");
    m_page.OnToggleView();
    m_page.OnToggleView();
    m_page.OnUndo();
    // The new record had nothing when it was shown: no other record's fields come in.
    for (int field = 0; field < 5; ++field) {
        EXPECT_EQ(Edit(field), "") << field;
    }
    Select(0);
    EXPECT_EQ(g_records.Count(), 3u);
    EXPECT_EQ(Edit(0), "ANNA");
}

// Undo after the round trip restores both the typed text and the picker value, together with the
// edit text derived from the picker, and the save writes the original appointment unchanged.
TEST_F(EditorPageTest, UndoAfterTheViewWentAndCameBackIsWhatGetsSaved) {
    const std::vector<std::string> appointment = {"05/17/2024", "09:30:00", "10:00:00", "ARZT",
                                                  "09:30:00"};
    WriteSection(5, {appointment});
    Load(5);
    m_page.OnToggleView();
    m_ui.pickers[id::kDatePicker] = DateTimeValue::FromDate(2024, 6, 1);
    m_page.OnPickerChanged();
    Type(3, "ZAHNARZT");
    m_page.OnToggleView();
    m_page.OnToggleView();
    m_page.OnUndo();
    EXPECT_EQ(Edit(0), "05/17/2024");
    EXPECT_EQ(Edit(3), "ARZT");
    EXPECT_EQ(m_ui.pickers[id::kDatePicker], DateTimeValue::FromDate(2024, 5, 17));
    m_page.OnSave();
    EXPECT_EQ(ReadSection(5), Records{appointment});
}

// Each of "\r" and "\n" becomes one space, so the memo line shows two spaces; setting the field
// choice to 2 lists field 2 of every record, and there is one choice per field, five for selector
// 1.
TEST_F(EditorPageTest, ListLinesShowTheChosenFieldWithLineBreaksAsSpaces) {
    WriteSection(3, {{"EINKAUF\r\nMORGEN", "BROT"}, {"ARZT", ""}});
    Load(3);
    EXPECT_EQ(m_ui.lines, (std::vector<std::string>{"EINKAUF  MORGEN", "ARZT"}));
    WriteSection(1, kPhoneBook);
    Load(1);
    m_ui.choice = 2;
    m_page.OnFieldChoiceChanged();
    EXPECT_EQ(m_page.DisplayField(), 2);
    EXPECT_EQ(m_ui.lines, (std::vector<std::string>{"0170555", "", "0171666"}));
    EXPECT_EQ(m_ui.choices.size(), 5u);
    EXPECT_EQ(m_ui.choices[2], test::PageText("302"));
}

// In an empty dated section, record view shows empty disabled edits and disabled pickers set from
// LocalNow; only year and day are compared.
TEST_F(EditorPageTest, AnEmptyDatedSectionShowsDisabledFieldsAndPickersAtNow) {
    WriteSection(5, {});
    Load(5);
    m_page.OnToggleView();
    for (int field = 0; field < 5; ++field) {
        EXPECT_EQ(Edit(field), "") << field;
        EXPECT_FALSE(m_ui.Enabled(id::kEdits[field])) << field;
    }
    const DateTimeValue now = LocalNow();
    for (const int picker : id::kPickers) {
        EXPECT_FALSE(m_ui.Enabled(picker)) << picker;
        EXPECT_EQ(m_ui.pickers[picker].Year(), now.Year()) << picker;
        EXPECT_EQ(m_ui.pickers[picker].Day(), now.Day()) << picker;
    }
}

// Changing a picker writes the date into edit 0 in the month-first form of the C locale and marks
// the section modified, but Undo stays off; the save writes the new date.
TEST_F(EditorPageTest, APickerChangeMarksTheSectionButLeavesUndoOff) {
    WriteSection(5, {{"05/17/2024", "09:30:00", "10:00:00", "ARZT", "09:30:00"}});
    Load(5);
    m_page.OnToggleView();
    EXPECT_EQ(m_ui.pickers[id::kDatePicker], DateTimeValue::FromDate(2024, 5, 17));
    EXPECT_EQ(m_ui.pickers[id::kStartPicker], DateTimeValue::FromTime(9, 30, 0));
    EXPECT_TRUE(m_ui.Enabled(id::kStartPicker));
    m_ui.pickers[id::kDatePicker] = DateTimeValue::FromDate(2024, 6, 1);
    m_page.OnPickerChanged();
    EXPECT_TRUE(m_page.IsModified());
    EXPECT_FALSE(ButtonOn(kUndoButton));
    EXPECT_EQ(Edit(0), "06/01/2024");
    m_page.OnSave();
    EXPECT_EQ(ReadSection(5)[0][0], "06/01/2024");
}

// Deleting the last record shows the one before it. Deleting record 0 then shows BORIS, deleting
// BORIS leaves no current record (-1) with the edits disabled, and a further delete with nothing
// current leaves the count at 0.
TEST_F(EditorPageTest, DeletingTheLastRecordShowsTheOneBeforeIt) {
    WriteSection(1, kPhoneBook);
    Load(1);
    Select(2);
    m_page.OnDelete();
    EXPECT_TRUE(m_page.IsModified());
    EXPECT_EQ(m_page.CurrentRecord(), 1);
    EXPECT_EQ(Edit(0), "BORIS");
    EXPECT_EQ(m_ui.selectedLine, 1);
    Select(0);
    m_page.OnDelete();
    EXPECT_EQ(Edit(0), "BORIS");
    m_page.OnDelete();
    EXPECT_EQ(m_page.CurrentRecord(), -1);
    EXPECT_FALSE(m_ui.Enabled(id::kEdits[0]));
    m_page.OnDelete();
    EXPECT_EQ(g_records.Count(), 0u);
}

// Committing an anniversary, here by selecting another line, replaces its year with the current
// one; 02/29 instead gets a year at least as late that is a leap year, checked with the Gregorian
// rule.
TEST_F(EditorPageTest, AnAnniversaryIsCommittedWithTheCurrentYear) {
    WriteSection(4, {{"03/08/2020", "FRAUENTAG"}, {"02/29/2024", "SCHALTTAG"}});
    Load(4);
    m_page.OnToggleView();
    Type(1, "INTERNATIONALER FRAUENTAG");
    Select(1);
    const int year = CurrentYear();
    EXPECT_EQ(g_records.Records()[0].Fields()[0], "03/08/" + std::to_string(year));
    Type(1, "SCHALTTAG!");
    Select(0);
    const std::string leapDay = g_records.Records()[1].Fields()[0];
    EXPECT_EQ(leapDay.substr(0, 6), "02/29/");
    const int leapYear = std::stoi(leapDay.substr(6));
    EXPECT_GE(leapYear, year);
    EXPECT_TRUE((leapYear % 4 == 0 && leapYear % 100 != 0) || leapYear % 400 == 0);
}

// The slide runs in steps of 25 from 1 while below half of D, then stops at exactly half and ends
// at 0. Five edits are shown, one per field of selector 1. LeaveEditor goes back to section view
// with no slide, hides the edits and unloads the section.
TEST_F(EditorPageTest, ToggleViewSlidesHalfOfDAndArrangesTheRecordView) {
    WriteSection(1, kPhoneBook);
    Load(1);
    m_page.OnToggleView();
    const int half = m_page.Layout().D() / 2;
    std::vector<int> expected;
    for (int offset = 1; offset < half; offset += 25) {
        expected.push_back(offset);
    }
    expected.push_back(half);
    expected.push_back(0);
    EXPECT_EQ(m_ui.offsets, expected);
    EXPECT_FALSE(m_ui.Shown(id::kSectionGroup));
    EXPECT_FALSE(m_ui.Shown(id::kLoad));
    EXPECT_TRUE(m_ui.Shown(id::kFieldGroup));
    EXPECT_EQ(m_ui.rects[id::kFieldGroup].left, m_page.Layout().X());
    EXPECT_EQ(m_ui.buttonImage[kToggleButton], 1);
    EXPECT_EQ(m_ui.toolTexts[5], test::PageText("78"));
    EXPECT_TRUE(m_ui.Shown(id::kEdits[4]));
    EXPECT_FALSE(m_ui.Shown(id::kEdits[5]));

    m_ui.offsets.clear();
    m_page.LeaveEditor();
    EXPECT_TRUE(m_ui.offsets.empty());
    EXPECT_TRUE(m_page.IsSectionView());
    EXPECT_TRUE(m_ui.Shown(id::kSectionGroup));
    EXPECT_FALSE(m_ui.Shown(id::kFieldGroup));
    EXPECT_FALSE(m_ui.Shown(id::kEdits[0]));
    EXPECT_EQ(m_ui.buttonImage[kToggleButton], 0);
    EXPECT_TRUE(m_ui.Shown(id::kListPlaceholder));
    EXPECT_FALSE(ButtonOn(kToggleButton));
}

TEST_F(EditorPageTest, ALookedAtRecordIsNotRewrittenWhenTheViewReturns) {
    // Field 4 differs from field 1 and the record has all fields empty but one: only an edit
    // may change either.
    WriteSection(5, {{"05/17/2024", "09:30:00", "10:00:00", "ARZT", "08:00:00"}});
    // This record is empty in every field, and the next has one field set; both must survive a
    // look in record view.
    WriteSection(3, {{"", ""}, {"B", ""}});
    Load(5);
    m_page.OnToggleView();
    m_page.OnToggleView();
    EXPECT_EQ(g_records.Records()[0].Fields()[4], "08:00:00");
    Load(3);
    m_page.OnToggleView();
    m_page.OnToggleView();
    EXPECT_EQ(g_records.Count(), 2u);
    EXPECT_FALSE(m_page.IsModified());
}

struct SideCase {
    const char* name;
    int selector;
    int field;
    // The calls m_ui records from the page, in the order they came.
    std::vector<std::string> calls;
};

void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.name;
}

class DictionarySideTest : public EditorPageFixture,
                           public ::testing::WithParamInterface<SideCase> {};

// Only OnFieldFocus is called after loading an empty section, so every recorded call comes from
// the focus change; selectors 10 and 11 use opposite sides for the same field.
TEST_P(DictionarySideTest, FocusChoosesTheSideOfTheField) {
    const SideCase& c = GetParam();
    WriteSection(c.selector, {});
    Load(c.selector);
    m_page.OnFieldFocus(c.field);
    EXPECT_EQ(m_ui.sideCalls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DictionarySideTest,
    ::testing::Values(SideCase{"GermanHeadword", 10, 0, {"layout 4", "side 1", "switch"}},
                      SideCase{"RussianTranslation", 10, 1, {"layout 3", "side 0", "switch"}},
                      SideCase{"RussianHeadword", 11, 0, {"layout 3", "side 0", "switch"}},
                      SideCase{"GermanTranslation", 11, 1, {"layout 4", "side 1", "switch"}},
                      SideCase{"MemoLeavesTheSide", 3, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With its last 3 bytes cut, the third record cannot be read. Load shows one box with no second
// button and a message containing " 2 ", and keeps two records. The first save copies the cut
// bytes to ".damaged" before writing those two records.
TEST_F(EditorPageTest, ADamagedFileIsReportedAndKeptBeforeTheFirstSave) {
    WriteSection(1, kPhoneBook);
    std::string bytes = FileBytes(1);
    bytes.resize(bytes.size() - 3); // the last record is cut short
    { std::ofstream(SectionFilePath(1), std::ios::binary | std::ios::trunc) << bytes; }
    Load(1);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_NE(m_ui.boxes[0].message.find(" 2 "), std::string::npos) << m_ui.boxes[0].message;
    EXPECT_EQ(m_ui.boxes[0].secondButton, "");
    EXPECT_EQ(g_records.Count(), 2u);
    m_page.OnSave();
    std::ifstream kept(SectionFilePath(1) + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), bytes);
    EXPECT_EQ(ReadSection(1).size(), 2u);
}

// Answering 1 to the changed-on-disk question leads to a stop box that names the path and carries
// the reason text; the directory is still there, and the edit, the modified mark and Save are
// kept.
TEST_F(EditorPageTest, AFailedSaveSaysWhereAndWhyAndKeepsTheChanges) {
    WriteSection(1, kPhoneBook);
    Load(1);
    m_page.OnToggleView();
    Type(0, "ANNETTE");
    // A folder where the file was: nothing can replace it, not even for root.
    std::filesystem::remove(SectionFilePath(1));
    std::filesystem::create_directories(SectionFilePath(1) + "/inside");
    m_ui.answers = {1}; // save over the file that changed on disk
    EXPECT_FALSE(m_page.OnSave());
    ASSERT_EQ(m_ui.boxes.size(), 2u);
    EXPECT_EQ(m_ui.boxes[0].message, test::PageText("127"));
    EXPECT_EQ(m_ui.boxes[1].kind, MessageKind::stop);
    const std::string& message = m_ui.boxes[1].message;
    EXPECT_NE(message.find(SectionFilePath(1)), std::string::npos) << message;
    // Why, in the interface language.
    EXPECT_NE(message.find(test::PageText("134")), std::string::npos) << message;
    EXPECT_TRUE(m_page.IsModified());
    EXPECT_TRUE(std::filesystem::is_directory(SectionFilePath(1)));
    EXPECT_TRUE(ButtonOn(kSaveButton));
    EXPECT_EQ(g_records.Records()[0].Fields()[0], "ANNETTE");
}

// Ways another program changes a section file while the editor has it loaded.
struct OutsideChange {
    const char* name;
    // A lambda without captures, which converts to this plain function pointer.
    void (*change)(const std::string& path);
};

void PrintTo(const OutsideChange& c, std::ostream* os) {
    *os << c.name;
}

class OutsideChangeTest : public EditorPageFixture,
                          public ::testing::WithParamInterface<OutsideChange> {};

// The editor does not save over a file that changed since it was loaded without asking;
// "No" leaves that file as it is and keeps the editor's changes.
TEST_P(OutsideChangeTest, AsksBeforeSavingAndNoKeepsBoth) {
    WriteSection(1, kPhoneBook);
    Load(1);
    m_page.OnToggleView();
    Type(0, "ANNETTE");
    const std::string path = SectionFilePath(1);
    GetParam().change(path);
    const bool existed = std::filesystem::exists(path);
    const std::string outside = existed ? FileBytes(1) : "";
    EXPECT_FALSE(m_page.OnSave());
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].kind, MessageKind::question);
    EXPECT_EQ(m_ui.boxes[0].message, test::PageText("127"));
    EXPECT_EQ(std::filesystem::exists(path), existed);
    if (existed) {
        EXPECT_EQ(FileBytes(1), outside);
    }
    EXPECT_TRUE(m_page.IsModified());
    EXPECT_EQ(g_records.Records()[0].Fields()[0], "ANNETTE");
}

INSTANTIATE_TEST_SUITE_P(
    Writers, OutsideChangeTest,
    ::testing::Values(
        OutsideChange{
            "AnotherRecordAdded",
            [](const std::string&) {
                // Writes different records, so both the size and the content change.
                WriteSectionRecords(1, {{"OTTO", "1", "", "", ""}, {"A", "", "", "", ""}});
            }},
        // The same size and time: only the bytes tell.
        OutsideChange{"SameSizeAndTime",
                      [](const std::string& path) {
                          // Overwrites the byte three from the end with 'Z', then restores the
                          // saved write time, so size and time both match what the editor loaded.
                          const auto time = std::filesystem::last_write_time(path);
                          std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
                          file.seekp(-3, std::ios::end);
                          file.put('Z');
                          file.close();
                          std::filesystem::last_write_time(path, time);
                      }},
        OutsideChange{"Removed", [](const std::string& path) { std::filesystem::remove(path); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Answering 1 saves over the outside version and files that version as the last history entry; the
// file saved becomes the new reference, so the next save shows no box and the box count stays 1.
TEST_F(EditorPageTest, YesSavesOverTheOutsideChangeAndKeepsItInTheHistory) {
    WriteSection(1, kPhoneBook);
    Load(1);
    m_page.OnToggleView();
    Type(0, "ANNETTE");
    WriteSection(1, {{"OTTO", "1", "", "", ""}});
    const std::string outside = FileBytes(1);
    m_ui.answers = {1};
    EXPECT_TRUE(m_page.OnSave());
    EXPECT_EQ(ReadSection(1)[0][0], "ANNETTE");
    const auto kept = ListHistory(SectionFilePath(1));
    ASSERT_FALSE(kept.empty());
    std::ifstream in(kept.back().path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), outside);
    // The file saved is the one the editor now has: the next save asks nothing.
    Type(0, "BERTA");
    EXPECT_TRUE(m_page.OnSave());
    EXPECT_EQ(m_ui.boxes.size(), 1u);
}

// While another program writes in the data folder the save waits, then fails with its own
// message and keeps the changes.
TEST_F(EditorPageTest, ASaveWhileAnotherWriterHoldsTheFolderFailsAndKeepsTheChanges) {
    WriteSection(1, kPhoneBook);
    const std::string before = FileBytes(1);
    Load(1);
    m_page.OnToggleView();
    Type(0, "ANNETTE");
    // The test itself holds the writer lock on the data directory while the page tries to save.
    const WriterLock other(m_dataDir);
    ASSERT_TRUE(other.Held());
    EXPECT_FALSE(m_page.OnSave());
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].kind, MessageKind::stop);
    EXPECT_NE(m_ui.boxes[0].message.find(SectionFilePath(1)), std::string::npos);
    // rfind with position 0 tests for a prefix: the message must start with the first 20
    // characters of that page text.
    EXPECT_EQ(m_ui.boxes[0].message.rfind(test::PageText("128").substr(0, 20), 0), 0u)
        << m_ui.boxes[0].message;
    EXPECT_EQ(FileBytes(1), before);
    EXPECT_TRUE(m_page.IsModified());
}

// A save the user asked for before another section is chosen, or before the section is loaded
// again, fails: the loaded section and its changes stay as they were.
class FailedSaveBeforeLeavingTest : public EditorPageFixture,
                                    public ::testing::WithParamInterface<bool> {};

// The scoped FileSizeLimit makes the save fail, so a stop box follows the question. The loaded
// section, its edit and its radio all stay; once the limit is out of scope, the last save
// succeeds.
TEST_P(FailedSaveBeforeLeavingTest, KeepsTheLoadedSectionAndItsChanges) {
    const bool byRadio = GetParam();
    WriteSection(1, kPhoneBook);
    WriteSection(2, {{"X", "Y", "", "", "", ""}});
    const std::string before = FileBytes(1);
    Load(1);
    m_page.OnToggleView();
    Type(0, "ANNETTE");
    m_page.OnToggleView();
    m_ui.answers = {1};
    {
        const FileSizeLimit limit(32);
        if (byRadio) {
            m_ui.SetChecked(1019, false);
            m_ui.SetChecked(1020, true);
            m_page.OnSectionRadio();
        } else {
            m_page.OnLoad();
        }
    }
    ASSERT_EQ(m_ui.boxes.size(), 2u);
    EXPECT_EQ(m_ui.boxes[0].message, test::PageText("80"));
    EXPECT_EQ(m_ui.boxes[1].kind, MessageKind::stop);
    EXPECT_EQ(FileBytes(1), before);
    EXPECT_TRUE(m_page.IsModified());
    EXPECT_EQ(g_records.Records()[0].Fields()[0], "ANNETTE");
    EXPECT_EQ(m_ui.checked, (std::set<int>{1019}));
    EXPECT_EQ(m_ui.lines.size(), 3u);
    EXPECT_TRUE(m_ui.Shown(id::kRecordList));
    EXPECT_TRUE(ButtonOn(kSaveButton) && ButtonOn(kToggleButton));
    EXPECT_TRUE(m_page.OnSave());
    EXPECT_EQ(ReadSection(1)[0][0], "ANNETTE");
}

INSTANTIATE_TEST_SUITE_P(Triggers, FailedSaveBeforeLeavingTest, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "SectionRadio" : "LoadButton");
                         });

TEST_F(EditorPageTest, AnInsertBeyondTheLargestSectionIsRefused) {
    WriteSection(3, {});
    Load(3);
    // g_records is filled directly, bypassing the page, up to kMaxRecordCount records of the
    // memo's two fields.
    for (std::size_t i = 0; i < kMaxRecordCount; ++i) {
        FieldList record{std::string(), std::string()};
        record.SetFields({"M", ""});
        g_records.Append(record);
    }
    // The insert is refused with one message box, the count stays at the maximum and no new record
    // is left pending.
    m_page.OnInsert();
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].message, test::PageText("122"));
    EXPECT_EQ(g_records.Count(), kMaxRecordCount);
    EXPECT_FALSE(m_page.HasNewRecordPending());
}

} // namespace
} // namespace q415v::test
