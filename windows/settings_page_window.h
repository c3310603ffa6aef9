#pragma once

#include "pages/settings_page.h"
#include "pages/tab_pages.h"
#include "platform/qt/dialog_template.h"

#include <QWidget>

class QKeyEvent;

namespace q415v {

// The window of the settings page (template 130): the widgets behind SettingsPage's controls,
// and the page's link to the main window.
class SettingsPageWindow : public QWidget,
                           public TabPage,
                           public SettingsControls,
                           public SettingsHost {
    Q_OBJECT
public:
    // Builds the controls, attaches the window to page and runs the page's initialisation.
    SettingsPageWindow(SettingsPage& page, QWidget* parent);
    ~SettingsPageWindow() override;

    // Key handling before dispatch: Enter never reaches the controls; a key-down of Enter
    // while OK has the focus applies. True when the key was taken.
    bool PreTranslateKey(QKeyEvent* event);

    QWidget* Control(int id) const { return m_controls.Widget(id); }

    // TabPage
    void ShowPage(bool visible) override { setVisible(visible); }

    // SettingsControls
    void SetText(int id, const std::string& text) override;
    void SetChecked(int id, bool checked) override;
    bool IsChecked(int id) const override;
    void SetEntries(int comboId, const std::vector<std::string>& entries) override;
    int SelectedEntry(int comboId) const override;
    void SelectEntry(int comboId, int index) override;

    // SettingsHost
    void RefreshMainTexts() override;
    KeyboardSide CurrentKeyboardSide() const override;
    void PostKeyboardMode(unsigned message) override;
    bool OpenPort(int number) override;
    void ShowError(const std::string& messageKey) override;

private:
    void ConnectChangeNotifications();

    SettingsPage& m_page;
    DialogControls m_controls;
    // A radio's check has been counted and the click that caused it is still to come.
    bool m_clickCounted = false;
};

} // namespace q415v
