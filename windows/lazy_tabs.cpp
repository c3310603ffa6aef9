/*
 * Forwards tab calls to windows that are made on demand. Showing a tab builds its window; hiding,
 * IsModified and ClearModified only ask for an existing window and do nothing when there is none.
 */
#include "windows/lazy_tabs.h"

namespace q415v {

void LazyTabPage::ShowPage(bool visible) {
    if (TabPage* window = m_window(visible)) {
        window->ShowPage(visible);
    }
}

void LazyEditorTab::ShowPage(bool visible) {
    if (EditorTab* window = m_window(visible)) {
        window->ShowPage(visible);
    }
}

bool LazyEditorTab::IsModified() const {
    const EditorTab* window = m_window(false);
    return window != nullptr && window->IsModified();
}

void LazyEditorTab::ClearModified() {
    if (EditorTab* window = m_window(false)) {
        window->ClearModified();
    }
}

} // namespace q415v
