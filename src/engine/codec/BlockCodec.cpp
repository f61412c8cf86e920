/*
 * Turns one data block at a time into its compressed, checksummed or enciphered form and back.
 * Compression and its reverse write into a buffer of the caller's, while Blowfish works in place
 * and needs spare room behind the data. The cipher exists in two forms over the same two helpers:
 * free functions that schedule the key on every call, and a class that reschedules only when the
 * key ring's generation changes. Sizes from a file are checked before a key is scheduled or a byte
 * deciphered.
 */
#include "engine/codec/BlockCodec.h"

#include "cipher/BlowFish.h"
#include "engine/crypto/KeyRing.h"
#include "engine/format/Crc32.h"
#include "platform/SecureMemory.h"

#include <cstddef>
#include <cstring>
#include <libdeflate.h>
#include <new>
#include <sodium.h>

void TDeflater::TFreeCompressor::operator()(libdeflate_compressor* c) const {
    libdeflate_free_compressor(c);
}

TDeflater::TDeflater() = default;
TDeflater::~TDeflater() = default;

TCompressResult TDeflater::Compress(std::uint8_t* dest, std::int32_t& destSize,
                                    const std::uint8_t* src, std::int32_t srcSize, int level) {
    // After this line a level of 0 to 9 is also a valid index into the ten compressor slots, so -1
    // shares the slot of 6.
    if (level < 0) level = 6;
    if (level > 9 || srcSize < 0 || destSize < 0) return TCompressResult::Failed;
    auto& compressor = compressors_[static_cast<std::size_t>(level)];
    if (!compressor) compressor.reset(libdeflate_alloc_compressor(level));
    if (!compressor) return TCompressResult::Failed;
    const std::size_t produced =
        libdeflate_zlib_compress(compressor.get(), src, static_cast<std::size_t>(srcSize), dest,
                                 static_cast<std::size_t>(destSize));
    // libdeflate reports a result that exceeds the capacity as 0 bytes; destSize then keeps the
    // capacity.
    if (produced == 0) return TCompressResult::DoesNotFit;
    destSize = static_cast<std::int32_t>(produced);
    return TCompressResult::Done;
}

void TInflater::TFreeDecompressor::operator()(libdeflate_decompressor* d) const {
    libdeflate_free_decompressor(d);
}

// A failed allocation leaves the pointer null, which Uncompress turns into false on each call.
TInflater::TInflater() : decompressor_(libdeflate_alloc_decompressor()) {}
TInflater::~TInflater() = default;

bool TInflater::Uncompress(std::uint8_t* dest, std::int32_t& destSize, const std::uint8_t* src,
                           std::int32_t srcSize) {
    if (!decompressor_ || srcSize < 0 || destSize < 0) return false;
    std::size_t consumed = 0;
    std::size_t produced = 0;
    // Passing &produced lets a stream shorter than the capacity succeed; without it libdeflate
    // demands exactly destSize bytes.
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        decompressor_.get(), src, static_cast<std::size_t>(srcSize), dest,
        static_cast<std::size_t>(destSize), &consumed, &produced);
    if (result != LIBDEFLATE_SUCCESS) return false;
    destSize = static_cast<std::int32_t>(produced);
    return true;
}

std::uint32_t BlockCrc(const std::uint8_t* data, std::int32_t size) {
    // CRC-32 starts from all ones and inverts the final register; the inversion is done here.
    return ~UpdateCRC32(0xFFFFFFFFu, data, static_cast<std::size_t>(size));
}

