#pragma once

#include "cipher/ArchiveKey.h"
#include "engine/ArchiveTypes.h"
#include "platform/Stream.h"

#include <cstdint>

// Bytes a sealed header or record adds: the Int32 length of the seal, its
// nonce and tag.
inline constexpr std::int32_t kSealedRecordExtra = 4 + TArchiveKey::kOverhead;
// What a sealed header holds besides the comment: ArchiveInfo, SegmentInfo, UserData.
inline constexpr std::int32_t kSealedHeaderPlain = 24 + 24 + 132;
// Bytes of the plain part of a sealed header, which the seal binds.
inline constexpr std::int32_t kSealedHeaderBound = kWideHeaderFixedSize - 4;

// Where a sealed record belongs: it opens only under this key, in this
// archive and segment, at this position (its Offset).
struct TRecordSeal {
    const TArchiveKey& Key;
    std::int32_t ArchiveID = 0;
    std::uint16_t Segment = 0;
    std::int64_t Position = 0;
    // Padded to kSealPadding (kCipherPadded).
    bool Padded = false;
};

// Reads a header at the current position. Returns false when the first Int32
// is not `signature` (not an archive). The comment may be at most
// maxCommentLength bytes; a longer or truncated one raises EReadError. A
// Version above kLatestVersion is read no further: its layout is unknown. A
// sealed header is read into Sealed, for OpenHeaderSeal.
bool ReadHeaderRecord(TStream& stream, TArchiveHeader& header, std::int32_t signature,
                      std::int64_t maxCommentLength);
// Opens the seal of a header read by ReadHeaderRecord. False when it is not
// the header sealed with these plain fields under this key, or what it holds
// does not fit together; the header then stays as it was.
bool OpenHeaderSeal(TArchiveHeader& header, const TArchiveKey& key);
// Writes the header with `signature`, and SegmentInfo.FileCount raised by
// extraFiles (a file whose data is still being written counts in its
// segment). A header that SealsRecords is sealed with `key` (fresh nonce),
// and needs it.
void WriteHeaderRecord(TStream& stream, const TArchiveHeader& header, std::int32_t signature,
                       std::int32_t extraFiles, const TArchiveKey* key = nullptr);

// Reads an entry record of the format `version`; its name may be at most
// maxNameLength bytes. A sealed record (seal given) that does not open at
// its place, or whose content does not fit together, raises EReadError.
void ReadEntryRecord(TStream& stream, TFileEntry& entry, std::int64_t maxNameLength,
                     std::int32_t version = kArchiveVersion, const TRecordSeal* seal = nullptr);
// Writes an entry record of the format `version`, sealed for its place when
// seal is given (a fresh nonce each time: one rewritten in place keeps its
// size). A value the format cannot hold raises EArchiver rather than being cut.
void WriteEntryRecord(TStream& stream, const TFileEntry& entry,
                      std::int32_t version = kArchiveVersion, const TRecordSeal* seal = nullptr);

inline std::int32_t HeaderSizeOf(const TArchiveHeader& h) {
    if (!SealsRecords(h))
        return HeaderFixedSizeOf(h.Version) + static_cast<std::int32_t>(h.Comment.size());
    // Not opened yet: the seal's own length tells.
    if (!h.Sealed.empty()) return 4 + static_cast<std::int32_t>(h.Sealed.size());
    const auto comment = static_cast<std::int32_t>(h.Comment.size());
    // Padded: the comment's length comes first, as an Int32.
    if (PadsSeals(h))
        return kWideHeaderFixedSize + TArchiveKey::kOverhead +
               PaddedSize(kSealedHeaderPlain + 4 + comment);
    return kWideHeaderFixedSize + TArchiveKey::kOverhead + kSealedHeaderPlain + comment;
}
inline std::int32_t EntrySizeOf(const TFileEntry& e, std::int32_t version = kArchiveVersion,
                                bool sealed = false, bool padded = false) {
    const std::int32_t plain = EntryFixedSizeOf(version) + static_cast<std::int32_t>(e.Name.size());
    if (!sealed) return plain;
    return (padded ? PaddedSize(plain) : plain) + kSealedRecordExtra;
}
