#pragma once

#include "pages/editor_page.h"
#include "tests/pages/recording_editor.h"
#include "tests/support/section_records.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace q415v::test {

// The editor page driven through the recording stand-in, in a fresh data directory with the
// German-based interface and the "C" locale (dates month first, 24-hour times).
class EditorPageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the section file of selector with records in PC form.
    void WriteSection(int selector, const Records& records);
    Records ReadSection(int selector);
    std::string FileBytes(int selector);
    // Checks the radio of selector and presses the load button.
    void Load(int selector);
    // The user types: the field's edit gets text and the page hears of the change.
    void Type(int field, const std::string& text);
    void Select(int line);
    std::string Edit(int field) { return m_ui.EditText(editor_id::kEdits[field]); }
    bool ButtonOn(int button) { return !m_ui.buttonDisabled[button]; }

    EditorPage m_page;
    RecordingEditor m_ui;
    std::string m_dataDir;
};

} // namespace q415v::test
