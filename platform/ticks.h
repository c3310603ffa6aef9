#pragma once

#include <cstdint>

namespace q415v {

// Milliseconds of a monotonic clock (the system's uptime counter).
std::uint32_t GetTickCount();

} // namespace q415v
