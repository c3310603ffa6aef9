#pragma once

#include "platform/keyboard_side.h"

namespace q415v {

// Decides whether the device-text fields admit the character byte c and turns it into the
// byte the device knows: lower case folds to upper case, accented Latin letters to their base
// letter, Ä Ö Ü ß to 128 to 131. Only the letters of the side pass. True when c is
// admitted (c then holds the byte to use); false when it is dropped (c may have changed).
bool DeviceCharFilter(unsigned char& c, KeyboardSide side);

} // namespace q415v
