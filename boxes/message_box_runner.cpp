/*
 * Routes every modal box through one replaceable runner. Each free function first drops any mouse
 * grab, then hands the box to whatever runner g_runner points at. SetModalBoxRunner swaps that
 * pointer, and nullptr restores the modal runner defined here. The conflict box is run by a
 * base-class method that enters the dialog's own modal loop, so a replacement runner need not
 * override it.
 */
#include "boxes/message_box_runner.h"

#include "boxes/about_box.h"

#include <QApplication>
#include <QWidget>

namespace q415v {
namespace {

class ModalRunner : public ModalBoxRunner {
public:
    int RunMessageBox(LinkMessageBox& box, const MessageBoxParams& params) override {
        return box.DoModal(params);
    }
    void RunAboutBox(const QFont& font, const std::string& titleLine) override {
        AboutDialog about(font, titleLine, QApplication::activeWindow());
        about.exec();
    }
};

ModalRunner g_modalRunner;
// g_runner points at the modal runner from static initialisation, so calls made before any
// SetModalBoxRunner still open real windows.
ModalBoxRunner* g_runner = &g_modalRunner;

// A box opened while a control holds the mouse would leave that control waiting for a release
// it never gets.
void ReleaseMouseCapture() {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
}

} // namespace

int RunMessageBox(LinkMessageBox& box, const MessageBoxParams& params) {
    ReleaseMouseCapture();
    return g_runner->RunMessageBox(box, params);
}

void RunAboutBox(const QFont& font, const std::string& titleLine) {
    ReleaseMouseCapture();
    g_runner->RunAboutBox(font, titleLine);
}

bool ModalBoxRunner::RunConflictBox(SyncConflictBox& box) {
    return box.exec() == QDialog::Accepted;
}

bool RunConflictBox(SyncConflictBox& box) {
    ReleaseMouseCapture();
    return g_runner->RunConflictBox(box);
}

void SetModalBoxRunner(ModalBoxRunner* runner) {
    // A null runner never stays in place: it falls back to the built-in runner, which lets
    // ScopedModalBoxRunner restore the default by passing nullptr.
    g_runner = runner != nullptr ? runner : &g_modalRunner;
}

} // namespace q415v
