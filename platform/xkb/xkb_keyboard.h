#pragma once

#include "platform/system_keyboard.h"
#include "platform/xkb/xkb_layout_names.h"

#include <memory>

struct _XDisplay;

namespace q415v {

// The X server's keyboard: the configured groups are the installed layouts, the active group
// the active layout, and activating a layout locks its group. Uses its own connection.
class XkbSystemKeyboard : public SystemKeyboard {
public:
    // nullptr where no X server answers at that display (nullptr: $DISPLAY) or it lacks XKB.
    static std::unique_ptr<XkbSystemKeyboard> Open(const char* displayName = nullptr);
    ~XkbSystemKeyboard() override;
    XkbSystemKeyboard(const XkbSystemKeyboard&) = delete;
    XkbSystemKeyboard& operator=(const XkbSystemKeyboard&) = delete;

    std::vector<SystemLayout> InstalledLayouts() override;
    int ActiveLayout() override;
    bool ActivateLayout(int index) override;
    std::optional<bool> CapsLockOn() override;

    // The configured groups, as the server names them.
    std::vector<XkbGroup> Groups();

private:
    explicit XkbSystemKeyboard(_XDisplay* display) : m_display(display) {}
    _XDisplay* m_display;
};

} // namespace q415v
