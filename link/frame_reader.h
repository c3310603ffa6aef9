#pragma once

#include "link/stray_frames.h"
#include "link/wire_input.h"

#include <cstddef>

namespace q415v {

inline constexpr std::size_t FrameBufferSize = 300;

// Reads one answer of the device into buffer (FrameBufferSize bytes, cleared by the caller):
// buffer[0] is FrameStart for a frame, EndOfTransfer for the end, anything else for nothing.
// It dispatches no window messages: an answer takes at most about a second. The bytes that
// it drops go to strays, if given; bytes beyond the buffer are read and dropped. Returns the
// number of bytes taken from the line.
std::size_t ReadFrame(unsigned char* buffer, StrayFrameWatch* strays = nullptr,
                      WireInput& wire = PortInput());

} // namespace q415v
