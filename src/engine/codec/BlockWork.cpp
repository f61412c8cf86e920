#include "engine/codec/BlockWork.h"

#include "cipher/ArchiveKey.h"

#include <cstring>
#include <thread>

std::int32_t BlockBufferSizeOf(std::int32_t blockSize) {
    return blockSize + blockSize / 100 + TArchiveKey::kOverhead;
}

void TBlockWork::SetThreads(int value) {
    if (value >= 0) threads_ = value;
}

TBlockPipeline* TBlockWork::Pipeline(std::size_t bufferSize) {
    // Asked once: the system answers by reading a file, and this is asked per file.
    static const int cores = static_cast<int>(std::thread::hardware_concurrency());
    const int workers = threads_ > 0 ? threads_ : cores;
    if (workers <= 1) return nullptr;
    if (!pipeline_ || pipeline_->Workers() != workers || pipeline_->BufferSize() != bufferSize)
        pipeline_ = std::make_unique<TBlockPipeline>(workers, bufferSize);
    return pipeline_.get();
}

void TBlockWork::Release() noexcept {
    pipeline_.reset();
    tools_.Wipe();
}

void TBlockWork::Encipher(const TKeyRing& keys, std::uint8_t* dest, const std::uint8_t* src,
                          std::int32_t& destSize, std::int32_t srcSize) {
    if (dest != src) std::memmove(dest, src, static_cast<std::size_t>(srcSize));
    destSize = tools_.Cipher().Encipher(keys, dest, srcSize);
}

void TBlockWork::Decipher(const TKeyRing& keys, std::uint8_t* dest, const std::uint8_t* src,
                          std::int32_t& destSize, std::int32_t srcSize) {
    if (dest != src) std::memmove(dest, src, static_cast<std::size_t>(srcSize));
    destSize = tools_.Cipher().Decipher(keys, dest, srcSize);
}