namespace {

// For 13 bytes, padded is 16: three zeros are added, 16 bytes enciphered, data[16] set to 3 and 17
// returned. An empty block becomes the single byte 0.
std::int32_t EncipherScheduled(const TBlowFish& cipher, std::uint8_t* data, std::int32_t size) {
    const std::int32_t padded = EncryptedSize(size) - 1;
    std::memset(data + size, 0, static_cast<std::size_t>(padded - size));
    cipher.EncryptECB(data, static_cast<std::size_t>(padded));
    data[padded] = static_cast<std::uint8_t>(padded - size);
    return padded + 1;
}

// The length of the cipher text and the pad count, or -1 for a stored form
// that cannot be an encrypted block.
std::int32_t CipherTextLength(const std::uint8_t* data, std::int32_t size) {
    // A valid size is a multiple of 8 plus the pad byte, such as 1, 9 or 17.
    if (size < 1 || (size - 1) % 8 != 0) return -1;
    const std::int32_t length = size - 1;
    const std::int32_t pad = data[length];
    return pad > 7 || pad > length ? -1 : length;
}

std::int32_t DecipherScheduled(const TBlowFish& cipher, std::uint8_t* data, std::int32_t size) {
    const std::int32_t length = CipherTextLength(data, size);
    if (length < 0) return -1;
    cipher.DecryptECB(data, static_cast<std::size_t>(length));
    // The pad byte was never enciphered, so it can be read after decryption: 16 - 3 gives 13.
    return length - data[length];
}

} // namespace

std::int32_t EncipherBlock(TBlowFish& cipher, std::string_view key, std::uint8_t* data,
                           std::int32_t size) {
    cipher.ScheduleKey(key);
    return EncipherScheduled(cipher, data, size);
}

std::int32_t DecipherBlock(TBlowFish& cipher, std::string_view key, std::uint8_t* data,
                           std::int32_t size) {
    if (CipherTextLength(data, size) < 0) return -1;
    cipher.ScheduleKey(key);
    return DecipherScheduled(cipher, data, size);
}

namespace {

// The schedule's memory: locked, guarded, wiped when freed. Its size is
// rounded up so that sodium_malloc, which ends the block at a guard page,
// returns an aligned address.
constexpr std::size_t kCipherBytes = (sizeof(TBlowFish) + alignof(std::max_align_t) - 1) /
                                     alignof(std::max_align_t) * alignof(std::max_align_t);

} // namespace

void TBlockCipher::TFreeCipher::operator()(TBlowFish* cipher) const {
    // The object was built by placement new in sodium's memory, so it is destroyed by hand and the
    // memory returned to sodium, not to delete.
    cipher->~TBlowFish();
    sodium_free(cipher);
}

TBlockCipher::TBlockCipher() {
    // sodium_malloc needs an initialised library; a repeated sodium_init returns 1, which is no
    // error.
    if (sodium_init() < 0) throw std::bad_alloc();
    void* memory = sodium_malloc(kCipherBytes);
    if (memory == nullptr) throw std::bad_alloc();
    try {
        // Until the constructor has succeeded cipher_ owns nothing, so the handler below must free
        // the memory.
        cipher_.reset(::new (memory) TBlowFish());
    } catch (...) {
        sodium_free(memory);
        throw;
    }
}

TBlockCipher::~TBlockCipher() = default;

void TBlockCipher::Wipe() noexcept {
    // 0 means that no key is scheduled, which makes the next UseKey schedule again even for an
    // unchanged ring.
    generation_ = 0;
    // Without a key the schedule goes back to the published tables.
    cipher_->ScheduleKey(std::string_view());
}

void TBlockCipher::UseKey(const TKeyRing& keys) {
    if (generation_ != 0 && generation_ == keys.Generation()) return;
    cipher_->ScheduleKey(keys.Text());
    generation_ = keys.Generation();
}

std::int32_t TBlockCipher::Encipher(const TKeyRing& keys, std::uint8_t* data, std::int32_t size) {
    UseKey(keys);
    return EncipherScheduled(*cipher_, data, size);
}

std::int32_t TBlockCipher::Decipher(const TKeyRing& keys, std::uint8_t* data, std::int32_t size) {
    // Checked ahead of UseKey so that a malformed block does not cost a key schedule.
    if (CipherTextLength(data, size) < 0) return -1;
    UseKey(keys);
    return DecipherScheduled(*cipher_, data, size);
}
