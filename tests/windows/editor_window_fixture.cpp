/*
 * Fixture plumbing for the editor tests: SetUp gives each test a fresh temporary data directory
 * and the "C" locale, then opens the main window through Open, which the tests can call again to
 * switch the interface language. The helpers drive the real window from there: ShowEditor picks
 * the editor tab, Load clicks a section radio and then the load button, and Key and Click deliver
 * input the way the widgets would get it. TearDown destroys the window before closing the port and
 * deleting the directory.
 */
#include "tests/windows/editor_window_fixture.h"

#include "data/record_store.h"
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "platform/date_locale.h"
#include "platform/serial_port.h"
#include "tests/support/temp_profile.h"
#include "windows/page_tab_ctrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <cstdlib>
#include <filesystem>

namespace q415v::test {

void EditorWindowFixture::SetUp() {
    // Fix the locale before anything reads it, so number and date text does not depend on the
    // machine running the tests.
    setenv("LC_ALL", "C", 1);
    // mkdtemp replaces the trailing XXXXXX in place, so the string holds the real directory name
    // once the call succeeds.
    std::string pattern = TempDir() + "/editor-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dataDir = pattern;
    // Set before Open so the main window and the section files it reads and writes use this
    // directory.
    setenv("Q415V_DATA_DIR", m_dataDir.c_str(), 1);
    Open(0);
}

void EditorWindowFixture::TearDown() {
    // Destroy the window first, because it may still hold the port and files inside the directory
    // removed below.
    m_dialog.reset();
    ClosePort();
    std::filesystem::remove_all(m_dataDir);
}

void EditorWindowFixture::Open(int language) {
    // Drop any earlier window and the loaded records before the profile changes, so the new window
    // starts from the new language and no records.
    m_dialog.reset();
    g_records.RemoveAll();
    ResetUserProfile("[interface]\nlanguage=" + std::to_string(language) + "\n");
    m_dialog = std::make_unique<MainWindow>();
    m_dialog->InitDialog();
    m_dialog->show();
    // Make the window active and flush pending events so that focus and key handling behave as
    // they do on screen.
    QApplication::setActiveWindow(m_dialog.get());
    QCoreApplication::processEvents();
}

void EditorWindowFixture::WriteSection(int selector, const Records& records) {
    WriteSectionRecords(selector, records);
}

Records EditorWindowFixture::ReadSection(int selector) {
    return ReadSectionRecords(selector);
}

void EditorWindowFixture::ShowEditor() {
    // Index 1 of the tab control is the editor tab.
    m_dialog->TabControl()->Tabs()->setCurrentIndex(1);
    QCoreApplication::processEvents();
}

void EditorWindowFixture::Load(int selector) {
    // Check the radio first, because the load button loads whichever section radio is checked.
    qobject_cast<QAbstractButton*>(Control(editor_id::SectionRadio(selector)))->click();
    Click(editor_id::kLoad);
}

void EditorWindowFixture::Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers,
                              const QString& text) {
    // Send a press and a release so that widgets acting on either event see a complete keystroke.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void EditorWindowFixture::Click(int id) {
    qobject_cast<QAbstractButton*>(Control(id))->click();
}

} // namespace q415v::test
