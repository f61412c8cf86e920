#pragma once

#include "engine/ArchiveTypes.h"
#include "platform/Stream.h"

#include <array>
#include <cstdint>
#include <string>

inline constexpr std::int32_t kDefaultSignature = 0x1238;
inline constexpr std::int32_t kArchiveVersion = 1;
// Bytes of a header without its comment, and of an entry record without its name.
inline constexpr std::int32_t kHeaderFixedSize = 273;
inline constexpr std::int32_t kEntryFixedSize = 45;

// Totals of an archive or of one segment.
struct TArchiveInfo {
    std::int32_t FileCount = 0;
    double Size = 0;
    double CompressedSize = 0;
};

// The header's area for the application.
using TUserData = std::array<std::uint8_t, 132>;

struct TArchiveHeader {
    std::int32_t Signature = kDefaultSignature;
    std::int32_t Version = kArchiveVersion;
    std::int32_t ArchiveID = 0;
    std::int32_t BlockSize = 0;
    std::int32_t EndOffset = 0;
    std::uint16_t Segment = 1;
    std::uint8_t ArchiveFlags = 0;
    TArchiveInfo ArchiveInfo;
    TArchiveInfo SegmentInfo;
    TUserData UserData{};
    std::array<std::uint8_t, 64> Reserved{};
    std::string Comment;

    bool Has(std::uint8_t flag) const { return (ArchiveFlags & flag) != 0; }
};

struct TFileEntry {
    std::string Name;
    TDateTime Date = 0;
    std::int32_t Attributes = 0;
    std::uint16_t Segment = 0;
    std::int32_t Offset = 0;
    std::int32_t StartOffset = 0;
    std::uint8_t EntryFlags = 0;
    std::int32_t Size = 0;
    std::int32_t CompressedSize = 0;
    std::int32_t SegmentSize = 0;
    std::int32_t SegmentCompressedSize = 0;

    bool Has(std::uint8_t flag) const { return (EntryFlags & flag) != 0; }
};

// Reads a header at the current position. Returns false when the first Int32
// is not `signature` (not an archive). The comment may be at most
// maxCommentLength bytes; a longer or truncated one raises EReadError.
bool ReadHeaderRecord(TStream& stream, TArchiveHeader& header, std::int32_t signature,
                      std::int64_t maxCommentLength);
// Writes the header with `signature`, and SegmentInfo.FileCount raised by
// extraFiles (a file whose data is still being written counts in its segment).
void WriteHeaderRecord(TStream& stream, const TArchiveHeader& header, std::int32_t signature,
                       std::int32_t extraFiles);

// Reads an entry record; its name may be at most maxNameLength bytes.
void ReadEntryRecord(TStream& stream, TFileEntry& entry, std::int64_t maxNameLength);
void WriteEntryRecord(TStream& stream, const TFileEntry& entry);

inline std::int32_t HeaderSizeOf(const TArchiveHeader& h) {
    return kHeaderFixedSize + static_cast<std::int32_t>(h.Comment.size());
}
inline std::int32_t EntrySizeOf(const TFileEntry& e) {
    return kEntryFixedSize + static_cast<std::int32_t>(e.Name.size());
}
