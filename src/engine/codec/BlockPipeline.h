#pragma once

#include "engine/codec/BlockCompression.h"
#include "engine/crypto/BlockSealing.h"
#include "engine/crypto/KeyRing.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Blocks are independent, so their compression, checksums and encryption
// (when adding) and their decryption, checks and inflation (when reading) run
// on a few worker threads while the caller's thread reads, writes and fires
// every event in order. The caller fills the next free job, submits it and
// collects finished jobs in the order it submitted them.

enum class TBlockStatus {
    Done,
    CompressFailed,   // the compressor reported an error
    Damaged,          // the stored form cannot be an encrypted block
    BadCrc,           // the CRC of the stored form does not match
    UncompressFailed, // the stream does not inflate within the block size
};

struct TBlockJob {
    enum class TKind { Pack, Unpack };

    TKind Kind = TKind::Pack;
    // In: the source bytes (Pack) or the stored bytes (Unpack). Out: room for
    // the result; both hold the block buffer size.
    std::vector<std::uint8_t> In;
    std::vector<std::uint8_t> Out;
    std::int32_t InSize = 0;
    // Blowfish: the ring whose key enciphers the block, read by the worker
    // and never copied. Null for a block that is not encrypted.
    const TKeyRing* Keys = nullptr;
    bool Encrypted = false;
    // Format 2: the key that seals an encrypted block (Keys unused) and the
    // place it is bound to (Place.Compressed is filled in by the job). Null
    // for Blowfish; the Prepare calls reset it.
    const TArchiveKey* Sealing = nullptr;
    TBlockPlace Place;

    // The archive's codec (both kinds); Pack: its level, and whether the
    // archive keeps compressed blocks.
    TBlockCoding Coding;
    bool CompressArchive = false;
    // Unpack: the stored block's flag and CRC, and the most bytes it may inflate to.
    bool Compressed = false;
    std::uint32_t Crc = 0;
    std::int32_t OutLimit = 0;

    // Results. Pack: Result holds the stored form (Compressed and Crc as
    // written). Unpack: Result holds the block's uncompressed bytes.
    TBlockStatus Status = TBlockStatus::Done;
    const std::uint8_t* Result = nullptr;
    std::int32_t ResultSize = 0;

    void PreparePack(std::int32_t n, TBlockCoding coding, bool compressArchive, bool encrypted,
                     const TKeyRing& keys);
    void PrepareUnpack(std::int32_t stored, TCodec codec, bool compressed, std::uint32_t crc,
                       bool encrypted, const TKeyRing& keys, std::int32_t outLimit);
};

class TBlockPipeline {
public:
    // workers threads, 2 jobs per worker, each job with two buffers of
    // bufferSize bytes: the memory does not depend on the archive.
    TBlockPipeline(int workers, std::size_t bufferSize);
    ~TBlockPipeline();
    TBlockPipeline(const TBlockPipeline&) = delete;
    TBlockPipeline& operator=(const TBlockPipeline&) = delete;

    std::size_t BufferSize() const { return bufferSize_; }
    int Workers() const { return static_cast<int>(workers_.size()); }
    // Jobs submitted and not yet collected.
    std::size_t Pending() const { return submitted_ - collected_; }
    bool Full() const { return Pending() == jobs_.size(); }

    // The job to fill next; only while not Full().
    TBlockJob& Next() { return *jobs_[submitted_ % jobs_.size()]; }
    // Hands Next() to the workers.
    void Submit();
    // Waits for the oldest pending job and returns it; it stays valid until
    // the next Submit() reuses it.
    TBlockJob& Collect();
    // Waits for every pending job and drops the results.
    void Drain() noexcept;
    // Zeroes every buffer and key schedule: blocks of encrypted entries passed through them.
    void Wipe() noexcept;

private:
    struct TTools;
    void Work(std::stop_token stop);
    void Run(TTools& tools, TBlockJob& job);

    std::size_t bufferSize_;
    std::vector<std::unique_ptr<TBlockJob>> jobs_;
    std::vector<bool> finished_;
    // Counters of jobs in submission order; the caller's thread alone changes
    // submitted_ and collected_, the workers taken_.
    std::uint64_t submitted_ = 0;
    std::uint64_t taken_ = 0;
    std::uint64_t collected_ = 0;
    std::mutex mutex_;
    std::condition_variable_any workReady_;
    std::condition_variable jobDone_;
    std::vector<std::jthread> workers_;
};

// Drains the pipeline when a loop over blocks ends, also by an exception, so
// that no worker still uses a job when the caller reuses or frees it.
class TPipelineDrain {
public:
    explicit TPipelineDrain(TBlockPipeline& pipeline) : pipeline_(pipeline) {}
    ~TPipelineDrain() { pipeline_.Drain(); }
    TPipelineDrain(const TPipelineDrain&) = delete;
    TPipelineDrain& operator=(const TPipelineDrain&) = delete;

private:
    TBlockPipeline& pipeline_;
};
