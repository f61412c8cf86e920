#pragma once

#include "engine/codec/BlockCodec.h"
#include "engine/codec/BlockCompression.h"
#include "engine/codec/BlockPipeline.h"
#include "engine/write/CustomArchiver.h"

#include <memory>

// The archive component with its codecs: one zlib stream (format 1 and
// format 2) or one zstd frame (format 2) per block for compression, and
// Blowfish for encryption of every format-1 block.
class TArchiver : public TCustomArchiver {
public:
    TArchiver();
    ~TArchiver() override;

    std::int32_t BlockBufferSize() override;

    // Threads that work on blocks: 0 for one per core, 1 for all the work on
    // the caller's thread. Reading, writing, prompts and events always stay on
    // the caller's thread, in the same order, and the archives are the same
    // byte for byte whatever the count. Negative values are ignored.
    int Threads() const { return threads_; }
    void SetThreads(int value);

protected:
    bool CompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                       const std::uint8_t* srcBlock, std::int32_t srcSize) override;
    bool UncompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                         const std::uint8_t* srcBlock, std::int32_t srcSize) override;
    void CryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock, std::int32_t& destSize,
                    std::int32_t srcSize) override;
    void DecryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock, std::int32_t& destSize,
                      std::int32_t srcSize) override;
    bool SelectFolder(std::string& folder) override;
    bool SelectFile(const std::string& title, std::string& fileName) override;
    std::unique_ptr<TCustomArchiver> NewWorkingCopy() const override;
    TBlockPipeline* BlockPipeline() override;
    void FinishOperation() override;
    void AfterClose() override;

private:
    TBlockCipher cipher_;
    TBlockCompressor compressor_;
    TBlockDecompressor decompressor_;
    int threads_ = 0;
    // Made when an operation first needs it, dropped when the operation ends.
    std::unique_ptr<TBlockPipeline> pipeline_;
};
