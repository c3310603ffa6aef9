#pragma once

namespace q415v {

// 1 while the Latin (German) side is active, 0 on the Cyrillic side; the device-text fields
// admit the letters of the active side only.
extern int g_latinSide;

// The translation mode message for a layout choice of a side (0 Latin, 1 Cyrillic), or 0 when
// the value names no mode.
unsigned KeyboardModeMessage(int side, int layoutValue);

} // namespace q415v
