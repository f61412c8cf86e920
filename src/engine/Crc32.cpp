#include "engine/Crc32.h"

#include <zlib.h>

std::uint32_t UpdateCRC32(std::uint32_t crc, const void* buffer, std::size_t count) {
    if (buffer == nullptr || count == 0) return crc;
    // zlib inverts on entry and on exit; undo both.
    return ~static_cast<std::uint32_t>(
        crc32_z(~crc & 0xFFFFFFFFUL, static_cast<const Bytef*>(buffer), count));
}

std::uint32_t Crc32Of(const void* buffer, std::size_t count) {
    return ~UpdateCRC32(0xFFFFFFFFU, buffer, count);
}
