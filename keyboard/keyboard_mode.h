#pragma once

namespace q415v {

// The translation mode message for a layout choice of a side (0 Latin, 1 Cyrillic), or 0 when
// the value names no mode.
unsigned KeyboardModeMessage(int side, int layoutValue);

} // namespace q415v
