#include "platform/qt/help_viewer.h"

#include <QDesktopServices>

namespace q415v {
namespace {

class NoHelpViewer : public HelpViewer {
public:
    void OpenHelp(const std::string& /*anchor*/) override {}
    void CloseHelp() override {}
};

NoHelpViewer g_noHelp;
HelpViewer* g_helpViewer = &g_noHelp;

} // namespace

QUrl HelpUrl(const QString& helpFile, const std::string& anchor) {
    QUrl url = QUrl::fromLocalFile(helpFile);
    url.setFragment(QString::fromStdString(anchor));
    return url;
}

void DesktopHelpViewer::OpenHelp(const std::string& anchor) {
    QDesktopServices::openUrl(HelpUrl(m_helpFile, anchor));
}

HelpViewer& CurrentHelpViewer() {
    return *g_helpViewer;
}

void SetHelpViewer(HelpViewer* viewer) {
    g_helpViewer = viewer != nullptr ? viewer : &g_noHelp;
}

} // namespace q415v
