#pragma once

#include <cstdint>

// A stored block size carries in its sign whether the block is compressed
// (positive) or stored as read (negative).
std::int32_t ApplySign(bool positive, std::int32_t value);
// The magnitude of -2147483648, which no real block has, is given as
// 2147483647 so that the caller's size checks reject it.
void SplitSign(std::int32_t value, bool& positive, std::int32_t& magnitude);
