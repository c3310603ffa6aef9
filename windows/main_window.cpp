/*
 * The program's main dialog: a tab control, a title line, an image button bar with tool tips and a
 * keyboard picture, built from a template with three custom widgets. The exchange window is made
 * at start; the settings and editor windows are built on first request through the lazy tabs'
 * sources. MainWindowRules decides tab changes, the keyboard side and which commands are enabled.
 * Keys given to PreTranslateKey go first to the page holding the focus, then to the accelerator
 * table; its commands reach LinkApp::OnCommand and come back as messages for HandleMessage.
 * Shutdown releases the rules before the page windows and runs at most once.
 */
#include "windows/main_window.h"

#include "boxes/message_box_runner.h"
#include "controls/image_button_bar.h"
#include "data/record_store.h"
#include "pages/accelerator_table.h"
#include "pages/editor_ids.h"
#include "pages/help_contexts.h"
#include "platform/profile.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/interface_fonts.h"
#include "platform/qt/qt_text.h"
#include "platform/serial_port.h"
#include "platform/system_keyboard.h"
#include "resources/icon_resources.h"
#include "textentry/keyboard_picture.h"
#include "textentry/qt_virtual_keys.h"
#include "texts/text_keys.h"
#include "texts/ui_texts.h"
#include "windows/app_templates.h"
#include "windows/editor_page_window.h"
#include "windows/exchange_page_window.h"
#include "windows/link_app.h"
#include "windows/page_tab_ctrl.h"
#include "windows/settings_page_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

