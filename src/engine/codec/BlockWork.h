#pragma once

#include "engine/codec/BlockPipeline.h"
#include "engine/codec/BlockTransform.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Bytes each block buffer holds for an archive of blockSize: a stream that
// grows a little, and a sealed block's nonce and tag.
std::int32_t BlockBufferSizeOf(std::int32_t blockSize);

// The codec of a component that handles real blocks (the archiver, and the
// read-only extractor of the self-extractor): the built-in steps for the
// caller's thread and the workers, made when an operation first needs them.
class TBlockWork {
public:
    // The built-in steps on the caller's thread.
    TBlockTools& Tools() { return tools_; }

    // Threads that work on blocks: 0 for one per core, 1 for all the work on
    // the caller's thread. Negative values are ignored.
    int Threads() const { return threads_; }
    void SetThreads(int value);
    // Bytes the block jobs and the caller's two buffers may take together,
    // whatever the cores and the archive's block size: fewer blocks are in
    // work at once where they do not fit, down to one on the caller's
    // thread. Below 1 MiB: ignored.
    static constexpr std::int64_t kDefaultMemoryBudget = 256LL << 20;
    static constexpr std::int64_t kLeastMemoryBudget = 1LL << 20;
    std::int64_t MemoryBudget() const { return memoryBudget_; }
    void SetMemoryBudget(std::int64_t bytes);

    // The workers for blocks of bufferSize bytes, or nullptr when one thread
    // does all the work.
    TBlockPipeline* Pipeline(std::size_t bufferSize);
    // When an operation ends: the workers' key schedules go with them; the
    // one here is made again from the key ring when the next block needs it.
    void Release() noexcept;
    // The component's Blowfish steps without their events: dest and src may
    // be the same buffer.
    void Encipher(const TKeyRing& keys, std::uint8_t* dest, const std::uint8_t* src,
                  std::int32_t& destSize, std::int32_t srcSize);
    void Decipher(const TKeyRing& keys, std::uint8_t* dest, const std::uint8_t* src,
                  std::int32_t& destSize, std::int32_t srcSize);
    // Forgets the caller's key schedule.
    void Wipe() noexcept { tools_.Wipe(); }

private:
    TBlockTools tools_;
    int threads_ = 0;
    std::int64_t memoryBudget_ = kDefaultMemoryBudget;
    std::unique_ptr<TBlockPipeline> pipeline_;
};
