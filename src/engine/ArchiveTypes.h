#pragma once

#include "engine/FlagSet.h"
#include "platform/DateTime.h"
#include "platform/FileInfo.h"

#include <cstdint>
#include <string_view>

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
inline constexpr std::uint8_t efCrypted = 0x08;

// File attribute bits as stored in entries.
inline constexpr std::int32_t faReadOnly = kAttrReadOnly;
inline constexpr std::int32_t faHidden = kAttrHidden;
inline constexpr std::int32_t faSysFile = 0x04;
inline constexpr std::int32_t faDirectory = kAttrDirectory;
inline constexpr std::int32_t faArchive = kAttrArchive;
