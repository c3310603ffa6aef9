#pragma once

#include "boxes/message_box_params.h"
#include "controls/tool_tip_window.h"
#include "pages/editor_controls.h"
#include "pages/editor_page.h"
#include "pages/exchange_page.h"
#include "pages/keyboard_picture_layout.h"
#include "pages/main_window_rules.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/message_model.h"
#include "textentry/keyboard_app.h"
#include "texts/caption_tables.h"
#include "windows/lazy_tabs.h"

#include <QDialog>
#include <memory>
#include <string>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace q415v {

class EditorPageWindow;
class ExchangePageWindow;
class ImageButtonBar;
class KeyboardPicture;
class PageTabCtrl;
class SettingsPageWindow;

// The program's one top-level window (template 102): title line, button bar, keyboard picture
// and the tab control over the exchange, editor and settings pages. Its rules are in
// MainWindowRules; this class connects them to the widgets.
class MainWindow : public QDialog,
                   public MainWindowHost,
                   public EditorHost,
                   public KeyboardPictureLayout,
                   public MessageTarget,
                   public WindowKeyHook,
                   public KeyboardSideSource {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Creates the controls and the pages and runs the window's initialisation.
    void InitDialog();
    // InitDialog, then the modal run until the window has closed.
    int RunModal();

    // The parameters of a message box in the window's title and interface font.
    MessageBoxParams PrepareMessageBox(MessageKind kind, const std::string& firstButton,
                                       const std::string& secondButton,
                                       const std::string& message) const;
    // The error with the given text key: stop sign, the single button "35".
    void ShowError(const std::string& messageKey);
    void SetTransferMode(int enable);
    KeyboardSide CurrentKeyboardSide() const override;
    // The tab index of the page on show: 0 exchange, 1 editor, 2 settings.
    int CurrentPage() const;
    // Tab captions and tooltips in the current language.
    void RefreshTexts();
    // Opens the help at the topic of the page on show.
    void OpenHelp();
    // False before the initialisation has finished.
    bool IsCommandEnabled(MainWindowRules::CommandFlag flag) const;

    PageTabCtrl* TabControl() const { return m_tabCtrl; }
    ImageButtonBar* ButtonBar() const { return m_buttonBar; }
    KeyboardPicture* Picture() const { return m_picture; }
    ToolTipWindow& ToolTip() { return m_toolTip; }
    // The settings and editor windows are built the first time their tab is shown or they are
    // asked for here (nullptr before InitDialog and after the close).
    SettingsPageWindow* SettingsWindow();
    EditorPageWindow* EditorWindow();
    ExchangePageWindow* ExchangeWindow() const { return m_exchangeWindow; }
    QWidget* Control(int id) const { return m_controls.Widget(id); }

    // MessageTarget
    bool HandleMessage(const Msg& msg) override;

    // WindowKeyHook: the accelerators of the window and its pages, and Enter.
    bool PreTranslateKey(QWidget* target, const Msg& msg, QKeyEvent* event) override;

    // MainWindowHost
    int AskQuestion(const std::string& messageKey) override;
    void SelectTab(int tab) override;
    void SetTabsEnabled(bool enabled) override;
    void SetButtonDisabled(int index, bool disabled) override;
    void PostToSelf(unsigned message) override;
    int KeyboardPictureState() const override;
    void ShowKeyboardLayout(int layoutId) override;
    void ActivateSystemLayout(KeyboardSide side) override;

    // EditorHost
    int ShowMessage(MessageKind kind, const std::string& firstButton,
                    const std::string& secondButton, const std::string& message) override;
    void SetKeyboardSide(KeyboardSide side) override;
    void SendSwitchSide() override;

    // KeyboardPictureLayout: the user dictionaries' fields show their side's keyboard.
    void SelectLayout(int layout) override { ShowKeyboardLayout(layout); }

public slots:
    void done(int result) override;
    // Escape has no handling of its own: the window closes only through its close request.
    void reject() override {}

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreatePages();
    // Each page's template has a default button, and the last page built took that role from
    // the others: the editor's. Pages built later leave it there; until the editor is built a
    // hidden stand-in holds it, so that no button on show looks the default one.
    void KeepDefaultButton();
    // The five buttons of the bar and one tool per button.
    void CreateButtonBar();
    void SwitchSide();
    // The window's own accelerator table and Enter.
    bool TranslateKeys(const Msg& msg, QKeyEvent* event);
    void Shutdown();
    // The window's texts, in the language of the settings page.
    std::string UiText(const std::string& key) const;
    std::string CaptionText(Caption caption) const;

    // The pages' rules; their windows below refer to them.
    ExchangePage m_exchangePage;
    EditorPage m_editorPage;
    DialogControls m_controls;
    QLabel* m_titleLine = nullptr;
    PageTabCtrl* m_tabCtrl = nullptr;
    ImageButtonBar* m_buttonBar = nullptr;
    KeyboardPicture* m_picture = nullptr;
    ToolTipWindow m_toolTip;
    SettingsPageWindow* m_settingsWindow = nullptr;
    ExchangePageWindow* m_exchangeWindow = nullptr;
    EditorPageWindow* m_editorWindow = nullptr;
    // The two tabs as the rules see them, building their windows when they are first needed.
    LazyTabPage m_settingsTab;
    LazyEditorTab m_editorTab;
    QPushButton* m_defaultStandIn = nullptr;
    // Made once the pages exist.
    std::unique_ptr<MainWindowRules> m_rules;
    bool m_shutDown = false;
};

// The one main window while it exists: the exchange and settings windows and the application
// object reach it here for the transfer mode, the message boxes and the texts.
extern MainWindow* g_mainWindow;

} // namespace q415v
