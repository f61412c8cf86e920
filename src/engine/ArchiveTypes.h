#pragma once

#include "engine/FlagSet.h"
#include "platform/DateTime.h"
#include "platform/FileInfo.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

enum class TLanguage {
    lgAutomatic,
    lgEnglish,
    lgFrench,
    lgChinese,
    lgChineseGB,
    lgPortuguese,
    lgGerman,
    lgItalian,
    lgRussian,
    lgSpanish,
    lgDanish,
    lgDutch,
    lgCzech,
};
// Counts lgAutomatic too: the values run from 0 to 12, and a language added above must raise this
// by hand.
inline constexpr int kLanguageCount = 13;

// Behaviour switches of the archive component, in bit order.
enum class TOption {
    oStoreEmptyFolders,
    oShowEmptyFolders,
    oCreateReadOnly,
    oCreateSolidArchives,
    oCompress,
    oCrypt,
    oEraseFirstDisk,
    oEraseNewDisk,
    oConfirmFileDeletion,
    oEnumerateAfterOpen,
    oIncludeStartingDirectory,
    oRecurseFolders,
    oOpenSingleSegment,
    oRestorePath,
    oSecureAccess,
    oWriteSFXCode,
    oEncryptFiles,
    oMaintainFileDirectory,
    oNoSpanning,
    oShowBusyMessage,
    oDoNotUpdateFirstSegment,
};
using TOptions = TFlagSet<TOption>;

enum class TErrorAction { eaContinue, eaAbort, eaAsk };

enum class TOperation { opNone, opAdd, opExtract, opEnumerate, opDelete, opMakeSFX, opCheck };

enum class TRestoreAction {
    raOverwrite,
    raSkip,
    raUpdate,
    raAsk,
    raExistingOnly,
    raUpdateExisting
};

enum class TAddMode { amAdd, amAddAndReplace, amUpdate, amFreshen };

// TArchiver::DeflateLevel maps these in order to zlib levels 9, -1 (zlib's default), 5, 1 and 0; a
// value without a case there also ends at 0, no compression.
enum class TCompressionLevel { clMaximum, clNormal, clFast, clSuperFast, clNone };

// How the blocks of an archive are compressed: format 1 always with deflate
// (zlib streams), format 2 with either; the numbers are those of the header.
enum class TCodec : std::uint8_t { cdDeflate = 0, cdZstd = 1 };
// The codec's name as zyk's --codec takes it.
constexpr std::string_view CodecName(TCodec codec) {
    return codec == TCodec::cdZstd ? "zstd" : "deflate";
}
// The highest level a codec takes; zstd's levels above 19 need more memory
// to read than a block is worth.
constexpr int MaxCodecLevel(TCodec codec) {
    return codec == TCodec::cdZstd ? 19 : 9;
}

enum class TPathStorage { psNone, psWhole, psRelative };

// Header flags (ArchiveFlags byte).
inline constexpr std::uint8_t afCrypted = 0x01;
inline constexpr std::uint8_t afCompressed = 0x02;
inline constexpr std::uint8_t afSolid = 0x04;
inline constexpr std::uint8_t afReadOnly = 0x08;
inline constexpr std::uint8_t afFinalSegment = 0x10;
// Format 2: the blocks are compressed with the codec the header names, not
// deflate (older readers refuse the flag before they read a block).
inline constexpr std::uint8_t afCodec = 0x20;

// Entry flags (EntryFlags byte).
inline constexpr std::uint8_t efFile = 0x01;
inline constexpr std::uint8_t efFolder = 0x02;
inline constexpr std::uint8_t efFinalPart = 0x04;
// Not interchangeable with afCrypted: 0x08 in ArchiveFlags means afReadOnly, and both Has methods
// take a plain byte, so the compiler accepts a mix-up.
inline constexpr std::uint8_t efCrypted = 0x08;

// File attribute bits as stored in entries.
inline constexpr std::int32_t faReadOnly = kAttrReadOnly;
inline constexpr std::int32_t faHidden = kAttrHidden;
// AttributeText prints this as S, but only when UnixModeOf finds no mode in the attributes.
inline constexpr std::int32_t faSysFile = 0x04;
inline constexpr std::int32_t faDirectory = kAttrDirectory;
inline constexpr std::int32_t faArchive = kAttrArchive;

// ---- The records of the format: header, totals, key settings, entries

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
// With a tag, Reserved[33] (offset 242) 1 says that every segment of the
// archive has one (those written before its first encrypted entry were tagged
// afterwards): a segment without is then damaged. Covered by the tag.
inline constexpr std::size_t kEverySegmentTaggedAt = 33;
inline bool EverySegmentTagged(const TArchiveHeader& h) {
    return TagsDirectory(h) && h.Reserved[kEverySegmentTaggedAt] == 1;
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
