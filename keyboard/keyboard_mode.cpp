#include "keyboard/keyboard_mode.h"

#include "platform/message.h"

#include <array>

namespace q415v {

unsigned KeyboardModeMessage(int side, int layoutValue) {
    // Per side: translation off, then the side's two translation modes.
    static constexpr std::array<std::array<unsigned, 3>, 2> kModes = {{
        {UM_KBD_OFF, UM_KBD_GERMAN, UM_KBD_US_INTERNATIONAL},
        {UM_KBD_OFF, UM_KBD_RUSSIAN, UM_KBD_RUSSIAN_TYPEWRITER},
    }};
    if (side < 0 || side > 1 || layoutValue < 0 || layoutValue > 2) {
        return 0;
    }
    return kModes[side][layoutValue];
}

} // namespace q415v
