#pragma once

#include "engine/codec/BlockWork.h"
#include "engine/read/CustomExtractor.h"

// The reading component with its codec (zlib streams and Blowfish, the
// events as overrides), for a program that only reads: the self-extractor.
// It reads every archive TArchiver writes, with the same workers.
class TExtractor : public TCustomExtractor {
public:
    ~TExtractor() override;

    int Threads() const { return blocks_.Threads(); }
    void SetThreads(int value) { blocks_.SetThreads(value); }
    // The memory the block work may take (TBlockWork::SetMemoryBudget).
    std::int64_t MemoryBudget() const { return blocks_.MemoryBudget(); }
    void SetMemoryBudget(std::int64_t bytes) { blocks_.SetMemoryBudget(bytes); }

protected:
    std::int32_t BlockBufferSize() override;
    bool UncompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                         const std::uint8_t* srcBlock, std::int32_t srcSize) override;
    void DecryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock, std::int32_t& destSize,
                      std::int32_t srcSize) override;
    TBlockPipeline* BlockPipeline() override;
    void FinishOperation() override;
    void AfterClose() override;

private:
    TBlockWork blocks_;
};
