#pragma once

namespace q415v {

// Where the keys sit on a US keyboard: the scan code of a virtual-key code and back. Window
// systems that give no scan code (or a key code that is no letter) are mapped through these.

// The scan code of a key's US position, or 0 for a key without one here.
unsigned UsScanCode(unsigned virtualKey);
// The virtual-key code of the key at a scan code on a US keyboard, or 0.
unsigned UsVirtualKey(unsigned scanCode);

} // namespace q415v
