#pragma once

#include "app/tab_pages.h"

#include <QWidget>

namespace q415v {

// The editor page's place until the page itself exists. It holds no records, so there is
// never anything to save; m_modified is kept so the main window's questions can be exercised.
class EditorPlaceholder : public QWidget, public EditorTab {
    Q_OBJECT
public:
    explicit EditorPlaceholder(QWidget* parent);
    void ShowPage(bool visible) override { setVisible(visible); }
    bool IsModified() const override { return m_modified; }
    void ClearModified() override { m_modified = false; }
    // Nothing to write: the save is done at once.
    void SendSave() override;
    void LeaveEditor() override {}
    void RefreshTexts() override {}
    bool HasRecordEntries() const override { return false; }
    void RefreshFieldCaptions() override {}

    bool m_modified = false;
};

} // namespace q415v
