#pragma once

#include "engine/codec/BlockWork.h"
#include "engine/write/CustomArchiver.h"

#include <memory>

// The archive component with its codecs: one zlib stream (format 1 and
// format 2) or one zstd frame (format 2) per block for compression, and
// Blowfish for encryption of every format-1 block.
class TArchiver : public TCustomArchiver {
public:
    TArchiver();
    ~TArchiver() override;

    int DeflateLevel() override;
    std::int32_t BlockBufferSize() override;

    // Threads that work on blocks: 0 for one per core, 1 for all the work on
    // the caller's thread. Reading, writing, prompts and events always stay on
    // the caller's thread, in the same order, and the archives are the same
    // byte for byte whatever the count. Negative values are ignored.
    int Threads() const { return blocks_.Threads(); }
    void SetThreads(int value) { blocks_.SetThreads(value); }
    // The memory the block work may take (TBlockWork::SetMemoryBudget).
    static constexpr std::int64_t kDefaultMemoryBudget = TBlockWork::kDefaultMemoryBudget;
    static constexpr std::int64_t kLeastMemoryBudget = TBlockWork::kLeastMemoryBudget;
    std::int64_t MemoryBudget() const { return blocks_.MemoryBudget(); }
    void SetMemoryBudget(std::int64_t bytes) { blocks_.SetMemoryBudget(bytes); }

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
    TBlockWork blocks_;
};
