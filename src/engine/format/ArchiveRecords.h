#pragma once

#include "cipher/ArchiveKey.h"
#include "engine/ArchiveTypes.h"
#include "platform/Stream.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

inline constexpr std::int32_t kDefaultSignature = 0x1238;
// Format 1, the default: sizes and offsets are 32-bit. Format 2 writes every
// size, offset and total as 64-bit and adds the key settings to the header;
// one reader and one writer serve both, the header's Version picks the width.
inline constexpr std::int32_t kArchiveVersion = 1;
inline constexpr std::int32_t kWideVersion = 2;
inline constexpr std::int32_t kLatestVersion = kWideVersion;
// Bytes of a header without its comment, and of an entry record without its name.
inline constexpr std::int32_t kHeaderFixedSize = 273;
inline constexpr std::int32_t kEntryFixedSize = 45;
inline constexpr std::int32_t kWideHeaderFixedSize = 319;
inline constexpr std::int32_t kWideEntryFixedSize = 77;

inline bool IsWide(std::int32_t version) {
    return version >= kWideVersion;
}
inline std::int32_t HeaderFixedSizeOf(std::int32_t version) {
    return IsWide(version) ? kWideHeaderFixedSize : kHeaderFixedSize;
}
inline std::int32_t EntryFixedSizeOf(std::int32_t version) {
    return IsWide(version) ? kWideEntryFixedSize : kEntryFixedSize;
}
// The largest size or offset a format can store.
inline std::int64_t LargestOf(std::int32_t version) {
    return IsWide(version) ? std::numeric_limits<std::int64_t>::max()
                           : std::numeric_limits<std::int32_t>::max();
}

// Block ciphers and key derivations of format 2 (header fields Cipher and Kdf).
inline constexpr std::uint8_t kCipherNone = 0;
inline constexpr std::uint8_t kCipherXChaCha20Poly1305 = 1;
// The same cipher, for entries encrypted one by one whose directory is tagged
// (since this version: older readers refuse it by its Cipher).
inline constexpr std::uint8_t kCipherTaggedDirectory = 2;
// The same cipher, for an archive encrypted as a whole whose sealed records
// and header are padded (since this version: older readers refuse it).
inline constexpr std::uint8_t kCipherPadded = 3;
// Sealed records and headers of kCipherPadded fill their plain bytes with
// zeros up to a multiple of this: a name's or comment's length shows only
// in these steps.
inline constexpr std::int32_t kSealPadding = 64;
inline std::int32_t PaddedSize(std::int32_t plain) {
    return (plain + kSealPadding - 1) / kSealPadding * kSealPadding;
}
inline constexpr std::uint8_t kKdfNone = 0;
inline constexpr std::uint8_t kKdfArgon2id = 1;

// Format 2 only: how the key is made from the key text, and the value that
// tells a right key from a wrong one. Cipher stays kCipherNone until the
// first encrypted entry is written; KeyCheck is valid only then.
struct TKeySettings {
    std::uint8_t Cipher = kCipherNone;
    std::uint8_t Kdf = kKdfNone;
    std::uint32_t KdfTime = 0;   // Argon2id passes (opslimit)
    std::uint32_t KdfMemory = 0; // KiB
    std::array<std::uint8_t, 16> Salt{};
    std::array<std::uint8_t, 16> KeyCheck{};

    bool operator==(const TKeySettings&) const = default;
};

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
    std::int64_t EndOffset = 0;
    std::uint16_t Segment = 1;
    std::uint8_t ArchiveFlags = 0;
    TArchiveInfo ArchiveInfo;
    TArchiveInfo SegmentInfo;
    TUserData UserData{};
    std::array<std::uint8_t, 64> Reserved{};
    TKeySettings Keys; // format 2 only
    std::string Comment;
    // A sealed header as read, before the key opened it (OpenHeaderSeal):
    // the totals, UserData and Comment are then not known yet.
    std::vector<std::uint8_t> Sealed;

    bool Wide() const { return IsWide(Version); }
    bool Has(std::uint8_t flag) const { return (ArchiveFlags & flag) != 0; }
};

// Format 2 encrypted as a whole (ArchiveFlags 0x01): the entry records, the
// header's totals, UserData and the comment are sealed, and the header's
// plain fields are bound to the seal.
inline bool SealsRecords(const TArchiveHeader& h) {
    return h.Wide() && h.Has(afCrypted);
}
// A new archive has no cipher until its first header is written: it pads.
inline bool PadsSeals(const TArchiveHeader& h) {
    return SealsRecords(h) && (h.Keys.Cipher == kCipherPadded || h.Keys.Cipher == kCipherNone);
}
// Format 2 with entries encrypted one by one and Cipher 2: Reserved[0..31]
// holds a tag under the directory key over the header and every record of the
// segment, so that no entry can be added, dropped or changed without the key
// (DirectoryTag.h).
inline constexpr std::size_t kDirectoryTagAt = 0;
inline bool TagsDirectory(const TArchiveHeader& h) {
    return h.Wide() && !h.Has(afCrypted) && h.Keys.Cipher == kCipherTaggedDirectory;
}
// Format 2 with ArchiveFlags afCodec: Reserved[32] (offset 241) names the
// codec of the blocks, one of TCodec other than deflate; without the flag the
// blocks are deflate and the byte is Reserved like the rest.
inline constexpr std::size_t kCodecAt = 32;
inline constexpr std::uint8_t kLatestCodec = static_cast<std::uint8_t>(TCodec::cdZstd);
inline TCodec BlockCodecOf(const TArchiveHeader& h) {
    return h.Wide() && h.Has(afCodec) ? static_cast<TCodec>(h.Reserved[kCodecAt])
                                      : TCodec::cdDeflate;
}
// For a new format-2 header.
inline void SetBlockCodec(TArchiveHeader& h, TCodec codec) {
    if (codec == TCodec::cdDeflate)
        h.ArchiveFlags &= static_cast<std::uint8_t>(~afCodec);
    else
        h.ArchiveFlags |= afCodec;
    h.Reserved[kCodecAt] = static_cast<std::uint8_t>(codec);
}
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

struct TFileEntry {
    std::string Name;
    TDateTime Date = 0;
    std::int32_t Attributes = 0;
    std::uint16_t Segment = 0;
    std::int64_t Offset = 0;
    std::int64_t StartOffset = 0;
    std::uint8_t EntryFlags = 0;
    std::int64_t Size = 0;
    std::int64_t CompressedSize = 0;
    std::int64_t SegmentSize = 0;
    std::int64_t SegmentCompressedSize = 0;
    // Format 2 only: the same random number in every part of one file; the
    // blocks of encrypted entries are bound to it.
    std::uint64_t EntryID = 0;

    bool Has(std::uint8_t flag) const { return (EntryFlags & flag) != 0; }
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
