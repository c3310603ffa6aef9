/*
 * Maps a virtual key pressed with Alt to the first matching table entry's command, else 0.
 */
#include "app/accelerator_table.h"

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

} // namespace q415v
