#pragma once

#include "platform/profile.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/message_model.h"
#include "platform/serial_port.h"
#include "tests/boxes/scripted_box_runner.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_profile.h"
#include "windows/link_app.h"
#include "windows/main_window.h"
#include "windows/page_tab_ctrl.h"
#include "windows/settings_page_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace q415v {

class RecordingHelpViewer : public HelpViewer {
public:
    void OpenHelp(const std::string& anchor) override { opened.push_back(anchor); }
    void CloseHelp() override { ++closed; }
    std::vector<std::string> opened;
    int closed = 0;
};

// Keeps the messages posted to the window, in queue order.
class PostedMessages : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (const Msg* msg = PostedMessage(event)) {
            messages.push_back(msg->message);
        }
        return false;
    }
    std::vector<unsigned> messages;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Open("[interface]\nlanguage=0\n"); }
    void TearDown() override {
        m_dialog.reset();
        SetHelpViewer(nullptr);
        ClosePort();
    }

    void Open(const std::string& profile) {
        m_dialog.reset();
        // A save the main window asks for goes to a data directory of the test's own, and a
        // port the settings apply is a pseudo-terminal of its own, never the machine's.
        setenv("Q415V_DATA_DIR", (test::TempDir() + "/data").c_str(), 1);
        const bool ownPorts = profile.find("[ports]") != std::string::npos;
        test::ResetUserProfile(ownPorts ? profile
                                        : profile + "[ports]\nCOM1=" + m_line.SlavePath() + "\n");
        SetHelpViewer(&m_help);
        m_dialog = std::make_unique<MainWindow>();
        m_dialog->InitDialog();
        m_dialog->show();
        m_dialog->installEventFilter(&m_posted);
        QCoreApplication::sendPostedEvents(m_dialog.get());
        m_posted.messages.clear();
    }

    void SelectTab(int tab) { m_dialog->TabControl()->Tabs()->setCurrentIndex(tab); }
    QWidget* SettingsControl(int id) { return m_dialog->SettingsWindow()->Control(id); }
    void ClickSettings(int id) { qobject_cast<QAbstractButton*>(SettingsControl(id))->click(); }
    void ChooseEntry(int comboId, int index) {
        auto* combo = qobject_cast<QComboBox*>(SettingsControl(comboId));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    void AltKey(Qt::Key key) { QTest::keyClick(m_dialog.get(), key, Qt::AltModifier); }
    int Stored(const char* key) { return ApplicationProfile().ReadInt("interface", key, -99); }
    std::vector<unsigned> DrainPosted() {
        QCoreApplication::sendPostedEvents(m_dialog.get());
        return std::exchange(m_posted.messages, {});
    }

    LinkApp m_app;
    test::ScriptedBoxRunner m_runner;
    ScopedModalBoxRunner m_scopedRunner{m_runner};
    RecordingHelpViewer m_help;
    PostedMessages m_posted;
    test::PtyPair m_line;
    std::unique_ptr<MainWindow> m_dialog;
};

} // namespace q415v
