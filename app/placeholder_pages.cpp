/*
 * Places the empty editor page at the editor page's rectangle and completes its save at once.
 */
#include "app/placeholder_pages.h"

#include "app/app_templates.h"
#include "app/main_dialog_logic.h"

namespace q415v {

EditorPlaceholder::EditorPlaceholder(QWidget* parent) : QWidget(parent) {
    setGeometry(DialogRectToPixels(kEditorPageRect));
}

void EditorPlaceholder::SendSave() {
    g_closeSaveRequested = 0;
    m_modified = false;
}

} // namespace q415v
