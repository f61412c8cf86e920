/*
 * Routes each block step of an archive operation either to the user's event handler, through the
 * base class, or to the shared block worker blocks_. The open archive's Header decides whether and
 * with which codec blocks are compressed, and keyRing_ supplies the keys. The worker outlives
 * single blocks: it is released once the component is idle and wiped after a close.
 */
#include "engine/Archiver.h"

#include <algorithm>

TArchiver::TArchiver() = default;

TArchiver::~TArchiver() {
    // Must run here: once a base destructor runs, virtual calls no longer reach this class's
    // overrides and blocks_ is gone.
    CloseOnDestroy();
}

int TArchiver::DeflateLevel() {
    return CodecLevelOf(TCodec::cdDeflate, CompressionLevel());
}

std::int32_t TArchiver::BlockBufferSize() {
    return BlockBufferSizeOf(Header.BlockSize);
}

bool TArchiver::CompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                              const std::uint8_t* srcBlock, std::int32_t srcSize) {
    if (OnCompressBlock)
        return TCustomArchiver::CompressBlock(destBlock, destSize, srcBlock, srcSize);
    // An archive without compression keeps every block as read: nothing to make.
    if (!Header.Has(afCompressed)) {
        // destBlock stays unwritten; the reported size is just never below the source's. With
        // srcSize 4096, a destSize of 4000 becomes 4096 and one of 5000 stays.
        destSize = std::max(destSize, srcSize);
        return true;
    }
    return blocks_.Tools().CompressWith(BlockCoding(), destBlock, destSize, srcBlock, srcSize);
}

bool TArchiver::UncompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                                const std::uint8_t* srcBlock, std::int32_t srcSize) {
    if (OnUncompressBlock)
        return TCustomExtractor::UncompressBlock(destBlock, destSize, srcBlock, srcSize);
    // The header picks the codec, so without afCodec, or in format 1, the block is read as
    // deflate.
    return blocks_.Tools().UncompressWith(BlockCodecOf(Header), destBlock, destSize, srcBlock,
                                          srcSize);
}

void TArchiver::CryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock,
                           std::int32_t& destSize, std::int32_t srcSize) {
    if (OnCryptBlock) {
        TCustomArchiver::CryptBlock(destBlock, srcBlock, destSize, srcSize);
        return;
    }
    blocks_.Encipher(keyRing_, destBlock, srcBlock, destSize, srcSize);
}

void TArchiver::DecryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock,
                             std::int32_t& destSize, std::int32_t srcSize) {
    if (OnDecryptBlock) {
        TCustomExtractor::DecryptBlock(destBlock, srcBlock, destSize, srcSize);
        return;
    }
    blocks_.Decipher(keyRing_, destBlock, srcBlock, destSize, srcSize);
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
    copy->SetThreads(Threads());
    copy->SetMemoryBudget(MemoryBudget());
    return copy;
}

TBlockPipeline* TArchiver::BlockPipeline() {
    // Replaced block steps run where their events expect them: on the caller's thread.
    if (OnCompressBlock || OnCryptBlock || OnUncompressBlock || OnDecryptBlock) return nullptr;
    // The buffer size derives from Header.BlockSize, so the header must be filled in before this
    // call.
    return blocks_.Pipeline(static_cast<std::size_t>(BlockBufferSize()));
}

void TArchiver::FinishOperation() {
    TCustomArchiver::FinishOperation();
    // Tested after the base step: while the component is still busy, the worker is kept for the
    // operation that goes on.
    if (IsBusy()) return;
    blocks_.Release();
}

void TArchiver::AfterClose() {
    blocks_.Wipe();
    TCustomArchiver::AfterClose();
}
