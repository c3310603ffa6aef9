#pragma once

#include "pages/tab_pages.h"

#include <functional>
#include <utility>

namespace q415v {

// The tabs whose windows are built the first time they are needed, so that the start builds
// only the page it shows. A source gives the tab's window: it builds the window when asked to
// build, else it gives nullptr while there is none.
template <typename Tab> using TabWindowSource = std::function<Tab*(bool build)>;

// A tab that only needs its window to show it.
class LazyTabPage final : public TabPage {
public:
    explicit LazyTabPage(TabWindowSource<TabPage> window) : m_window(std::move(window)) {}
    void ShowPage(bool visible) override;

private:
    TabWindowSource<TabPage> m_window;
};

// The editor's tab: a page without a window has no edits to keep or clear.
class LazyEditorTab final : public EditorTab {
public:
    explicit LazyEditorTab(TabWindowSource<EditorTab> window) : m_window(std::move(window)) {}
    void ShowPage(bool visible) override;
    bool IsModified() const override;
    void ClearModified() override;
    bool SendSave() override { return m_window(true)->SendSave(); }
    void LeaveEditor() override { m_window(true)->LeaveEditor(); }
    void RefreshTexts() override { m_window(true)->RefreshTexts(); }
    bool HasRecordEntries() const override { return m_window(true)->HasRecordEntries(); }
    void RefreshFieldCaptions() override { m_window(true)->RefreshFieldCaptions(); }

private:
    TabWindowSource<EditorTab> m_window;
};

} // namespace q415v
