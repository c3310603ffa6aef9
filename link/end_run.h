#pragma once

#include "link/stray_frames.h"
#include "link/wire_input.h"

#include <cstddef>

namespace q415v {

// What a run of bytes that begins with EndOfTransfer told: the sender finished (its single end
// byte right after the last frame, or any run of them but the give-up's), the sender gave up
// (exactly the short run), or nothing at all (other bytes among them: line noise).
enum class EndRun { finished, givenUp, noise };

// Reads the rest of a run whose first count bytes the frame reader has already taken (those
// at bytes, then unread ones it had to drop beyond its buffer), until the line stays quiet,
// and tells what the whole run was. The bytes it reads go to strays, if given.
EndRun ReadEndRun(const unsigned char* bytes, std::size_t count, std::size_t dropped,
                  StrayFrameWatch* strays = nullptr, WireInput& wire = PortInput());

} // namespace q415v
