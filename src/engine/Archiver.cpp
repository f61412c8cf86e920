#include "engine/Archiver.h"

#include "cipher/BlowFish.h"
#include "platform/Cores.h"

#include <algorithm>
#include <cstring>

TArchiver::TArchiver() {
    cipher_.Cipher().SetInputType(TSourceType::SourceByteArray);
    cipher_.Cipher().SetCipherMode(TCipherMode::ECBMode);
}

TArchiver::~TArchiver() {
    CloseOnDestroy();
}

int TArchiver::DeflateLevel() {
    switch (CompressionLevel()) {
    case TCompressionLevel::clMaximum:
        return 9;
    case TCompressionLevel::clNormal:
        return -1;
    case TCompressionLevel::clFast:
        return 5;
    case TCompressionLevel::clSuperFast:
        return 1;
    case TCompressionLevel::clNone:
        break;
    }
    return 0;
}

std::int32_t TArchiver::BlockBufferSize() {
    // Room for a sealed block's nonce and tag too.
    return Header.BlockSize + Header.BlockSize / 100 + TArchiveKey::kOverhead;
}

bool TArchiver::CompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                              const std::uint8_t* srcBlock, std::int32_t srcSize) {
    if (OnCompressBlock)
        return TCustomArchiver::CompressBlock(destBlock, destSize, srcBlock, srcSize);
    // Only a stream smaller than the block is kept, so the compressor may
    // give up at that size; the workers do the same.
    std::int32_t produced = std::min(destSize, srcSize - 1);
    switch (deflater_.Compress(destBlock, produced, srcBlock, srcSize, DeflateLevel())) {
    case TDeflater::TResult::Done:
        destSize = produced;
        return true;
    case TDeflater::TResult::DoesNotFit:
        // Not smaller than the block: the writer stores it as read.
        destSize = std::max(destSize, srcSize);
        return true;
    case TDeflater::TResult::Failed:
        break;
    }
    return false;
}

bool TArchiver::UncompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                                const std::uint8_t* srcBlock, std::int32_t srcSize) {
    if (OnUncompressBlock)
        return TCustomExtractor::UncompressBlock(destBlock, destSize, srcBlock, srcSize);
    return inflater_.Uncompress(destBlock, destSize, srcBlock, srcSize);
}

void TArchiver::CryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock,
                           std::int32_t& destSize, std::int32_t srcSize) {
    if (OnCryptBlock) {
        TCustomArchiver::CryptBlock(destBlock, srcBlock, destSize, srcSize);
        return;
    }
    if (destBlock != srcBlock) std::memmove(destBlock, srcBlock, static_cast<std::size_t>(srcSize));
    destSize = cipher_.Encipher(keyRing_, destBlock, srcSize);
}

void TArchiver::DecryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock,
                             std::int32_t& destSize, std::int32_t srcSize) {
    if (OnDecryptBlock) {
        TCustomExtractor::DecryptBlock(destBlock, srcBlock, destSize, srcSize);
        return;
    }
    if (destBlock != srcBlock) std::memmove(destBlock, srcBlock, static_cast<std::size_t>(srcSize));
    destSize = cipher_.Decipher(keyRing_, destBlock, srcSize);
}

bool TArchiver::SelectFolder(std::string& folder) {
    return CurrentPrompt().SelectFolder(Messages().SelectADirectory, folder);
}

bool TArchiver::SelectFile(const std::string& title, std::string& fileName) {
    return CurrentPrompt().SelectFile(title, fileName);
}

std::unique_ptr<TCustomArchiver> TArchiver::NewWorkingCopy() const {
    auto copy = std::make_unique<TArchiver>();
    // The copy works within the limits the user set for this one.
    copy->SetThreads(threads_);
    copy->SetMemoryBudget(memoryBudget_);
    return copy;
}

void TArchiver::SetThreads(int value) {
    if (value >= 0) threads_ = value;
}

void TArchiver::SetMemoryBudget(std::int64_t bytes) {
    if (bytes >= kLeastMemoryBudget) memoryBudget_ = bytes;
}

TBlockPipeline* TArchiver::BlockPipeline() {
    // Replaced block steps run where their events expect them: on the caller's thread.
    if (OnCompressBlock || OnCryptBlock || OnUncompressBlock || OnDecryptBlock) return nullptr;
    const int wanted = threads_ > 0 ? threads_ : UsableCores();
    const auto size = static_cast<std::size_t>(BlockBufferSize());
    // The caller's thread keeps a read and a work buffer of its own beside the jobs.
    const auto budget = static_cast<std::size_t>(memoryBudget_);
    const int jobs = TBlockPipeline::JobsWithin(wanted, size, budget - std::min(budget, 2 * size));
    // A worker beyond the jobs would never have one; one job alone is the
    // caller's thread's work without the hand-off.
    const int workers = std::min(wanted, jobs);
    if (workers <= 1) return nullptr;
    if (!pipeline_ || pipeline_->Workers() != workers || pipeline_->Jobs() != jobs ||
        pipeline_->BufferSize() != size)
        pipeline_ = std::make_unique<TBlockPipeline>(workers, jobs, size);
    return pipeline_.get();
}

void TArchiver::FinishOperation() {
    TCustomArchiver::FinishOperation();
    if (IsBusy()) return;
    // The workers' key schedules go with them; the one here is made again
    // from the key ring when the next block needs it.
    pipeline_.reset();
    cipher_.Wipe();
}

void TArchiver::AfterClose() {
    cipher_.Wipe();
    TCustomArchiver::AfterClose();
}
