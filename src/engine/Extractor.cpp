/*
 * Reads blocks with the built-in codec unless an event handler replaces a step, and ties the block
 * work held in blocks_ to the life of operations and of the open archive.
 */
#include "engine/Extractor.h"

// Closing must start here: in the base destructor, virtual calls would no longer reach these
// overrides and blocks_ would already be destroyed.
TExtractor::~TExtractor() {
    CloseOnDestroy();
}

std::int32_t TExtractor::BlockBufferSize() {
    return BlockBufferSizeOf(Header.BlockSize);
}

bool TExtractor::UncompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                                 const std::uint8_t* srcBlock, std::int32_t srcSize) {
    if (OnUncompressBlock)
        return TCustomExtractor::UncompressBlock(destBlock, destSize, srcBlock, srcSize);
    return blocks_.Tools().UncompressWith(BlockCodecOf(Header), destBlock, destSize, srcBlock,
                                          srcSize);
}

void TExtractor::DecryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock,
                              std::int32_t& destSize, std::int32_t srcSize) {
    if (OnDecryptBlock)
        TCustomExtractor::DecryptBlock(destBlock, srcBlock, destSize, srcSize);
    else
        blocks_.Decipher(keyRing_, destBlock, srcBlock, destSize, srcSize);
}

// On null, ExtractData reads the part block by block instead.
TBlockPipeline* TExtractor::BlockPipeline() {
    // Replaced block steps run where their events expect them: on the caller's thread.
    if (OnUncompressBlock || OnDecryptBlock) return nullptr;
    return blocks_.Pipeline(static_cast<std::size_t>(BlockBufferSize()));
}

void TExtractor::FinishOperation() {
    TCustomExtractor::FinishOperation();
    // Still busy after the base call means the block work is kept.
    if (!IsBusy()) blocks_.Release();
}

void TExtractor::AfterClose() {
    blocks_.Wipe();
    TCustomExtractor::AfterClose();
}
