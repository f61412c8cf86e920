#include "engine/Archiver.h"

#include "cipher/BlowFish.h"

#include <algorithm>
#include <cstring>
#include <thread>

TArchiver::TArchiver() {
    cipher_.Cipher().SetInputType(TSourceType::SourceByteArray);
    cipher_.Cipher().SetCipherMode(TCipherMode::ECBMode);
}

TArchiver::~TArchiver() {
    CloseOnDestroy();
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
    switch (compressor_.Compress(destBlock, produced, srcBlock, srcSize, BlockCoding())) {
    case TCompressResult::Done:
        destSize = produced;
        return true;
    case TCompressResult::DoesNotFit:
        // Not smaller than the block: the writer stores it as read.
        destSize = std::max(destSize, srcSize);
        return true;
    case TCompressResult::Failed:
        break;
    }
    return false;
}

bool TArchiver::UncompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                                const std::uint8_t* srcBlock, std::int32_t srcSize) {
    if (OnUncompressBlock)
        return TCustomExtractor::UncompressBlock(destBlock, destSize, srcBlock, srcSize);
    return decompressor_.Uncompress(destBlock, destSize, srcBlock, srcSize, BlockCodecOf(Header));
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
    return std::make_unique<TArchiver>();
}

void TArchiver::SetThreads(int value) {
    if (value >= 0) threads_ = value;
}

TBlockPipeline* TArchiver::BlockPipeline() {
    // Replaced block steps run where their events expect them: on the caller's thread.
    if (OnCompressBlock || OnCryptBlock || OnUncompressBlock || OnDecryptBlock) return nullptr;
    // Asked once: the system answers by reading a file, and this is asked per file.
    static const int cores = static_cast<int>(std::thread::hardware_concurrency());
    const int workers = threads_ > 0 ? threads_ : cores;
    if (workers <= 1) return nullptr;
    const auto size = static_cast<std::size_t>(BlockBufferSize());
    if (!pipeline_ || pipeline_->Workers() != workers || pipeline_->BufferSize() != size)
        pipeline_ = std::make_unique<TBlockPipeline>(workers, size);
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
