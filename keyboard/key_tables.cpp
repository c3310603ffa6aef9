/*
 * Finds a scan code's position in kPunctScanCodes by linear search, or returns -1.
 */
#include "keyboard/key_tables.h"

namespace q415v {

int PunctKeyIndex(unsigned scanCode) {
    for (std::size_t i = 0; i < kPunctScanCodes.size(); ++i) {
        if (kPunctScanCodes[i] == scanCode) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace q415v