namespace q415v {

// Set in InitDialog and cleared by the destructor. LinkApp::OnCommand and the exchange window read
// it and do nothing while it is null.
MainWindow* g_mainWindow = nullptr;

namespace {

// Tab captions by tab index.
constexpr const char* kTabCaptionKeys[] = {text_key::kExchangeTab, text_key::kEditorTab,
                                           text_key::kSettingsTab};

// The bar's buttons: icon numbers (normal, hot), the disabled artwork and the message each
// sends.
struct BarButton {
    int normal;
    int hot;
    const char* disabled;
    unsigned message;
};

// Button 0 is the side switch: set 0 (Latin side) here, set 1 (Cyrillic side) below.
constexpr BarButton kBarButtons[] = {
    {306, 307, "side_latin_disabled", UM_SWITCH_SIDE},
    {220, 221, "keyboard_disabled", UM_TOGGLE_PICTURE},
    {204, 205, "help_disabled", WM_HELP},
    {147, 146, "about_disabled", UM_SHOW_ABOUT},
    {145, 144, "exit_disabled", WM_CLOSE},
};
// Replaces button 0's icons while the Cyrillic side is active; it sends the same message as the
// Latin set.
constexpr BarButton kCyrillicSide{303, 304, "side_cyrillic_disabled", UM_SWITCH_SIDE};
// Tooltip texts of tools 1 to 5 (buttons 0 to 4).
constexpr const char* kToolTextKeys[] = {text_key::kKeyboardSides, text_key::kKeyboardPictureTool,
                                         text_key::kHelpTool, text_key::kAboutTool,
                                         text_key::kExitTool};

// Matches the five rows of kBarButtons and of kToolTextKeys.
constexpr int kButtonCount = 5;
constexpr int kIconSize = 32;

IconSet LoadIcons(const BarButton& button) {
    return IconSet{NumberedIconPixmap(button.normal), NumberedIconPixmap(button.hot),
                   NamedIconPixmap(button.disabled)};
}

// Button index's area in the bar: 33 pixels square, left edges 34 pixels apart.
QRect ButtonArea(int index) {
    // Index 2 covers x 68 to 100 and index 3 starts at 102. The one-pixel gap keeps neighbouring
    // buttons and tool areas apart.
    return QRect(34 * index, 0, 33, 33);
}

bool IsEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// Each source builds its window only when asked to build. Otherwise it returns the current
// pointer, which stays null until the first build.
MainWindow::MainWindow(QWidget* parent)
    : QDialog(parent), m_settingsTab([this](bool build) -> TabPage* {
          return build ? SettingsWindow() : m_settingsWindow;
      }),
      m_editorTab(
          [this](bool build) -> EditorTab* { return build ? EditorWindow() : m_editorWindow; }) {
    // Title bar with minimise but no maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
}

MainWindow::~MainWindow() {
    Shutdown();
    if (g_mainWindow == this) {
        g_mainWindow = nullptr;
    }
}

// Must run before exec. It builds the controls, publishes g_mainWindow, creates the pages and the
// rules, and only then wires the tab signal whose handler uses m_rules.
void MainWindow::InitDialog() {
    m_controls = BuildDialog(MainWindowTemplate(), this,
                             [](const ControlTemplate& control, QWidget* parent) -> QWidget* {
                                 if (control.id == main_id::kTabControl) {
                                     return new PageTabCtrl(parent);
                                 }
                                 if (control.id == main_id::kButtonBar) {
                                     return new ImageButtonBar(parent);
                                 }
                                 if (control.id == main_id::kKeyboardPicture) {
                                     return new KeyboardPicture(parent);
                                 }
                                 return nullptr;
                             });
    m_titleLine = m_controls.Get<QLabel>(main_id::kTitleLine);
    m_tabCtrl = qobject_cast<PageTabCtrl*>(m_controls.Widget(main_id::kTabControl));
    m_buttonBar = m_controls.Get<ImageButtonBar>(main_id::kButtonBar);
    m_picture = m_controls.Get<KeyboardPicture>(main_id::kKeyboardPicture);
    setWindowIcon(QIcon(NumberedIconPixmap(kProgramIconNumber)));
    // Published before CreatePages, so page code that runs there already finds the main window.
    g_mainWindow = this;

    setWindowTitle(ToQString(CaptionText(Caption::WindowTitle)));
    m_titleLine->setText(ToQString(CaptionText(Caption::TitleLine)));
    m_titleLine->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_tabCtrl->setFont(InterfaceFont());
    m_tabCtrl->Tabs()->setFont(InterfaceFont());
    m_titleLine->setFont(InterfaceBoldFont());

    CreatePages();
    // The port index is read from the profile's interface section, defaulting to 0. This happens
    // after CreatePages has initialised the settings page.
    g_settingsPage.SetComIndex(ApplicationProfile().ReadInt("interface", "com", 0));

    // The tabs are added before currentChanged is connected, so the index change caused by adding
    // the first tab reaches no handler. Their real captions come from RefreshTexts.
    for (int i = 0; i < 3; ++i) {
        m_tabCtrl->Tabs()->addTab(QStringLiteral("_"));
    }
    connect(m_tabCtrl->Tabs(), &QTabBar::currentChanged, this,
            [this](int tab) { m_rules->OnTabChanged(tab); });
    CreateButtonBar();

    RefreshTexts();
    // The logo, unless a keyboard was on show at the last close: that one at once, no roll.
    m_picture->LoadLogo();
    m_picture->SetLayouts(kLatinLayout, kCyrillicLayout);
    m_picture->RestoreState(ApplicationProfile().ReadInt("interface", "kbdstate", 0));
    // The side is started before button 0's image is chosen from it and before the commands are
    // enabled.
    m_rules->StartKeyboardSide();
    m_buttonBar->SetButtonImage(0, SideIndex(m_rules->GetKeyboardSide()));
    m_rules->EnableCommands();
    // Registers this window with the keyboard application; Shutdown clears the registration before
    // the pages are deleted.
    if (KeyboardApp* keyboard = KeyboardApp::Instance()) {
        keyboard->SetWindowHook(this);
    }
}

void MainWindow::CreatePages() {
    // The settings first: they set the text section every other page's texts come from. Only
    // the exchange page, on show from the start, is built now.
    g_settingsPage.Initialise();
    m_exchangePage.UseSettings(&g_settingsPage);
    m_editorPage.UseSettings(&g_settingsPage);
    // Built and shown at once because it is the page on show at start, and the rules take it by
    // reference.
    m_exchangeWindow = new ExchangePageWindow(m_exchangePage, this);
    m_exchangeWindow->show();
    // Until the editor window exists, this hidden button holds the default role. EditorWindow
    // deletes it once the editor's load button has taken over.
    m_defaultStandIn = new QPushButton(this);
    m_defaultStandIn->hide();
    KeepDefaultButton();
    m_editorPage.SetKeyboardPicture(this);
    // Made last. Its existence gates the lazy builds in SettingsWindow and EditorWindow, so
    // neither builds anything before this point.
    m_rules = std::make_unique<MainWindowRules>(*this, *m_exchangeWindow, m_editorTab,
                                                m_settingsTab, g_settingsPage);
}

SettingsPageWindow* MainWindow::SettingsWindow() {
    // Returns null while there are no rules, and builds the window at most once.
    if (m_settingsWindow == nullptr && m_rules) {
        m_settingsWindow = new SettingsPageWindow(g_settingsPage, this);
        KeepDefaultButton();
    }
    return m_settingsWindow;
}

EditorPageWindow* MainWindow::EditorWindow() {
    if (m_editorWindow == nullptr && m_rules) {
        // The main window serves as the editor's host and as its keyboard side source, as well as
        // its parent.
        m_editorWindow = new EditorPageWindow(m_editorPage, *this, this, this);
        KeepDefaultButton();
        delete std::exchange(m_defaultStandIn, nullptr);
    }
    return m_editorWindow;
}

void MainWindow::KeepDefaultButton() {
    auto* button = m_editorWindow ? m_editorWindow->Control(editor_id::kLoad) : m_defaultStandIn;
    qobject_cast<QPushButton*>(button)->setDefault(true);
}

void MainWindow::CreateButtonBar() {
    const QSize iconSize(kIconSize, kIconSize);
    // Button 0 toggles between the Latin and Cyrillic icon sets; buttons 1 to 4 are plain buttons.
    m_buttonBar->AddToggleButton(ButtonArea(0), iconSize, LoadIcons(kBarButtons[0]),
                                 LoadIcons(kCyrillicSide), kBarButtons[0].message);
    for (int i = 1; i < kButtonCount; ++i) {
        m_buttonBar->AddButton(ButtonArea(i), iconSize, LoadIcons(kBarButtons[i]),
                               kBarButtons[i].message);
    }
    m_toolTip.Create(m_buttonBar);
    m_toolTip.setFont(InterfaceFont());
    for (int i = 0; i < kButtonCount; ++i) {
        // Tool ids run from 1, one above the button index, which matches the ids used by
        // SetToolText in RefreshTexts.
        m_toolTip.AddTool("", ButtonArea(i), i + 1);
    }
}

void MainWindow::SwitchSide() {
    m_rules->SwitchSide();
    // The side switch shows the side now active.
    m_buttonBar->SetButtonImage(0, SideIndex(m_rules->GetKeyboardSide()));
}

int MainWindow::RunModal() {
    InitDialog();
    return exec();
}

void MainWindow::RefreshTexts() {
    m_tabCtrl->Tabs()->SetPadding(12, 3);
    for (int i = 0; i < 3; ++i) {
        // Captions and names come in the settings page's current language, so calling this again
        // after a language change relabels the tabs, the tool tips and the buttons.
        m_tabCtrl->Tabs()->setTabText(i, ToQString(UiText(kTabCaptionKeys[i])));
    }
    for (int i = 0; i < kButtonCount; ++i) {
        m_toolTip.SetToolText(UiText(kToolTextKeys[i]), i + 1);
        m_buttonBar->SetButtonName(i, ToQString(UiText(kToolTextKeys[i])));
    }
    m_tabCtrl->update();
}

void MainWindow::SetTransferMode(int enable) {
    if (m_rules) {
        m_rules->SetTransferMode(enable);
    }
}

KeyboardSide MainWindow::CurrentKeyboardSide() const {
    // Before the rules exist, the side reads as Latin and the page as 0.
    return m_rules ? m_rules->GetKeyboardSide() : KeyboardSide::latin;
}

int MainWindow::CurrentPage() const {
    return m_rules ? m_rules->CurrentPage() : 0;
}

bool MainWindow::IsCommandEnabled(MainWindowRules::CommandFlag flag) const {
    // Every command counts as disabled while there are no rules.
    return m_rules && m_rules->IsCommandEnabled(flag);
}

MessageBoxParams MainWindow::PrepareMessageBox(MessageKind kind, const std::string& firstButton,
                                               const std::string& secondButton,
                                               const std::string& message) const {
    // Every box gets the interface font and the window title. An empty second button text is
    // passed on as it is, as ShowError does.
    MessageBoxParams params;
    params.font = InterfaceFont();
    params.kind = kind;
    params.title = CaptionText(Caption::WindowTitle);
    params.firstButton = firstButton;
    params.secondButton = secondButton;
    params.message = message;
    return params;
}

// Asks with Yes and No in the current language and returns whatever RunMessageBox returns.
int MainWindow::AskQuestion(const std::string& messageKey) {
    return RunMessageBox(g_smallMessageBox,
                         PrepareMessageBox(MessageKind::question, UiText(text_key::kYes),
                                           UiText(text_key::kNo), UiText(messageKey)));
}

void MainWindow::ShowError(const std::string& messageKey) {
    RunMessageBox(g_smallMessageBox, PrepareMessageBox(MessageKind::stop, UiText(text_key::kOk), "",
                                                       UiText(messageKey)));
}

std::string MainWindow::UiText(const std::string& key) const {
    return q415v::UiText(g_settingsPage.Language(), key);
}

std::string MainWindow::CaptionText(Caption caption) const {
    return q415v::CaptionText(caption, g_settingsPage.Language());
}

void MainWindow::SelectTab(int tab) {
    // Setting the tab from here is not a user's selection: no page switch.
    const QSignalBlocker blocker(m_tabCtrl->Tabs());
    m_tabCtrl->Tabs()->setCurrentIndex(tab);
}

void MainWindow::SetTabsEnabled(bool enabled) {
    m_tabCtrl->setEnabled(enabled);
}

void MainWindow::SetButtonDisabled(int index, bool disabled) {
    m_buttonBar->SetButtonDisabled(index, disabled);
}

void MainWindow::PostToSelf(unsigned message) {
    PostMsg(this, message);
}

int MainWindow::KeyboardPictureState() const {
    return m_picture != nullptr ? m_picture->SavedState() : 0;
}

void MainWindow::ShowKeyboardLayout(int layoutId) {
    if (m_picture != nullptr) {
        m_picture->ShowLayout(layoutId, true);
    }
}

void MainWindow::ActivateSystemLayout(KeyboardSide side) {
    q415v::ActivateSystemLayout(CurrentSystemKeyboard(), side);
}

int MainWindow::ShowMessage(MessageKind kind, const std::string& firstButton,
                            const std::string& secondButton, const std::string& message) {
    return RunMessageBox(g_smallMessageBox,
                         PrepareMessageBox(kind, firstButton, secondButton, message));
}

void MainWindow::SetKeyboardSide(KeyboardSide side) {
    if (m_rules) {
        m_rules->SetKeyboardSide(side);
    }
}

void MainWindow::SendSwitchSide() {
    SendMsg(this, UM_SWITCH_SIDE);
}

void MainWindow::OpenHelp() {
    // The help anchor follows the current page, which is 0 before the rules exist.
    CurrentHelpViewer().OpenHelp(HelpAnchor(HelpContextForPage(CurrentPage())));
}

bool MainWindow::HandleMessage(const Msg& msg) {
    switch (msg.message) {
    // The message is taken even without rules; in that case nothing changes.
    case UM_SWITCH_SIDE:
        if (m_rules) {
            SwitchSide();
        }
        return true;
    case UM_SHOW_ABOUT:
        RunAboutBox(InterfaceFont(), CaptionText(Caption::AboutTitle));
        return true;
    case UM_TOGGLE_PICTURE:
        if (m_picture != nullptr) {
            m_picture->ToggleLogo();
        }
        return true;
    // close goes through closeEvent, where a running transfer or the rules can refuse it.
    case WM_CLOSE:
        close();
        return true;
    case WM_HELP:
        OpenHelp();
        return true;
    default:
        return false;
    }
}

bool MainWindow::event(QEvent* event) {
    // Messages posted through PostMsg are taken here, before the dialog's own event handling.
    if (DeliverPostedMessage(event, *this)) {
        return true;
    }
    return QDialog::event(event);
}

bool MainWindow::PreTranslateKey(QWidget* target, const Msg& msg, QKeyEvent* event) {
    // Keys aimed at widgets outside this window are left alone.
    if (target == nullptr || (target != this && !isAncestorOf(target))) {
        return false;
    }
    // The innermost page first, as its own hook would run before the window's.
    if (m_settingsWindow &&
        (target == m_settingsWindow || m_settingsWindow->isAncestorOf(target)) &&
        m_settingsWindow->PreTranslateKey(event)) {
        return true;
    }
    if (m_exchangeWindow &&
        (target == m_exchangeWindow || m_exchangeWindow->isAncestorOf(target)) &&
        m_exchangeWindow->PreTranslateKey(event)) {
        return true;
    }
    // The editor's commands act wherever the focus is while its page is on show: on the tab
    // bar, or after the focus left the page's last field.
    if (m_editorWindow && m_editorWindow->isVisible() &&
        m_editorWindow->TranslateAccelerator(msg, event)) {
        return true;
    }
    if (m_editorWindow && (target == m_editorWindow || m_editorWindow->isAncestorOf(target)) &&
        m_editorWindow->PreTranslateKey(event)) {
        return true;
    }
    // Keys that no page took fall back to the accelerator table.
    return TranslateKeys(msg, event);
}

bool MainWindow::TranslateKeys(const Msg& msg, QKeyEvent* event) {
    // Only key-downs are looked up. Any other key message falls through to the Enter check, so an
    // Enter key-up is swallowed as well.
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        unsigned command = TranslateAcceleratorMessage(msg, IsAltAlone(event->modifiers()));
        // F1 always means help, whatever the table returned.
        if (msg.wParam == VK_F1) {
            command = ID_HELP;
        }
        if (command != 0) {
            if (LinkApp* app = LinkApp::Instance()) {
                app->OnCommand(command);
            }
            // The key counts as taken even when there is no application object to run the command.
            return true;
        }
    }
    // Enter never closes the window.
    return IsEnterKey(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // After shutdown, or before InitDialog has made the rules, the close goes ahead unchecked.
    if (m_shutDown || !m_rules) {
        QDialog::closeEvent(event);
        return;
    }
    // While a transfer runs its engine is still on the stack below this event: closing now
    // would pull the pages from under it. The title bar's close waits like the exit button.
    if (m_exchangePage.InTransfer() || !m_rules->OnClose()) {
        // Ignoring the event keeps the window open; the user has to close again later.
        event->ignore();
        return;
    }
    // done also runs Shutdown, so the pages are deleted while the window still exists.
    event->accept();
    done(QDialog::Accepted);
}

void MainWindow::done(int result) {
    QDialog::done(result);
    // Runs after the dialog has ended its loop. The destructor calls Shutdown again, and that
    // second call returns at once.
    Shutdown();
}

void MainWindow::Shutdown() {
    // These guards make the teardown run once, and not at all before the rules exist.
    if (m_shutDown || !m_rules) {
        return;
    }
    m_shutDown = true;
    if (KeyboardApp* keyboard = KeyboardApp::Instance()) {
        keyboard->SetWindowHook(nullptr);
    }
    // The records are cleared before the rules and the page windows go.
    g_records.RemoveAll();
    // The rules refer to the pages: they go first.
    m_rules.reset();
    // Deleting a window that was never built deletes null, which does nothing.
    delete m_settingsWindow;
    delete m_exchangeWindow;
    delete m_editorWindow;
    // The editor page held this window as its keyboard picture, so the link is dropped here.
    m_editorPage.SetKeyboardPicture(nullptr);
    m_settingsWindow = nullptr;
    m_exchangeWindow = nullptr;
    m_editorWindow = nullptr;
    // The port and the help viewer are closed last, after every page is gone.
    ClosePort();
    CurrentHelpViewer().CloseHelp();
}

} // namespace q415v
