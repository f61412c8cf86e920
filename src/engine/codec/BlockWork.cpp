#include "engine/codec/BlockWork.h"

#include "cipher/ArchiveKey.h"
#include "platform/Cores.h"

#include <algorithm>
#include <cstring>

std::int32_t BlockBufferSizeOf(std::int32_t blockSize) {
    return blockSize + blockSize / 100 + TArchiveKey::kOverhead;
}

void TBlockWork::SetThreads(int value) {
    if (value >= 0) threads_ = value;
}

void TBlockWork::SetMemoryBudget(std::int64_t bytes) {
    if (bytes >= kLeastMemoryBudget) memoryBudget_ = bytes;
}

TBlockPipeline* TBlockWork::Pipeline(std::size_t bufferSize) {
    const int wanted = threads_ > 0 ? threads_ : UsableCores();
    // The caller's thread keeps a read and a work buffer of its own beside the jobs.
    const auto budget = static_cast<std::size_t>(memoryBudget_);
    const int jobs =
        TBlockPipeline::JobsWithin(wanted, bufferSize, budget - std::min(budget, 2 * bufferSize));
    // A worker beyond the jobs would never have one; one job alone is the
    // caller's thread's work without the hand-off.
    const int workers = std::min(wanted, jobs);
    if (workers <= 1) return nullptr;
    if (!pipeline_ || pipeline_->Workers() != workers || pipeline_->Jobs() != jobs ||
        pipeline_->BufferSize() != bufferSize)
        pipeline_ = std::make_unique<TBlockPipeline>(workers, jobs, bufferSize);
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
