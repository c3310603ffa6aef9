#pragma once

#include "tests/boxes/scripted_box_runner.h"
#include "tests/support/section_records.h"
#include "windows/editor_page_window.h"
#include "windows/link_app.h"
#include "windows/main_window.h"

#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace q415v::test {

// The main window with the real editor page under offscreen, in a fresh data directory, the
// "C" locale and the given interface language; message boxes answered from a script.
class EditorWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Open(int language);
    void WriteSection(int selector, const Records& records);
    Records ReadSection(int selector);
    // Shows the editor tab.
    void ShowEditor();
    // Checks the section's radio and clicks the load button.
    void Load(int selector);
    // A key event with the given text, sent to the focus widget through the application's
    // filters as a real key would be.
    void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = QString());
    void Click(int id);

    EditorPageWindow& Window() { return *m_dialog->EditorWindow(); }
    EditorPage& Page() { return m_dialog->EditorWindow()->Page(); }
    QWidget* Control(int id) { return Window().Control(id); }

    LinkApp m_app;
    ScriptedBoxRunner m_runner;
    ScopedModalBoxRunner m_scopedRunner{m_runner};
    std::unique_ptr<MainWindow> m_dialog;
    std::string m_dataDir;
};

} // namespace q415v::test
