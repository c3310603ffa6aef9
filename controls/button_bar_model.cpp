/*
 * Keeps each button's hot, pressed and disabled flags and turns mouse events into a BarUpdate. The
 * update lists the buttons to repaint, whether the bar holds the mouse capture, and which messages
 * to send. A press marks the enabled buttons under the point. A move lights the one under the
 * pointer and cancels a press once the pointer leaves. A release sends the message of every button
 * still pressed. After a move or a release the capture follows whether any button is lit, while a
 * press always takes it.
 */
#include "controls/button_bar_model.h"

namespace q415v {

// Indices are handed out in order of addition and no button is ever removed, so an index stays
// valid for the life of the model.
int ButtonBarModel::AddButton(ControlRect rect, unsigned message, int imageCount) {
    ImageButton button;
    button.rect = rect;
    button.message = message;
    button.imageCount = imageCount;
    m_buttons.push_back(button);
    return ButtonCount() - 1;
}

bool ButtonBarModel::SetButtonImage(int index, int image) {
    if (!IsValidIndex(index)) {
        return false;
    }
    ImageButton& button = m_buttons[static_cast<std::size_t>(index)];
    // image is checked against this button's own imageCount: a plain button accepts only 0, a
    // toggle with two sets accepts 0 or 1.
    if (image < 0 || image >= button.imageCount) {
        return false;
    }
    button.currentImage = image;
    return true;
}

bool ButtonBarModel::SetButtonDisabled(int index, bool disabled) {
    if (!IsValidIndex(index)) {
        return false;
    }
    ImageButton& button = m_buttons[static_cast<std::size_t>(index)];
    button.disabled = disabled ? 1 : 0;
    // Forgotten at once rather than at the next move, so that a button disabled while held
    // sends nothing on the release and never shows lit.
    if (disabled) {
        button.hot = 0;
        button.pressed = 0;
    }
    return true;
}

BarUpdate ButtonBarModel::OnMouseMove(ControlPoint p) {
    BarUpdate update;
    for (int i = 0; i < ButtonCount(); ++i) {
        ImageButton& button = m_buttons[static_cast<std::size_t>(i)];
        if (button.disabled != 0) {
            // A disabled button forgets hot and press at the next move.
            if (button.hot != 0 || button.pressed != 0) {
                button.hot = 0;
                button.pressed = 0;
                update.invalidated.push_back(i);
            }
            continue;
        }
        const int hot = button.rect.Contains(p) ? 1 : 0;
        if (hot != button.hot) {
            button.hot = hot;
            update.invalidated.push_back(i);
        }
        // Leaving a pressed button cancels the press: the release then sends nothing.
        if (hot == 0 && button.pressed != 0) {
            button.pressed = 0;
        }
    }
    // While any button is lit the bar keeps the capture, so it still sees the move that takes the
    // pointer off that button; with none lit it lets go.
    update.capture = AnyHot();
    return update;
}

BarUpdate ButtonBarModel::OnLeftButtonDown(ControlPoint p) {
    BarUpdate update;
    for (int i = 0; i < ButtonCount(); ++i) {
        ImageButton& button = m_buttons[static_cast<std::size_t>(i)];
        if (button.disabled == 0 && button.rect.Contains(p)) {
            button.pressed = 1;
            update.invalidated.push_back(i);
        }
    }
    // The capture is taken even when the press hit no button, so the matching release still comes
    // back to the bar.
    update.capture = true;
    return update;
}

BarUpdate ButtonBarModel::OnLeftButtonUp() {
    BarUpdate update;
    for (int i = 0; i < ButtonCount(); ++i) {
        ImageButton& button = m_buttons[static_cast<std::size_t>(i)];
        // Pressed buttons send in index order, which is the order the caller sends their messages
        // in.
        if (button.pressed != 0) {
            button.pressed = 0;
            update.invalidated.push_back(i);
            update.messages.push_back(button.message);
        }
    }
    update.capture = AnyHot();
    return update;
}

IconState ButtonBarModel::IconStateOf(int index) const {
    const ImageButton& button = Button(index);
    // Hot is tested first. Both SetButtonDisabled and OnMouseMove clear hot on a disabled button,
    // so once either has run the button shows Disabled.
    if (button.hot != 0) {
        return IconState::Hot;
    }
    return button.disabled != 0 ? IconState::Disabled : IconState::Normal;
}

ControlPoint ButtonBarModel::IconOffsetOf(int index) const {
    const ImageButton& button = Button(index);
    // Example: hot 1 and pressed 1 give (1, 1). A button pressed before any move has lit it gives
    // (0, 0).
    const int shift = (button.hot != 0 && button.pressed != 0) ? 1 : 0;
    return {shift, shift};
}

bool ButtonBarModel::AnyHot() const {
    for (const ImageButton& button : m_buttons) {
        if (button.hot != 0) {
            return true;
        }
    }
    return false;
}

} // namespace q415v
