#pragma once

#include <cstddef>
#include <cstdint>

// Runs the standard CRC-32 register over the bytes without the inversions at
// either end: callers start with 0xFFFFFFFF and complement the final value. A
// null buffer or a count of 0 leaves crc unchanged.
std::uint32_t UpdateCRC32(std::uint32_t crc, const void* buffer, std::size_t count);

// The standard CRC-32 of the bytes (0xCBF43926 for "123456789").
std::uint32_t Crc32Of(const void* buffer, std::size_t count);
