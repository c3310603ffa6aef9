#pragma once

namespace q415v {

// What the main window needs of the pages behind its tabs. The pages' windows implement these,
// so the main window's rules run the same with the real pages and with stand-ins.
class TabPage {
public:
    virtual ~TabPage() = default;
    virtual void ShowPage(bool visible) = 0;
};

// Tab 0.
class ExchangeTab : public TabPage {
public:
    // Looks the page's texts up again (each time its tab is selected).
    virtual void UpdateTexts() = 0;
};

// Tab 1.
class EditorTab : public TabPage {
public:
    // True while the loaded section has edits that are not saved.
    virtual bool IsModified() const = 0;
    virtual void ClearModified() = 0;
    // The page's save command; true when it carried the save out.
    virtual bool SendSave() = 0;
    // Lets go of the records before the page is hidden.
    virtual void LeaveEditor() = 0;
    virtual void RefreshTexts() = 0;
    // True when the record drop-down list holds at least one entry.
    virtual bool HasRecordEntries() const = 0;
    virtual void RefreshFieldCaptions() = 0;
};

} // namespace q415v
