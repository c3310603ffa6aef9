#include "keyboard/keyboard_mode.h"

#include "platform/message.h"

#include <array>

namespace q415v {

unsigned KeyboardModeMessage(KeyboardSide side, int layoutValue) {
    // Per side: translation off, then the side's two translation modes.
    static constexpr std::array<std::array<unsigned, 3>, 2> kModes = {{
        {UM_KBD_OFF, UM_KBD_GERMAN, UM_KBD_US_INTERNATIONAL},
        {UM_KBD_OFF, UM_KBD_RUSSIAN, UM_KBD_RUSSIAN_TYPEWRITER},
    }};
    if (layoutValue < 0 || layoutValue > 2) {
        return 0;
    }
    return kModes[SideIndex(side)][layoutValue];
}

} // namespace q415v
