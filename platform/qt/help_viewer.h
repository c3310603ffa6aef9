#pragma once

#include <QString>
#include <QUrl>
#include <string>
#include <utility>

namespace q415v {

// Opens the program's help at a topic. Tests put a recording viewer in place of the desktop.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void OpenHelp(const std::string& anchor) = 0;
    virtual void CloseHelp() = 0;
};

// The address of the help file at an anchor.
QUrl HelpUrl(const QString& helpFile, const std::string& anchor);

// The HTML help file in the desktop's browser, at the anchor of the topic.
class DesktopHelpViewer : public HelpViewer {
public:
    explicit DesktopHelpViewer(QString helpFile) : m_helpFile(std::move(helpFile)) {}
    void OpenHelp(const std::string& anchor) override;
    // The browser is not ours to close.
    void CloseHelp() override {}

private:
    QString m_helpFile;
};

// The viewer the program uses; nullptr (the default) puts back a viewer that does nothing.
HelpViewer& CurrentHelpViewer();
void SetHelpViewer(HelpViewer* viewer);

} // namespace q415v
