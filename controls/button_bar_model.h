#pragma once

#include "platform/control_geometry.h"

#include <cstddef>
#include <vector>

namespace q415v {

// One button of an image button bar, without its icons (the widget keeps those).
struct ImageButton {
    ControlRect rect;
    // Sent to the bar's parent on a click.
    unsigned message = 0;
    // The mouse is over the button.
    int hot = 0;
    // The left button went down on it and has not left it.
    int pressed = 0;
    // Number of icon sets (1 or 2).
    int imageCount = 1;
    // The icon set shown.
    int currentImage = 0;
    int disabled = 0;
};

// Which of a button's three icons shows.
enum class IconState { Normal = 0, Hot = 1, Disabled = 2 };

// What the widget does after the model has seen a mouse event.
struct BarUpdate {
    // Buttons whose look changed.
    std::vector<int> invalidated;
    // Hold the mouse capture (true) or release it.
    bool capture = false;
    // Messages to send to the parent, in order.
    std::vector<unsigned> messages;
};

// The states of the buttons (normal, hot, pressed, disabled) and the mouse rules that move them.
// Points are in the bar's client coordinates.
class ButtonBarModel {
public:
    // Appends a button; returns its index.
    int AddButton(ControlRect rect, unsigned message, int imageCount);
    // False for an index or image out of range; nothing changes then.
    bool SetButtonImage(int index, int image);
    bool SetButtonDisabled(int index, bool disabled);

    BarUpdate OnMouseMove(ControlPoint p);
    BarUpdate OnLeftButtonDown(ControlPoint p);
    // Clears every press and returns the messages of the pressed buttons; the caller sends
    // them and then runs OnMouseMove for the same point.
    BarUpdate OnLeftButtonUp();

    IconState IconStateOf(int index) const;
    // A pressed button's icon sits one pixel right and down.
    ControlPoint IconOffsetOf(int index) const;

    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }
    const ImageButton& Button(int index) const {
        return m_buttons.at(static_cast<std::size_t>(index));
    }

private:
    bool IsValidIndex(int index) const { return index >= 0 && index < ButtonCount(); }
    bool AnyHot() const;

    std::vector<ImageButton> m_buttons;
};

} // namespace q415v
