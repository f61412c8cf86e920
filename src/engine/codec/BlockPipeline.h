#pragma once

#include "engine/codec/BlockTransform.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Blocks are independent, so their transform (BlockTransform.h) runs on a
// few worker threads while the caller's thread reads, writes and fires every
// event in order. The caller fills the next free job, submits it and collects
// finished jobs in the order it submitted them.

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
    void Work(std::stop_token stop);

    std::size_t bufferSize_;
    // Each job's two buffers, then the jobs that point into them.
    std::vector<std::vector<std::uint8_t>> buffers_;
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
