#include "engine/format/Crc32.h"

#include <libdeflate.h>

std::uint32_t UpdateCRC32(std::uint32_t crc, const void* buffer, std::size_t count) {
    if (buffer == nullptr || count == 0) return crc;
    // libdeflate inverts on entry and on exit, as zlib does; undo both. Its
    // carry-less multiplication path is several times faster than zlib's.
    return ~libdeflate_crc32(~crc, buffer, count);
}

std::uint32_t Crc32Of(const void* buffer, std::size_t count) {
    return ~UpdateCRC32(0xFFFFFFFFU, buffer, count);
}
