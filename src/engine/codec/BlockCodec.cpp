#include "engine/codec/BlockCodec.h"

#include "cipher/BlowFish.h"
#include "engine/format/Crc32.h"
#include "platform/SecureMemory.h"

#include <cstring>
#include <libdeflate.h>

void TDeflater::TFreeCompressor::operator()(libdeflate_compressor* c) const {
    libdeflate_free_compressor(c);
}

TDeflater::TDeflater() = default;
TDeflater::~TDeflater() = default;

TDeflater::TResult TDeflater::Compress(std::uint8_t* dest, std::int32_t& destSize,
                                       const std::uint8_t* src, std::int32_t srcSize, int level) {
    if (level < 0) level = 6;
    if (level > 9 || srcSize < 0 || destSize < 0) return TResult::Failed;
    auto& compressor = compressors_[static_cast<std::size_t>(level)];
    if (!compressor) compressor.reset(libdeflate_alloc_compressor(level));
    if (!compressor) return TResult::Failed;
    const std::size_t produced =
        libdeflate_zlib_compress(compressor.get(), src, static_cast<std::size_t>(srcSize), dest,
                                 static_cast<std::size_t>(destSize));
    if (produced == 0) return TResult::DoesNotFit;
    destSize = static_cast<std::int32_t>(produced);
    return TResult::Done;
}

void TInflater::TFreeDecompressor::operator()(libdeflate_decompressor* d) const {
    libdeflate_free_decompressor(d);
}

TInflater::TInflater() : decompressor_(libdeflate_alloc_decompressor()) {}
TInflater::~TInflater() = default;

bool TInflater::Uncompress(std::uint8_t* dest, std::int32_t& destSize, const std::uint8_t* src,
                           std::int32_t srcSize) {
    if (!decompressor_ || srcSize < 0 || destSize < 0) return false;
    std::size_t consumed = 0;
    std::size_t produced = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        decompressor_.get(), src, static_cast<std::size_t>(srcSize), dest,
        static_cast<std::size_t>(destSize), &consumed, &produced);
    if (result != LIBDEFLATE_SUCCESS) return false;
    destSize = static_cast<std::int32_t>(produced);
    return true;
}

std::uint32_t BlockCrc(const std::uint8_t* data, std::int32_t size) {
    return ~UpdateCRC32(0xFFFFFFFFu, data, static_cast<std::size_t>(size));
}

namespace {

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
    if (size < 1 || (size - 1) % 8 != 0) return -1;
    const std::int32_t length = size - 1;
    const std::int32_t pad = data[length];
    return pad > 7 || pad > length ? -1 : length;
}

std::int32_t DecipherScheduled(const TBlowFish& cipher, std::uint8_t* data, std::int32_t size) {
    const std::int32_t length = CipherTextLength(data, size);
    if (length < 0) return -1;
    cipher.DecryptECB(data, static_cast<std::size_t>(length));
    return length - data[length];
}

void Schedule(TBlowFish& cipher, const std::string& key) {
    cipher.SetKey(key);
    cipher.ScheduleKey();
}

} // namespace

std::int32_t EncipherBlock(TBlowFish& cipher, const std::string& key, std::uint8_t* data,
                           std::int32_t size) {
    Schedule(cipher, key);
    return EncipherScheduled(cipher, data, size);
}

std::int32_t DecipherBlock(TBlowFish& cipher, const std::string& key, std::uint8_t* data,
                           std::int32_t size) {
    if (CipherTextLength(data, size) < 0) return -1;
    Schedule(cipher, key);
    return DecipherScheduled(cipher, data, size);
}

TBlockCipher::TBlockCipher() : cipher_(std::make_unique<TBlowFish>()) {}

TBlockCipher::~TBlockCipher() {
    Wipe();
}

void TBlockCipher::Wipe() noexcept {
    SecureZero(scheduledKey_.data(), scheduledKey_.size());
    scheduledKey_.clear();
    scheduled_ = false;
    cipher_->SetKey(std::string());
    // Without a key the schedule goes back to the published tables.
    cipher_->ScheduleKey();
}

void TBlockCipher::UseKey(const std::string& key) {
    if (scheduled_ && scheduledKey_ == key) return;
    SecureZero(scheduledKey_.data(), scheduledKey_.size());
    scheduledKey_ = key;
    Schedule(*cipher_, key);
    scheduled_ = true;
}

std::int32_t TBlockCipher::Encipher(const std::string& key, std::uint8_t* data, std::int32_t size) {
    UseKey(key);
    return EncipherScheduled(*cipher_, data, size);
}

std::int32_t TBlockCipher::Decipher(const std::string& key, std::uint8_t* data, std::int32_t size) {
    if (CipherTextLength(data, size) < 0) return -1;
    UseKey(key);
    return DecipherScheduled(*cipher_, data, size);
}
