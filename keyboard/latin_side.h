#pragma once

namespace q415v {

// 1 while the Latin (German) side is active, 0 on the Cyrillic side; the device-text fields
// admit the letters of the active side only.
extern int g_latinSide;

} // namespace q415v
