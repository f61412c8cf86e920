#include "engine/Archiver.h"

#include "cipher/BlowFish.h"

#include <cstring>

TArchiver::TArchiver() : cipher_(std::make_unique<TBlowFish>()) {
    cipher_->SetInputType(TSourceType::SourceByteArray);
    cipher_->SetCipherMode(TCipherMode::ECBMode);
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
    return Header.BlockSize + Header.BlockSize / 100;
}

bool TArchiver::CompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                              const std::uint8_t* srcBlock, std::int32_t srcSize) {
    if (OnCompressBlock)
        return TCustomArchiver::CompressBlock(destBlock, destSize, srcBlock, srcSize);
    switch (deflater_.Compress(destBlock, destSize, srcBlock, srcSize, DeflateLevel())) {
    case TZlibDeflater::TResult::Done:
        return true;
    case TZlibDeflater::TResult::DoesNotFit:
        // Not smaller than the capacity, so not smaller than the block: the
        // writer stores it as read.
        return true;
    case TZlibDeflater::TResult::Failed:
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
    destSize = EncipherBlock(*cipher_, cryptKey_, destBlock, srcSize);
}

void TArchiver::DecryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock,
                             std::int32_t& destSize, std::int32_t srcSize) {
    if (OnDecryptBlock) {
        TCustomExtractor::DecryptBlock(destBlock, srcBlock, destSize, srcSize);
        return;
    }
    if (destBlock != srcBlock) std::memmove(destBlock, srcBlock, static_cast<std::size_t>(srcSize));
    destSize = DecipherBlock(*cipher_, cryptKey_, destBlock, srcSize);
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
