#pragma once

#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <string>
#include <utility>

namespace q415v {

// Opens the program's help at a topic. Tests put a recording viewer in place of the window.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void OpenHelp(const std::string& anchor) = 0;
    virtual void CloseHelp() = 0;
};

// The address of the help file at an anchor.
QUrl HelpUrl(const QString& helpFile, const std::string& anchor);

// The HTML help in the program's own window (a text browser), at the anchor of the topic. It
// needs no web browser, and it is ours to close when the program shuts down. The window is a
// child of the owner, so that the owner's modal run does not block it.
class BrowserHelpViewer : public HelpViewer {
public:
    BrowserHelpViewer(QString helpFile, QWidget* owner)
        : m_helpFile(std::move(helpFile)), m_owner(owner) {}
    ~BrowserHelpViewer() override;
    BrowserHelpViewer(const BrowserHelpViewer&) = delete;
    BrowserHelpViewer& operator=(const BrowserHelpViewer&) = delete;

    void OpenHelp(const std::string& anchor) override;
    void CloseHelp() override;

    // The window while it is open (nullptr otherwise).
    QTextBrowser* Window() const { return m_window; }

private:
    QString m_helpFile;
    QPointer<QWidget> m_owner;
    QPointer<QTextBrowser> m_window;
};

// The viewer the program uses; nullptr (the default) puts back a viewer that does nothing.
HelpViewer& CurrentHelpViewer();
void SetHelpViewer(HelpViewer* viewer);

} // namespace q415v
