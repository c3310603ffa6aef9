#pragma once

#include "platform/keyboard_side.h"

namespace q415v::test {

// The side a test sets, where the program asks the main window.
class FixedKeyboardSide : public KeyboardSideSource {
public:
    KeyboardSide CurrentKeyboardSide() const override { return side; }

    KeyboardSide side = KeyboardSide::cyrillic;
};

} // namespace q415v::test
