#pragma once

#include "boxes/message_box_params.h"
#include "platform/qt/dialog_template.h"

namespace q415v {

// One of the program's two message boxes. They differ only in their template; the window is
// made for each run and gone when the run ends, so one object serves every showing.
class LinkMessageBox {
public:
    explicit LinkMessageBox(const DialogTemplate& tmpl) : m_template(&tmpl) {}

    const DialogTemplate& Template() const { return *m_template; }

    // Shows the box modally with params and returns 1, 2 or 7. Callers go through
    // RunMessageBox (message_box_runner.h), never here directly.
    int DoModal(const MessageBoxParams& params);

private:
    const DialogTemplate* m_template;
};

// The small box (template 180) serves questions, errors and results; the large one (template
// 205) the prompt that starts a transfer.
extern LinkMessageBox g_smallMessageBox;
extern LinkMessageBox g_largeMessageBox;

} // namespace q415v
