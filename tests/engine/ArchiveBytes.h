#pragma once

// The bytes of archive files as the tests read and change them: integers in
// the file's order (little-endian) and where the fields of the records lie.
#include "engine/format/ArchiveRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline std::int64_t Int64At(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint64_t v = 0;
    for (std::size_t i = 8; i-- > 0;)
        v = (v << 8) | b[at + i];
    return static_cast<std::int64_t>(v);
}

inline std::int32_t Int32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                     static_cast<std::uint32_t>(b[at + 3]) << 24);
}

inline void PutInt32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Header fields, format 1 (format 2 has the same up to kFlagsAt, with
// EndOffset 8 bytes long, and the comment's length at kWideCommentLengthAt).
inline constexpr std::size_t kVersionAt = 4;
inline constexpr std::size_t kArchiveIdAt = 8;
inline constexpr std::size_t kBlockSizeAt = 12;
inline constexpr std::size_t kEndOffsetAt = 16;
inline constexpr std::size_t kSegmentAt = 20;
inline constexpr std::size_t kFlagsAt = 24;
inline constexpr std::size_t kArchiveInfoAt = 25; // FileCount, then Size and CompressedSize
inline constexpr std::size_t kArchiveInfoSizeAt = kArchiveInfoAt + 4;
inline constexpr std::size_t kSegmentInfoAt = 49;
inline constexpr std::size_t kCommentLengthAt = 269;
inline constexpr std::size_t kWideKdfMemoryAt = 279;
inline constexpr std::size_t kWideCommentLengthAt = 315;
static_assert(kCommentLengthAt + 4 == kHeaderFixedSize);
static_assert(kWideCommentLengthAt + 4 == kWideHeaderFixedSize);

// Fields of a format-1 entry record, from the record's start, after its name:
// the field of a record at `at` with a name of n bytes is at at + field + n.
enum TField : std::size_t {
    kDate = 4,
    kSegment = 18,
    kOffset = 20,
    kStartOffset = 24,
    kFlags = 28,
    kSize = 29,
    kSegmentCompressedSize = 41,
    kFirstBlock = 45,
};
static_assert(kFirstBlock == kEntryFixedSize);

// Where the first entry record of a format-1 archive file begins.
inline std::size_t FirstRecordAt(const std::vector<std::uint8_t>& b) {
    return kHeaderFixedSize + static_cast<std::size_t>(Int32At(b, kCommentLengthAt));
}
