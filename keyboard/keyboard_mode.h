#pragma once

#include "platform/keyboard_side.h"

namespace q415v {

// The translation mode message for a layout choice of a side, or 0 when the value names no
// mode.
unsigned KeyboardModeMessage(KeyboardSide side, int layoutValue);

} // namespace q415v
