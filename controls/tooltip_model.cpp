#include "controls/tooltip_model.h"

#include <utility>

namespace q415v {

void ToolTipModel::AddTool(std::string text, ControlRect rect, int index) {
    if (index < 0) {
        return;
    }
    if (index >= ToolCount()) {
        m_tools.resize(static_cast<std::size_t>(index) + 1);
    }
    m_tools[static_cast<std::size_t>(index)] = ToolTipTool{std::move(text), rect};
}

void ToolTipModel::SetToolText(std::string text, int index) {
    if (index < 0 || index >= ToolCount()) {
        return;
    }
    m_tools[static_cast<std::size_t>(index)].text = std::move(text);
}

ToolTipActions ToolTipModel::OnMouseMove(const ToolTipMove& move) {
    if (!move.hasFocus) {
        return Hide();
    }
    const int tool = move.toHost ? FindTool(move.hostOrigin, move.screenPoint) : -1;
    const bool hit = tool >= 0;
    if (!m_active) {
        if (!hit) {
            return {};
        }
        // The delay runs from the moment the pointer first enters a tool.
        m_active = true;
        m_timerRunning = true;
        ToolTipActions actions;
        actions.restartTimer = true;
        return actions;
    }
    if (!hit) {
        ToolTipActions actions = Hide();
        m_active = false;
        // Idle needs no timer; a stale one could show the tip later without a fresh delay.
        actions.stopTimer = actions.stopTimer || m_timerRunning;
        m_timerRunning = false;
        return actions;
    }
    if (!m_visible) {
        return {};
    }
    // Shown and still over a tool: the tip stays, but follows the pointer onto another tool so
    // that it never shows one tool's text in the size of another's.
    ToolTipActions actions = StopTimer();
    if (tool != m_shownTool) {
        const ToolTipActions shown = ShowAt(move.screenPoint, tool);
        actions.show = shown.show;
        actions.showAt = shown.showAt;
    }
    return actions;
}

ToolTipActions ToolTipModel::OnShowTimer(const ToolTipTimerCheck& check) {
    if (!check.cursorKnown) {
        return {};
    }
    if (!check.hasFocus) {
        // As when the program loses the focus: hidden, but still active.
        ToolTipActions actions = Hide();
        actions.stopTimer = true;
        m_timerRunning = false;
        return actions;
    }
    const int tool = check.overHost ? FindTool(check.hostOrigin, check.cursor) : -1;
    if (tool >= 0) {
        // The timer keeps running: the tip is placed at the cursor again at every tick until
        // the pointer moves over a tool.
        return ShowAt(check.cursor, tool);
    }
    ToolTipActions actions = Hide();
    m_active = false;
    actions.stopTimer = actions.stopTimer || m_timerRunning;
    m_timerRunning = false;
    return actions;
}

int ToolTipModel::FindTool(ControlPoint hostOrigin, ControlPoint screenPoint) {
    for (int i = 0; i < ToolCount(); ++i) {
        const ToolTipTool& tool = m_tools[static_cast<std::size_t>(i)];
        if (tool.rect.Offset(hostOrigin).Contains(screenPoint)) {
            m_text = tool.text;
            return i;
        }
    }
    return -1;
}

ToolTipActions ToolTipModel::Hide() {
    // A pending tip is left alone: a click before the delay ends does not cancel it.
    if (!m_visible) {
        return {};
    }
    m_visible = false;
    m_shownTool = -1;
    ToolTipActions actions = StopTimer();
    actions.hide = true;
    return actions;
}

ToolTipActions ToolTipModel::StopTimer() {
    m_timerRunning = false;
    ToolTipActions actions;
    actions.stopTimer = true;
    return actions;
}

ToolTipActions ToolTipModel::ShowAt(ControlPoint cursor, int tool) {
    m_visible = true;
    m_shownTool = tool;
    ToolTipActions actions;
    actions.show = true;
    actions.showAt = cursor;
    return actions;
}

} // namespace q415v
