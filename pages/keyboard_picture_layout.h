#pragma once

namespace q415v {

// The keyboard picture as the editor sees it: the layout it shows (4 the Latin keyboard, 3 the
// Cyrillic one). Until the picture is on the main window nothing stands behind it.
class KeyboardPictureLayout {
public:
    virtual ~KeyboardPictureLayout() = default;
    virtual void SelectLayout(int layout) = 0;
};

// Shows nothing: the stand-in while there is no keyboard picture.
class NoKeyboardPicture : public KeyboardPictureLayout {
public:
    void SelectLayout(int) override {}
};

} // namespace q415v
