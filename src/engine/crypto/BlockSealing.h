#pragma once

#include "cipher/ArchiveKey.h"
#include "engine/format/ArchiveRecords.h"

#include <array>
#include <cstdint>

// Where a sealed block of a format-2 archive belongs. These are its
// associated data: a block opens only at the place it was sealed for, so a
// block changed, moved to another entry or position, swapped, dropped from
// the end or left over from a cut file is found before any of it is used.
struct TBlockPlace {
    std::int32_t ArchiveID = 0;
    std::uint64_t EntryID = 0;
    // Number of the block within its file, from 0: its data start at
    // Index * BlockSize of the file.
    std::int64_t Index = 0;
    bool Compressed = false;
    // The file's last block.
    bool Final = false;
    // RecordDigest of the entry: its name, date, attributes and size cannot
    // change without its blocks failing.
    std::array<std::uint8_t, 32> Record{};
};

// Bytes of the associated data: ArchiveID Int32, EntryID UInt64, Index
// Int64, a Byte with 1 for Compressed and 2 for Final, little-endian; then
// the 32 bytes of Record.
inline constexpr std::size_t kBlockPlaceSize = 53;

// BLAKE2b-256 of what an entry says about its file, as format 2 stores it:
// Name (String), Date (Extended), Attributes (Int32), Size (Int64), EntryID
// (UInt64) and EntryFlags & (efFile | efFolder | efCrypted) (Byte).
std::array<std::uint8_t, 32> RecordDigest(const TFileEntry& entry);

// Seals the stored form of a block (size bytes at plain) into dest, which
// holds size + TArchiveKey::kOverhead bytes. Returns the sealed size.
std::int32_t SealBlock(const TArchiveKey& key, const TBlockPlace& place, const std::uint8_t* plain,
                       std::int32_t size, std::uint8_t* dest);
// Opens a sealed block into dest; returns its stored form's size, or -1 when
// it is not the block sealed for this place under this key.
std::int32_t OpenBlock(const TArchiveKey& key, const TBlockPlace& place, const std::uint8_t* sealed,
                       std::int32_t size, std::uint8_t* dest);
