/*
 * Starts FcInit on a thread of its own at construction; Wait joins it once, and the destructor
 * calls Wait.
 */
#include "platform/qt/font_config_preload.h"

#include <fontconfig/fontconfig.h>

namespace q415v {

FontConfigPreload::FontConfigPreload() : m_thread([] { FcInit(); }) {}

FontConfigPreload::~FontConfigPreload() {
    Wait();
}

void FontConfigPreload::Wait() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

} // namespace q415v
