/*
 * Builds and drives the editor page for tests. SetUp fixes the locale and user profile,
 * initialises the settings page, creates a temporary data directory and points Q415V_DATA_DIR at
 * it, empties g_records, attaches the page to m_ui and selects the first section before
 * OnInitDialog runs; TearDown detaches the page and removes the directory. The helpers read and
 * write section files by selector, and they act as the user by changing m_ui first and then
 * calling the page handler that reads it.
 */
#include "tests/pages/editor_page_fixture.h"

#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "pages/settings_page.h"
#include "platform/date_locale.h"
#include "tests/support/temp_profile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace q415v::test {

void EditorPageFixture::SetUp() {
    // LC_ALL is set first so every date and time the page formats later uses the same locale.
    setenv("LC_ALL", "C", 1);
    ResetUserProfile("[interface]\nlanguage=0\n");
    g_settingsPage.Initialise();
    std::string pattern = TempDir() + "/editor-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, which is why pattern's own buffer is passed; the
    // environment variable is set only after the directory exists.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dataDir = pattern;
    setenv("Q415V_DATA_DIR", m_dataDir.c_str(), 1);
    // g_records is global, so it is emptied both here and in TearDown to keep one test's records
    // out of the next.
    g_records.RemoveAll();
    m_page.UseSettings(&g_settingsPage);
    m_page.Attach(&m_ui, &m_ui);
    m_page.SetKeyboardPicture(&m_ui);
    ASSERT_TRUE(SetCurrentSectionSelector(kFirstSelector));
    // OnInitDialog runs last, once the settings, the UI and a section selector are in place.
    m_page.OnInitDialog();
}

void EditorPageFixture::TearDown() {
    m_page.Detach();
    m_page.SetKeyboardPicture(nullptr);
    g_records.RemoveAll();
    std::filesystem::remove_all(m_dataDir);
}

void EditorPageFixture::WriteSection(int selector, const Records& records) {
    WriteSectionRecords(selector, records);
}

Records EditorPageFixture::ReadSection(int selector) {
    return ReadSectionRecords(selector);
}

std::string EditorPageFixture::FileBytes(int selector) {
    std::ifstream in(SectionFilePath(selector), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every other radio is unchecked, so only the chosen one is checked when OnLoad reads the
// selection.
void EditorPageFixture::Load(int selector) {
    for (int other = kFirstSelector; other <= kLastSelector; ++other) {
        m_ui.SetChecked(editor_id::SectionRadio(other), other == selector);
    }
    m_page.OnLoad();
}

// The edit text is stored before OnFieldChanged is called, so the handler reads the new text from
// m_ui.
void EditorPageFixture::Type(int field, const std::string& text) {
    m_ui.edits[editor_id::kEdits[field]] = text;
    m_page.OnFieldChanged(field);
}

void EditorPageFixture::Select(int line) {
    m_ui.selectedLine = line;
    m_page.OnRecordSelected();
}

} // namespace q415v::test
