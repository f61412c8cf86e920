#pragma once

#include <cstdint>

// Milliseconds of a monotonic clock, wrapping around at 2^32 like a 32-bit
// tick count: only differences between two readings mean anything.
std::uint32_t TickCount();
