// The editor page worked by the keyboard alone in the real main window: the Tab walk through
// every section's record view, and the page's Alt commands wherever the focus stands.

#include "controls/date_time_picker.h"
#include "data/record_store.h"
#include "data/sections.h"
#include "platform/qt/qt_text.h"
#include "tests/pages/page_texts.h"
#include "tests/windows/editor_window_fixture.h"
#include "textentry/device_text_edit.h"
#include "windows/page_tab_ctrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace q415v::test {
namespace {

namespace id = editor_id;

const Records kPhoneBook = {
    {"ANNA", "0301234", "0170555", "BERLIN", "FREUNDIN"},
    {"BORIS", "0401111", "", "HAMBURG", ""},
};

class EditorKeyboardTest : public EditorWindowFixture {
protected:
    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Key(Focus(), key, modifiers);
        QCoreApplication::processEvents();
    }
    // The controls that show the record's fields and take the focus, as the eye reads them.
    std::vector<QWidget*> FieldsInVisualOrder() {
        std::vector<QWidget*> fields;
        for (int field = 0; field < 6; ++field) {
            QWidget* edit = Window().Edit(field);
            QWidget* picker = Window().Picker(id::PickerOfField(static_cast<std::size_t>(field)));
            for (QWidget* widget : {edit, picker}) {
                if (widget != nullptr && widget->isVisible() && widget->isEnabled()) {
                    fields.push_back(widget);
                }
            }
        }
        std::sort(fields.begin(), fields.end(), [](QWidget* a, QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        return fields;
    }
    bool IsField(QWidget* widget) const {
        return qobject_cast<DeviceTextEdit*>(widget) != nullptr ||
               qobject_cast<DateTimePicker*>(widget) != nullptr;
    }
    // From the record list, Tab (or Shift+Tab from the last field) until the focus leaves the
    // fields: the fields it visited, in order.
    std::vector<QWidget*> Walk(Qt::KeyboardModifiers modifiers) {
        std::vector<QWidget*> visited;
        for (int step = 0; step < 20; ++step) {
            Press(Qt::Key_Tab, modifiers);
            if (!IsField(Focus())) {
                break;
            }
            visited.push_back(Focus());
        }
        return visited;
    }
    void ShowRecordView(int selector) {
        std::vector<std::string> record(SectionFieldCount(selector), "1");
        if (IsDatedSection(selector)) {
            record[0] = "03/08/2024";
        }
        WriteSection(selector, {record});
        ShowEditor();
        Load(selector);
        Window().RecordList()->setFocus();
        Press(Qt::Key_C, Qt::AltModifier);
        ASSERT_FALSE(Page().IsSectionView());
        ASSERT_EQ(Focus(), Window().RecordList());
    }
};

class TabWalkTest : public EditorKeyboardTest, public ::testing::WithParamInterface<int> {};

// Tab from the list visits each field once, top to bottom and left to right (a picker is one
// stop), and Shift+Tab from the last one goes back the same way to the list.
TEST_P(TabWalkTest, VisitsEachFieldOnceInVisualOrder) {
    const int selector = GetParam();
    ShowRecordView(selector);
    const std::vector<QWidget*> expected = FieldsInVisualOrder();
    EXPECT_EQ(Walk(Qt::NoModifier), expected);
    if (expected.empty()) {
        return;
    }
    expected.back()->setFocus();
    std::vector<QWidget*> back = Walk(Qt::ShiftModifier);
    EXPECT_EQ(Focus(), Window().RecordList());
    back.insert(back.begin(), expected.back());
    EXPECT_EQ(back, std::vector<QWidget*>(expected.rbegin(), expected.rend()));
}

INSTANTIATE_TEST_SUITE_P(EverySection, TabWalkTest,
                         ::testing::Range(kFirstSelector, kLastSelector + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Section" + std::to_string(info.param);
                         });

TEST_F(EditorKeyboardTest, AltSAfterTabFromTheLastFieldSaves) {
    ShowRecordView(1);
    const std::vector<QWidget*> fields = FieldsInVisualOrder();
    ASSERT_FALSE(fields.empty());
    fields.back()->setFocus();
    Key(Focus(), Qt::Key_X, Qt::NoModifier, "X");
    ASSERT_TRUE(Page().IsModified());
    Press(Qt::Key_Tab);
    ASSERT_FALSE(Window().isAncestorOf(Focus()));
    Press(Qt::Key_S, Qt::AltModifier);
    EXPECT_FALSE(Page().IsModified());
    EXPECT_EQ(ReadSection(1)[0][4], "X1");
}

TEST_F(EditorKeyboardTest, AltCommandsActFromTheTabBarAfterTheTabWasClicked) {
    WriteSection(3, {{"EINKAUF", "BROT"}});
    ShowEditor();
    Load(3);
    m_dialog->TabControl()->Tabs()->setFocus();
    Press(Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(Page().IsSectionView());
    Press(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(g_records.Count(), 2u);
    m_dialog->TabControl()->Tabs()->setFocus();
    Press(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(g_records.Count(), 1u);
}

// "Yes" to the question a section radio raises saves, and the list the save had focused is
// hidden then: the focus stays on the radio the user chose, inside the page.
TEST_F(EditorKeyboardTest, YesToTheUnsavedQuestionOfARadioKeepsTheFocusOnTheRadio) {
    WriteSection(1, kPhoneBook);
    ShowEditor();
    Load(1);
    Window().Edit(0)->TypeByte('Z');
    Page().OnFieldChanged(0);
    ASSERT_TRUE(Page().IsModified());
    auto* radio = qobject_cast<QAbstractButton*>(Control(id::SectionRadio(3)));
    radio->setFocus();
    m_runner.answers = {1};
    radio->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_runner.shown.size(), 1u);
    EXPECT_EQ(ReadSection(1)[0][0], "ZANNA");
    EXPECT_EQ(Focus(), radio);
}

// The fields' context menu is a mouse user's only copy and paste: it reads the profile's texts
// in the interface language.
TEST_F(EditorKeyboardTest, TheFieldsContextMenuShowsTheProfilesTexts) {
    for (const int language : {0, 1}) {
        Open(language);
        ShowRecordView(3);
        for (const int field : {0, 1}) {
            std::unique_ptr<QMenu> menu(Window().Edit(field)->CreateContextMenu());
            QStringList labels;
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    labels << action->text();
                }
            }
            QStringList expected;
            for (const char* key : {"510", "511", "512", "513", "514", "515"}) {
                expected << ToQString(PageText(key));
            }
            EXPECT_EQ(labels, expected) << "language " << language << ", field " << field;
            EXPECT_FALSE(labels.contains("error"));
        }
    }
}

} // namespace
} // namespace q415v::test
