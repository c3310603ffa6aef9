#include "platform/qt/help_viewer.h"

#include <QTextBrowser>

namespace q415v {
namespace {

class NoHelpViewer : public HelpViewer {
public:
    void OpenHelp(const std::string& /*anchor*/) override {}
    void CloseHelp() override {}
};

NoHelpViewer g_noHelp;
HelpViewer* g_helpViewer = &g_noHelp;

// A size that shows a section of the help at a readable width.
constexpr int kHelpWidth = 680;
constexpr int kHelpHeight = 720;

} // namespace

QUrl HelpUrl(const QString& helpFile, const std::string& anchor) {
    QUrl url = QUrl::fromLocalFile(helpFile);
    url.setFragment(QString::fromStdString(anchor));
    return url;
}

BrowserHelpViewer::~BrowserHelpViewer() {
    CloseHelp();
}

void BrowserHelpViewer::OpenHelp(const std::string& anchor) {
    if (m_window == nullptr) {
        m_window = new QTextBrowser(m_owner);
        m_window->setWindowFlag(Qt::Window);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        // Links to web pages go to the desktop's browser; the help's own links stay here.
        m_window->setOpenExternalLinks(true);
        m_window->resize(kHelpWidth, kHelpHeight);
        QTextBrowser* window = m_window;
        QObject::connect(window, &QTextBrowser::sourceChanged, window,
                         [window] { window->setWindowTitle(window->documentTitle()); });
    }
    m_window->setSource(HelpUrl(m_helpFile, anchor));
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void BrowserHelpViewer::CloseHelp() {
    if (m_window != nullptr) {
        m_window->close();
    }
}

HelpViewer& CurrentHelpViewer() {
    return *g_helpViewer;
}

void SetHelpViewer(HelpViewer* viewer) {
    g_helpViewer = viewer != nullptr ? viewer : &g_noHelp;
}

} // namespace q415v
