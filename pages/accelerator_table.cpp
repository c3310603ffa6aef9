/*
 * Maps key presses held with Alt to command numbers through kAcceleratorTable225; 0 means no
 * command.
 */
#include "pages/accelerator_table.h"

#include "keyboard/us_key_positions.h"

namespace q415v {

unsigned TranslateAccelerator(int virtualKey, bool altDown) {
    if (!altDown) {
        return 0;
    }
    for (const Accelerator& entry : kAcceleratorTable225) {
        if (entry.virtualKey == virtualKey) {
            return entry.command;
        }
    }
    return 0;
}

unsigned TranslateAcceleratorMessage(const Msg& msg, bool altAlone) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) {
        return 0;
    }
    // The US-layout key for the scan code is preferred, so a physical key maps alike on any
    // layout; wParam serves when that gives 0.
    const unsigned position = UsVirtualKey(LParamScanCode(msg.lParam));
    return TranslateAccelerator(static_cast<int>(position != 0 ? position : msg.wParam), altAlone);
}

} // namespace q415v
