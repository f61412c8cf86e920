/*
 * Ties each block to its place by giving that place to the cipher as associated data. SealBlock
 * and OpenBlock serialize a TBlockPlace in the same way, so a block opens only when the reader
 * rebuilds the bytes the writer used. RecordDigest makes the Record part of the place, which binds
 * the blocks to the entry's own fields.
 */
#include "engine/crypto/BlockSealing.h"

#include "engine/format/BinaryIO.h"
#include "platform/MemoryStream.h"

#include <algorithm>
#include <array>

namespace {

std::array<std::uint8_t, kBlockPlaceSize> AssociatedData(const TBlockPlace& place) {
    std::array<std::uint8_t, kBlockPlaceSize> ad{};
    std::size_t at = 0;
    const auto put = [&](std::uint64_t value, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i, value >>= 8)
            ad[at++] = static_cast<std::uint8_t>(value);
    };
    put(static_cast<std::uint32_t>(place.ArchiveID), 4);
    put(place.EntryID, 8);
    put(static_cast<std::uint64_t>(place.Index), 8);
    // Both flags share one byte: a compressed last block gives 1 | 2 = 3. This byte brings at to 4
    // + 8 + 8 + 1 = 21, so the 32 bytes of Record end exactly at 53.
    put((place.Compressed ? 1u : 0u) | (place.Final ? 2u : 0u), 1);
    std::copy(place.Record.begin(), place.Record.end(),
              ad.begin() + static_cast<std::ptrdiff_t>(at));
    return ad;
}

} // namespace

std::array<std::uint8_t, 32> RecordDigest(const TFileEntry& entry) {
    TMemoryStream fields;
    WriteString(fields, entry.Name);
    WriteExtended(fields, entry.Date);
    WriteInteger(fields, entry.Attributes);
    WriteInt64(fields, entry.Size);
    WriteInt64(fields, static_cast<std::int64_t>(entry.EntryID));
    // Other flag bits are masked off, and offsets, segment and compressed sizes are left out, so
    // those may change after sealing without the blocks failing.
    WriteByte(fields, entry.EntryFlags & (efFile | efFolder | efCrypted));
    return Digest(fields.Bytes().data(), fields.Bytes().size());
}

std::int32_t SealBlock(const TArchiveKey& key, const TBlockPlace& place, const std::uint8_t* plain,
                       std::int32_t size, std::uint8_t* dest) {
    const auto ad = AssociatedData(place);
    return key.Seal(plain, size, dest, ad.data(), ad.size());
}

std::int32_t OpenBlock(const TArchiveKey& key, const TBlockPlace& place, const std::uint8_t* sealed,
                       std::int32_t size, std::uint8_t* dest) {
    const auto ad = AssociatedData(place);
    return key.Open(sealed, size, dest, ad.data(), ad.size());
}
