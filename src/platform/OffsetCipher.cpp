/*
 * XORs data with a keystream fixed by the random secret and the file offset, so pieces can be
 * processed in any order and a second pass restores them.
 */
#include "platform/OffsetCipher.h"

#include <algorithm>
#include <sodium.h>

namespace {

constexpr std::size_t kKeySize = crypto_stream_xchacha20_KEYBYTES;
constexpr std::size_t kNonceSize = crypto_stream_xchacha20_NONCEBYTES;
// The keystream comes in blocks of 64 bytes; the counter counts them.
constexpr std::int64_t kBlock = 64;

} // namespace

TOffsetCipher::TOffsetCipher() {
    secret_.AssignRandom(kKeySize + kNonceSize);
}

void TOffsetCipher::Apply(std::uint8_t* data, std::size_t size, std::int64_t offset) const {
    const auto* key = reinterpret_cast<const unsigned char*>(secret_.View().data());
    const unsigned char* nonce = key + kKeySize;
    auto block = static_cast<std::uint64_t>(offset / kBlock);
    // Offset 100 gives block 1 and skip 36: the first 28 bytes are XORed by hand, then the rest
    // starts at block 2. The offset must not be negative.
    const auto skip = static_cast<std::size_t>(offset % kBlock);
    if (skip != 0 && size != 0) {
        // An offset within a block: that block's keystream, from the offset on.
        unsigned char stream[kBlock] = {};
        // Enciphering zeros yields the bare keystream.
        crypto_stream_xchacha20_xor_ic(stream, stream, kBlock, nonce, block, key);
        const std::size_t n = std::min(size, static_cast<std::size_t>(kBlock) - skip);
        for (std::size_t i = 0; i < n; ++i)
            data[i] ^= stream[skip + i];
        sodium_memzero(stream, sizeof stream);
        data += n;
        size -= n;
        ++block;
    }
    if (size != 0) crypto_stream_xchacha20_xor_ic(data, data, size, nonce, block, key);
}
