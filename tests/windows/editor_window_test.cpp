// The editor page in the real main window under offscreen: keys, the main window's questions,
// the list over large sections, and a save that goes to the device unchanged but for the edit.

#include "boxes/message_box_params.h"
#include "controls/date_time_picker.h"
#include "controls/image_button_bar.h"
#include "data/record_store.h"
#include "data/section_file.h"
#include "data/sections.h"
#include "link/send_engine.h"
#include "pages/main_window_rules.h"
#include "platform/profile.h"
#include "platform/serial_port.h"
#include "tests/link/device_bench.h"
#include "tests/link/link_fixture.h"
#include "tests/pages/page_texts.h"
#include "tests/windows/accessible_names.h"
#include "tests/windows/editor_window_fixture.h"
#include "textentry/device_text_edit.h"
#include "textentry/keyboard_picture.h"
#include "windows/page_tab_ctrl.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

namespace q415v::test {
namespace {

namespace id = editor_id;

// Two records of section 1 with five fields each; the second leaves two fields empty.
const Records kPhoneBook = {
    {"ANNA", "0301234", "0170555", "BERLIN", "FREUNDIN"},
    {"BORIS", "0401111", "", "HAMBURG", ""},
};

using EditorWindowTest = EditorWindowFixture;

// Escape on the load button closes nothing and loads nothing, while Return acts as a click on it.
TEST_F(EditorWindowTest, EnterOnTheLoadButtonLoadsAndEscapeDoesNothing) {
    WriteSection(1, kPhoneBook);
    ShowEditor();
    Control(id::kLoad)->setFocus();
    Key(Control(id::kLoad), Qt::Key_Escape);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(g_records.Count(), 0u);
    // Before this key the store still holds no records, so both records come from this Return.
    Key(Control(id::kLoad), Qt::Key_Return);
    EXPECT_EQ(g_records.Count(), 2u);
    EXPECT_EQ(Window().RecordList()->model()->rowCount(), 2);
    EXPECT_TRUE(Window().RecordList()->isVisible());
    EXPECT_TRUE(m_dialog->isVisible());
}

// Return in a field adds no line break and does not mark the page modified; a typed letter does
// both, and Alt+U undoes it.
TEST_F(EditorWindowTest, TypingMarksTheSectionAndEnterInAFieldInsertsNothing) {
    WriteSection(1, kPhoneBook);
    ShowEditor();
    Load(1);
    // Alt+C toggles from the section view to the record view.
    Key(Window().RecordList(), Qt::Key_C, Qt::AltModifier);
    ASSERT_FALSE(Page().IsSectionView());
    DeviceTextEdit* name = Window().Edit(0);
    ASSERT_TRUE(name->isVisible());
    name->setFocus();
    name->moveCursor(QTextCursor::End);
    // The "\r" text is what a real Return carries, so the edit sees the same input a person would
    // give it.
    Key(name, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(name->Text(), "ANNA");
    EXPECT_FALSE(Page().IsModified());
    Key(name, Qt::Key_E, Qt::NoModifier, "E");
    EXPECT_EQ(name->Text(), "ANNAE");
    EXPECT_TRUE(Page().IsModified());
    EXPECT_TRUE(Page().IsCommandEnabled(kUndoButton));
    Key(name, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(name->Text(), "ANNA");
}

// Alt+C works from the list and again from a field, and focus falls back to the list when the
// field is hidden.
TEST_F(EditorWindowTest, AltCFromAFieldAndAgainComesBackToTheRecordView) {
    WriteSection(1, kPhoneBook);
    ShowEditor();
    Load(1);
    Window().RecordList()->setFocus();
    Key(Window().RecordList(), Qt::Key_C, Qt::AltModifier);
    Window().Edit(0)->setFocus();
    Key(Window().Edit(0), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(Page().IsSectionView());
    // The field that had the focus is hidden now; the keys still reach the page.
    EXPECT_EQ(QApplication::focusWidget(), Window().RecordList());
    Key(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(Page().IsSectionView());
}

TEST_F(EditorWindowTest, AltDOnTheLastRecordLeavesThePageKeysWorking) {
    WriteSection(3, {{"EINKAUF", "BROT"}});
    ShowEditor();
    Load(3);
    Window().RecordList()->setFocus();
    Key(Window().RecordList(), Qt::Key_C, Qt::AltModifier);
    Window().Edit(1)->setFocus();
    Key(Window().Edit(1), Qt::Key_D, Qt::AltModifier);
    ASSERT_EQ(g_records.Count(), 0u);
    // The field that had the focus is disabled now.
    EXPECT_EQ(QApplication::focusWidget(), Window().RecordList());
    Key(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(g_records.Count(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), Window().Edit(0));
}

// Every control of the editor has a name to announce in each section, in the list and in the
// record view: a field is named by its caption.
TEST_F(EditorWindowTest, EveryControlHasAnAccessibleNameInEachSectionAndView) {
    // Both interface languages and every section from kFirstSelector to kLastSelector are checked.
    for (int language : {0, 1}) {
        Open(language);
        ShowEditor();
        for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
            // One record with a "1" in each field, sized by SectionFieldCount, so that every field
            // control of the section is in use.
            WriteSection(selector, {std::vector<std::string>(SectionFieldCount(selector), "1")});
            Load(selector);
            EXPECT_EQ(ControlsWithoutName(*m_dialog), std::vector<std::string>{})
                << "list of section " << selector;
            Key(Window().RecordList(), Qt::Key_C, Qt::AltModifier);
            ASSERT_FALSE(Page().IsSectionView());
            EXPECT_EQ(ControlsWithoutName(*m_dialog), std::vector<std::string>{})
                << "record of section " << selector;
            // The caption of the first field must match the name announced for its edit.
            const QString label = Window().Control(id::kLabels[0])->property("text").toString();
            EXPECT_EQ(
                QAccessible::queryAccessibleInterface(Window().Edit(0))->text(QAccessible::Name),
                label)
                << selector;
            // Toggle back so the next section is loaded from the section view.
            Key(Window().RecordList(), Qt::Key_C, Qt::AltModifier);
        }
    }
}

// Section 6 ignores Alt+I, Alt+D, Alt+S and Alt+U: the record count, the view and the modified
// flag stay as they were, and only Alt+C switches views.
TEST_F(EditorWindowTest, AccountBookTakesOnlyAltC) {
    WriteSection(6, {{"KASSE", "1", "100", ""}});
    ShowEditor();
    Load(6);
    QWidget* list = Window().RecordList();
    for (const Qt::Key key : {Qt::Key_I, Qt::Key_D, Qt::Key_S, Qt::Key_U}) {
        Key(list, key, Qt::AltModifier);
    }
    EXPECT_EQ(g_records.Count(), 1u);
    EXPECT_TRUE(Page().IsSectionView());
    EXPECT_FALSE(Page().IsModified());
    Key(list, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(Page().IsSectionView());
    // In the record view of this section the first field stays disabled, and the toggle button
    // shows image 1.
    EXPECT_FALSE(Window().Edit(0)->isEnabled());
    EXPECT_EQ(Window().ButtonBar()->Model().Button(kToggleButton).currentImage, 1);
}

// A new record typed into and then leaving the tab raises one question; answer 1 saves, and the
// record is written as the third one in the file.
TEST_F(EditorWindowTest, LeavingTheTabWithChangesSavesOnTheFirstButton) {
    WriteSection(1, kPhoneBook);
    ShowEditor();
    Load(1);
    Page().OnInsert();
    Window().Edit(0)->TypeByte('Z');
    ASSERT_TRUE(Page().IsModified());
    // The scripted runner returns these answers to the boxes in the order they are shown.
    m_runner.answers = {1};
    // Switching to tab 0 is what raises the question, before the tab change completes.
    m_dialog->TabControl()->Tabs()->setCurrentIndex(0);
    ASSERT_EQ(m_runner.shown.size(), 1u);
    EXPECT_EQ(m_runner.shown[0].params.message, test::PageText("80"));
    EXPECT_EQ(m_dialog->CurrentPage(), 0);
    const Records saved = ReadSection(1);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2][0], "Z");
    EXPECT_FALSE(Page().IsModified());
    EXPECT_TRUE(Page().IsSectionView());
}

// A save that fails on close leaves the window open, the edit in place and the editor tab current.
TEST_F(EditorWindowTest, AFailedSaveOnCloseKeepsTheWindowAndTheChanges) {
    WriteSection(1, kPhoneBook);
    ShowEditor();
    Load(1);
    Page().OnToggleView();
    Window().Edit(1)->TypeByte('9');
    // Putting a non-empty directory where the section file was makes the file impossible to write.
    std::filesystem::remove(SectionFilePath(1));
    std::filesystem::create_directories(SectionFilePath(1) + "/inside");
    // Save, and save over the file that changed on disk.
    m_runner.answers = {1, 1, 1};
    m_dialog->close();
    // The three boxes are checked by kind: the second is a question and the third a stop box.
    ASSERT_EQ(m_runner.shown.size(), 3u);
    EXPECT_EQ(m_runner.shown[1].params.kind, MessageKind::question);
    EXPECT_EQ(m_runner.shown[2].params.kind, MessageKind::stop);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(Page().IsModified());
    EXPECT_EQ(m_dialog->TabControl()->Tabs()->currentIndex(), 1);
}

// The keyboard side follows the focused field; the list goes back to field 0 to show that the side
// switches back as well.
TEST_F(EditorWindowTest, DictionaryFieldsChooseTheirKeyboardSide) {
    WriteSection(10, {{"HAUS", "\xC4\xCE\xCC"}});
    ShowEditor();
    Load(10);
    Page().OnToggleView();
    const std::pair<int, KeyboardSide> cases[] = {
        {0, KeyboardSide::latin}, {1, KeyboardSide::cyrillic}, {0, KeyboardSide::latin}};
    for (const auto& [field, side] : cases) {
        // A focus-in event is sent straight to the edit rather than moving the real focus.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(Window().Edit(field), &focus);
        EXPECT_EQ(m_dialog->CurrentKeyboardSide(), side) << field;
    }
}

TEST_F(EditorWindowTest, DictionaryFieldsTypeOnTheirSideWithItsPictureAndTranslation) {
    // German translation on the Latin side, the Russian standard one on the Cyrillic side.
    ApplicationProfile().WriteInt("interface", "layout1", 1);
    ApplicationProfile().WriteInt("interface", "layout2", 1);
    struct Case {
        int selector;
        int field;
        bool latin;
    };
    // Each case is a selector, a field and whether that field types on the Latin side; sections 10
    // and 11 have the two sides swapped.
    const Case cases[] = {{10, 0, true}, {10, 1, false}, {11, 0, false}, {11, 1, true}};
    for (const Case& c : cases) {
        WriteSection(c.selector, {{"A", "A"}});
        ShowEditor();
        Load(c.selector);
        // The view left over from the previous case may be either one, so toggle only when the
        // section view is showing.
        if (Page().IsSectionView()) {
            Page().OnToggleView();
        }
        DeviceTextEdit* field = Window().Edit(c.field);
        field->setFocus();
        field->moveCursor(QTextCursor::End);
        ASSERT_TRUE(field->hasFocus()) << c.selector << c.field << Page().IsSectionView();
        // Deliver the events posted by the focus change so that the keyboard side and its picture
        // are updated before they are checked.
        QCoreApplication::sendPostedEvents();
        const KeyboardSide side = c.latin ? KeyboardSide::latin : KeyboardSide::cyrillic;
        EXPECT_EQ(m_dialog->CurrentKeyboardSide(), side) << c.selector << c.field;
        EXPECT_EQ(m_dialog->Picture()->Model().ShownLayout(), PictureLayoutOf(side));
        // The key at the place of a US Q and the one of a US Y: Й on the Cyrillic side, Z on
        // the Latin side (German Y and Z swap places).
        Key(field, Qt::Key_Q, Qt::NoModifier, "q");
        Key(field, Qt::Key_Y, Qt::NoModifier, "y");
        EXPECT_EQ(field->toPlainText(), QString::fromUtf8(c.latin ? "AQZ" : "AЙН"));
        // Move the focus away and clear the modified flag so that the next case starts from an
        // unmodified page.
        Window().Edit(2)->setFocus();
        Page().ClearModified();
    }
}

// The Up key on the day section of the date picker moves 03/08 to 03/09 in the first field, marks
// the record modified and leaves undo disabled.
TEST_F(EditorWindowTest, APickerChangedByTheUserMarksTheRecord) {
    WriteSection(4, {{"03/08/2024", "FRAUENTAG"}});
    ShowEditor();
    Load(4);
    Page().OnToggleView();
    DateTimePicker* date = Window().Picker(id::kDatePicker);
    ASSERT_TRUE(date->isVisible());
    ASSERT_TRUE(date->isEnabled());
    date->setFocus();
    // Choosing the day section makes the Up key change the day rather than the month or the year.
    date->setCurrentSection(QDateTimeEdit::DaySection);
    Key(date, Qt::Key_Up);
    EXPECT_TRUE(Page().IsModified());
    EXPECT_FALSE(Page().IsCommandEnabled(kUndoButton));
    EXPECT_EQ(Window().EditText(id::kEdits[0]).substr(0, 5), "03/09");
}

// After an edit and a switch to the section view, which refills the list, row 1500 of 2000 is
// still current, scrolled into view and still shows its own record.
TEST_F(EditorWindowTest, TheRecordOnShowStaysInViewAfterARefill) {
    Records many;
    for (int i = 0; i < 2000; ++i) {
        many.push_back({"NAME" + std::to_string(i), ""});
    }
    WriteSection(3, many);
    ShowEditor();
    Load(3);
    Page().OnToggleView();
    QListView* list = Window().RecordList();
    // A row far down the list, so that it stays visible only if the list scrolls to it again.
    const QModelIndex row = list->model()->index(1500, 0);
    list->setCurrentIndex(row);
    Window().Edit(1)->TypeByte('X');
    Page().OnToggleView();
    EXPECT_EQ(list->currentIndex().row(), 1500);
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(list->currentIndex())));
    EXPECT_EQ(list->model()->index(1500, 0).data().toString(), "NAME1500");
}

// A command that cannot run shows its disabled artwork, and a field that takes no more
// characters looks read-only; both look as before once they work again.
TEST_F(EditorWindowTest, DisabledCommandsAndFullFieldsLookIt) {
    // Field lengths chosen so that LimitsLocked holds as soon as the record shows.
    WriteSection(3, {{std::string(200, 'A'), std::string(48, 'B')}});
    ShowEditor();
    Load(3);
    ImageButtonBar* bar = Window().ButtonBar();
    // Grabs only the button's rectangle, so two grabs can be compared image to image.
    const auto look = [bar](int button) { return bar->grab(bar->ButtonRect(button)).toImage(); };
    const QImage undoDisabled = look(kUndoButton);
    const QImage saveEnabled = look(kSaveButton);
    Page().OnToggleView();
    DeviceTextEdit* text = Window().Edit(1);
    const QColor face = QApplication::palette(text).color(QPalette::Window);
    const QColor base = QApplication::palette(text).color(QPalette::Base);
    // Without two different colours the checks below could not tell a locked field from a free
    // one.
    ASSERT_NE(face, base);
    ASSERT_TRUE(Page().LimitsLocked());
    EXPECT_EQ(Window().Edit(0)->palette().color(QPalette::Base), face);
    EXPECT_EQ(text->palette().color(QPalette::Base), face);
    text->moveCursor(QTextCursor::End);
    // Byte 8 at the end removes one character, which brings the record under its limit and gives
    // both fields their base colour again.
    text->TypeByte(8);
    ASSERT_FALSE(Page().LimitsLocked());
    EXPECT_EQ(text->palette().color(QPalette::Base), base);
    EXPECT_EQ(Window().Edit(0)->palette().color(QPalette::Base), base);
    ASSERT_TRUE(Page().IsCommandEnabled(kUndoButton));
    // Undo is enabled after the edit, so its look has to differ from the disabled one grabbed
    // before.
    EXPECT_NE(look(kUndoButton), undoDisabled);
    Window().ButtonBar()->SetButtonDisabled(kSaveButton, true);
    EXPECT_NE(look(kSaveButton), saveEnabled);
}

// A click on another line leaves the record on show: an emptied one is deleted, an edited one
// stored. The line clicked shows then, and the list highlights it.
TEST_F(EditorWindowTest, AClickAwayFromAnEditedRecordHighlightsTheLineClicked) {
    struct Case {
        const char* what;
        bool empty;
        std::size_t count;
        int shown;
    };
    for (const Case& c : {Case{"emptied", true, 2, 1}, Case{"edited", false, 3, 2}}) {
        WriteSection(3, {{"A", "1"}, {"B", "2"}, {"C", "3"}});
        ShowEditor();
        Load(3);
        Page().OnToggleView();
        QListView* list = Window().RecordList();
        for (const int field : {0, 1}) {
            // Select all, then type either byte 8 to empty the field or 'X' to overwrite it.
            Window().Edit(field)->selectAll();
            Window().Edit(field)->TypeByte(c.empty ? 8 : 'X');
        }
        ASSERT_TRUE(Page().IsModified()) << c.what;
        const QPoint line2 = list->visualRect(list->model()->index(2, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line2);
        QCoreApplication::processEvents();
        ASSERT_EQ(g_records.Count(), c.count) << c.what;
        EXPECT_EQ(Page().CurrentRecord(), c.shown) << c.what;
        EXPECT_EQ(Window().EditText(id::kEdits[0]), "C") << c.what;
        EXPECT_EQ(list->currentIndex().row(), c.shown) << c.what;
        const QModelIndexList selected = list->selectionModel()->selectedIndexes();
        ASSERT_EQ(selected.size(), 1) << c.what;
        EXPECT_EQ(selected[0].row(), c.shown) << c.what;
        // Clear the modified flag and go back to the section view so the next case loads without a
        // question.
        Page().ClearModified();
        Page().OnToggleView();
    }
}

// A session as a person has it, by keys and clicks, in every section: two records from a file,
// insert and type, choose a record, type and undo, delete, toggle the views, save and load again.
struct SessionCase {
    int selector;
    Records records;
};

class EditorSessionTest : public EditorWindowFixture,
                          public ::testing::WithParamInterface<SessionCase> {
protected:
    // Makes the line current without a mouse click.
    void Choose(int line) {
        QListView* list = Window().RecordList();
        list->setCurrentIndex(list->model()->index(line, 0));
    }
    // The key code is derived as Qt::Key_A plus the letter's distance from 'A', so only the
    // letters 'A' to 'Z' get their matching key.
    void TypeIntoFocus(const std::string& text) {
        for (const char c : text) {
            Key(QApplication::focusWidget(), Qt::Key_A + (c - 'A'), Qt::NoModifier,
                QString(QChar(c)));
        }
    }
    void Alt(Qt::Key key) { Key(QApplication::focusWidget(), key, Qt::AltModifier); }
    // The whole section file as raw bytes, so files can be compared byte for byte.
    std::string FileBytes(int selector) {
        std::ifstream in(SectionFilePath(selector), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
};

// The session must leave exactly its steps in the file, and a read-only section must leave the
// file untouched.
TEST_P(EditorSessionTest, EveryStepLandsInTheFile) {
    const SessionCase& c = GetParam();
    WriteSection(c.selector, c.records);
    // Kept to compare with the file later: in full for a read-only section, and by its first
    // record for the others.
    const std::string before = FileBytes(c.selector);
    ShowEditor();
    Load(c.selector);
    ASSERT_EQ(Window().RecordList()->model()->rowCount(), 2);
    Window().RecordList()->setFocus();
    Alt(Qt::Key_C);
    ASSERT_FALSE(Page().IsSectionView());
    // In a read-only section every editing and saving key is ignored, so the store, the modified
    // flag and the file all stay unchanged.
    if (IsReadOnlySection(c.selector)) {
        for (const Qt::Key key : {Qt::Key_I, Qt::Key_D, Qt::Key_U, Qt::Key_S}) {
            Alt(key);
        }
        Alt(Qt::Key_C);
        EXPECT_FALSE(Page().IsModified());
        EXPECT_EQ(g_records.Count(), 2u);
        EXPECT_EQ(FileBytes(c.selector), before);
        return;
    }
    Choose(1);
    Alt(Qt::Key_I);
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<DeviceTextEdit*>(first), nullptr);
    TypeIntoFocus("NEU");
    // Choosing another line stores the inserted record, so the store holds three.
    Choose(0);
    ASSERT_EQ(g_records.Count(), 3u);
    // Type X at the end of the first field, then Alt+U takes it away, so that record goes back to
    // its original text.
    first->setFocus();
    qobject_cast<DeviceTextEdit*>(first)->moveCursor(QTextCursor::End);
    TypeIntoFocus("X");
    Alt(Qt::Key_U);
    Choose(1);
    Alt(Qt::Key_D);
    // After the delete the record on show is still the one at index 1.
    EXPECT_EQ(Page().CurrentRecord(), 1);
    // Two toggles go back to the section view and into the record view again before Alt+S saves.
    Alt(Qt::Key_C);
    Alt(Qt::Key_C);
    Alt(Qt::Key_S);
    EXPECT_FALSE(Page().IsModified());
    // The save must not raise any message box.
    ASSERT_TRUE(m_runner.shown.empty());

    Window().RecordList()->setFocus();
    Alt(Qt::Key_C);
    Load(c.selector);
    ASSERT_EQ(g_records.Count(), 2u);
    int firstField = 0;
    // Find the index of the field that got the focus after the insert, to read back the text typed
    // into it.
    while (Window().Edit(firstField) != first) {
        ++firstField;
    }
    EXPECT_EQ(g_records.Records()[1].Fields()[static_cast<std::size_t>(firstField)], "NEU");
    // The record that was typed into and undone is stored as it came, to the byte; an
    // anniversary shows the current year, which the device does not store.
    const std::string after = FileBytes(c.selector);
    // The two bytes at offset 40 of the saved file must be 0 and 2.
    EXPECT_EQ(after.substr(40, 2), std::string("\0\2", 2));
    const auto firstRecord = [](const std::string& bytes) {
        // The byte at offset 64 counts the bytes that follow it, so this takes the length byte and
        // the whole first record.
        return bytes.substr(64, 1 + static_cast<unsigned char>(bytes[64]));
    };
    EXPECT_EQ(firstRecord(after), firstRecord(before));
    // Section 4 is left out, as the comment above explains.
    if (c.selector != 4) {
        EXPECT_EQ(g_records.Records()[0].Fields(), c.records[0]);
    }
}

// Names each case after its selector, for example "Section1"; one case per section from 1 to 11.
INSTANTIATE_TEST_SUITE_P(
    Sections, EditorSessionTest,
    ::testing::Values(
        SessionCase{1,
                    {{"ANNA", "0301234", "0170555", "BERLIN", "FREUNDIN"},
                     {"BORIS", "0401111", "", "HAMBURG", ""}}},
        SessionCase{
            2,
            {{"FIRMA", "HERR A", "030", "040", "BERLIN", "NOTIZ"}, {"WERK", "", "", "", "", ""}}},
        SessionCase{3, {{"EINKAUF\r\nMORGEN", "BROT"}, {"ARZT", ""}}},
        SessionCase{4, {{"03/08/2020", "FRAUENTAG"}, {"12/24/2021", "HEILIGABEND"}}},
        SessionCase{5,
                    {{"05/17/2024", "09:30:00", "10:00:00", "ARZT", "09:30:00"},
                     {"05/18/2024", "14:00:00", "15:00:00", "KINO", "14:00:00"}}},
        SessionCase{6, {{"KASSE", "1", "100", ""}, {"BANK", "2", "200", "GIRO"}}},
        SessionCase{7, {{"05/17/2024", "GIRO", "100", "LOHN", ""}, {"05/18/2024", "", "", "", ""}}},
        SessionCase{8,
                    {{"05/17/2024", "GIRO", "100", "MIETE", ""}, {"05/18/2024", "", "", "", ""}}},
        SessionCase{9, {{"05/17/2024", "GIRO", "100", "SPAR", ""}, {"05/18/2024", "", "", "", ""}}},
        SessionCase{10, {{"HAUS", "\xC4\xCE\xCC"}, {"BAUM", "\xC4\xC5\xD0\xC5\xC2\xCE"}}},
        SessionCase{11, {{"\xC4\xCE\xCC", "HAUS"}, {"\xC4\xC5\xD0\xC5\xC2\xCE", "BAUM"}}}),
    [](const auto& info) { return "Section" + std::to_string(info.param.selector); });

// The round trip: a section file as a download made it, one field changed in the editor and
// saved, then sent by the engine: the frames carry the change and nothing else differs.
class EditorRoundTrip : public EditorWindowFixture, protected DeviceBench {
protected:
    // Used in place of the fixture's own SetUp: the bench's temporary directory holds a "data"
    // directory, and the window opens in language 0.
    void SetUp() override {
        Enter((std::filesystem::temp_directory_path() / "q415v-editor-link-XXXXXX").string());
        ASSERT_FALSE(HasFatalFailure());
        setenv("LC_ALL", "C", 1);
        m_dataDir = (m_dir / "data").string();
        std::filesystem::create_directories(m_dataDir);
        Open(0);
    }
    // Stop the simulated device and close the port before the window is destroyed and the bench
    // directory is left.
    void TearDown() override {
        FinishDevice();
        ClosePort();
        m_dialog.reset();
        Leave();
    }
};

// A record as it follows its length byte: the per-record byte, the body, the end byte.
RecordBytes Body(const std::string& text) {
    // A zero byte before the text and another after it.
    const std::string bytes = std::string(1, '\0') + text + std::string(1, '\0');
    return RecordBytes(bytes.begin(), bytes.end());
}

TEST_F(EditorRoundTrip, TheFramesCarryTheEditAndNothingElse) {
    std::vector<RecordBytes> payloads = {
        Body("ANNA\xF0"
             "0301234\xF0\xF0"
             "BERLIN\xF0"
             "FREUNDIN"),
        Body("BORIS\xF0"
             "0401111\xF0\xF0"
             "HAMBURG\r2. STOCK\xF0"),
        Body("CARL\xF0\xF0\xF0\xF0"),
    };
    // The file is written the way a download would have written it, then loaded in the editor as
    // section 1.
    DeviceBench::WriteSection(0, payloads);
    ShowEditor();
    Load(1);
    Page().OnToggleView();
    QListView* list = Window().RecordList();
    // Choose the second record and append '9' to its second field; it is the only edit made.
    list->setCurrentIndex(list->model()->index(1, 0));
    Window().Edit(1)->moveCursor(QTextCursor::End);
    Window().Edit(1)->TypeByte('9');
    Page().OnSave();
    ASSERT_TRUE(m_runner.shown.empty());

    // The engine sends through the port opened on the terminal's slave side, where the simulated
    // device listens.
    ASSERT_TRUE(OpenPortPath(m_terminal.SlavePath().c_str()));
    // The device thread hands its receipt back through the promise, so the test can wait for it
    // with a time limit.
    std::promise<DeviceReceipt> received;
    std::future<DeviceReceipt> receipt = received.get_future();
    StartDevice(Fast(),
                [&received](SimulatedDevice& device) { received.set_value(device.Receive()); });
    RecordingObserver observer;
    EXPECT_TRUE(SendSectionFile(observer, DataFile(0), {}));
    // Waits up to ten seconds for the device to finish receiving.
    ASSERT_EQ(receipt.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    FinishDevice();
    const DeviceReceipt got = receipt.get();
    // Only the second payload changes: 0401111 becomes 04011119, and every other byte of the
    // frames stays as it was written.
    payloads[1] = Body("BORIS\xF0"
                       "04011119\xF0\xF0"
                       "HAMBURG\r2. STOCK\xF0");
    EXPECT_TRUE(got.Complete());
    EXPECT_EQ(got.payloads, payloads);
}

} // namespace
} // namespace q415v::test
