#pragma once

#include "platform/control_geometry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace q415v {

// One area of the host window with its text (interface encoding). The rectangle is measured
// from the host's top-left corner.
struct ToolTipTool {
    std::string text;
    ControlRect rect;
};

// A mouse move as the tooltip sees it.
struct ToolTipMove {
    // Some window of the program has the keyboard focus.
    bool hasFocus = false;
    // The move was addressed to the host window.
    bool toHost = false;
    ControlPoint screenPoint;
    // The host's top-left corner on the screen.
    ControlPoint hostOrigin;
};

// What the show timer finds when it fires.
struct ToolTipTimerCheck {
    bool cursorKnown = false;
    // The window under the cursor is the host.
    bool overHost = false;
    ControlPoint cursor;
    ControlPoint hostOrigin;
    bool hasFocus = false;
};

// What the widget does after the model has seen an event, in this order.
struct ToolTipActions {
    bool stopTimer = false;
    bool restartTimer = false;
    bool hide = false;
    // Place the tip just below this screen point and show it without activating it.
    bool show = false;
    ControlPoint showAt;
};

// The tooltip's rules: idle (not active), pending (active, timer running, hidden) and shown.
// A key or button press hides a shown tip but leaves it active, so that it returns only after
// the pointer has left all tools and entered one again.
class ToolTipModel {
public:
    // A negative index adds nothing; the table grows with empty tools up to index.
    void AddTool(std::string text, ControlRect rect, int index);
    // Out-of-range indexes change nothing.
    void SetToolText(std::string text, int index);

    ToolTipActions OnKeyOrButtonDown() { return Hide(); }
    ToolTipActions OnMouseMove(const ToolTipMove& move);
    ToolTipActions OnShowTimer(const ToolTipTimerCheck& check);

    bool IsActive() const { return m_active; }
    bool IsVisible() const { return m_visible; }
    bool IsTimerRunning() const { return m_timerRunning; }
    // The text of the tool last found under the pointer.
    const std::string& Text() const { return m_text; }
    int ToolCount() const { return static_cast<int>(m_tools.size()); }
    const ToolTipTool& Tool(int index) const { return m_tools.at(static_cast<std::size_t>(index)); }

private:
    // The first tool that contains the screen point, or -1; a found tool's text becomes m_text.
    int FindTool(ControlPoint hostOrigin, ControlPoint screenPoint);
    ToolTipActions Hide();
    ToolTipActions StopTimer();
    ToolTipActions ShowAt(ControlPoint cursor, int tool);

    std::vector<ToolTipTool> m_tools;
    std::string m_text;
    bool m_active = false;
    bool m_visible = false;
    bool m_timerRunning = false;
    // The tool whose text the shown tip was sized for.
    int m_shownTool = -1;
};

} // namespace q415v
