#include "platform/qt/help_viewer.h"

#include <QDesktopServices>
#include <QUrl>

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

void DesktopHelpViewer::OpenHelp(const std::string& anchor) {
    QUrl url = QUrl::fromLocalFile(m_helpFile);
    url.setFragment(QString::fromStdString(anchor));
    QDesktopServices::openUrl(url);
}

HelpViewer& CurrentHelpViewer() {
    return *g_helpViewer;
}

void SetHelpViewer(HelpViewer* viewer) {
    g_helpViewer = viewer != nullptr ? viewer : &g_noHelp;
}

} // namespace q415v
