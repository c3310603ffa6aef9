/*
 * Holds the two shared boxes; each DoModal builds a new dialog from the box's template over the
 * active window and returns what exec gives.
 */
#include "boxes/message_box.h"

#include "boxes/message_box_dialog.h"
#include "boxes/message_box_templates.h"

#include <QApplication>

namespace q415v {

LinkMessageBox g_smallMessageBox(SmallMessageBoxTemplate());
LinkMessageBox g_largeMessageBox(LargeMessageBoxTemplate());

int LinkMessageBox::DoModal(const MessageBoxParams& params) {
    MessageBoxDialog dialog(*m_template, params, QApplication::activeWindow());
    return dialog.exec();
}

} // namespace q415v
