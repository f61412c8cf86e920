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
    // The jobs that fit into a memory budget of `budget` bytes: two per
    // worker at most (one is filled while the other is worked on), each with
    // two buffers of bufferSize bytes, and at least one.
    static int JobsWithin(int workers, std::size_t bufferSize, std::size_t budget);

    // workers threads and jobs jobs, each job with two buffers of bufferSize
    // bytes: the memory is what the caller sized, whatever the archive holds.
    TBlockPipeline(int workers, int jobs, std::size_t bufferSize);
    ~TBlockPipeline();
    TBlockPipeline(const TBlockPipeline&) = delete;
    TBlockPipeline& operator=(const TBlockPipeline&) = delete;

    std::size_t BufferSize() const { return bufferSize_; }
    int Workers() const { return static_cast<int>(workers_.size()); }
    int Jobs() const { return static_cast<int>(jobs_.size()); }
    // Jobs submitted and not yet collected.
    std::size_t Pending() const { return submitted_ - collected_; }
    bool Full() const { return Pending() == jobs_.size(); }

    // The job to fill next; only while not Full(). Its buffers are made when
    // it is first used: a file of a few blocks does not pay for every job.
    TBlockJob& Next();
    // Hands Next() to the workers; a job that is only a CRC (a stored block,
    // not encrypted) is done at once on the caller's thread while no job
    // waits for a worker: the hand-off would cost more than the work.
    void Submit();
    // Waits for the oldest pending job and returns it; it stays valid until
    // the next Submit() reuses it. While it waits, the caller's thread does
    // the jobs no worker has taken yet.
    TBlockJob& Collect();
    // Waits for every pending job and drops the results.
    void Drain() noexcept;
    // Zeroes every buffer and key schedule: blocks of encrypted entries passed through them.
    void Wipe() noexcept;

private:
    static bool OnlyChecked(const TBlockJob& job);
    void Work(std::stop_token stop);
    // Runs the job and marks it finished; true when it is the one Collect()
    // waits for next.
    bool Finish(TBlockTools& tools, std::size_t index) noexcept;

    std::size_t bufferSize_;
    // Each job's two buffers, then the jobs that point into them.
    std::vector<std::vector<std::uint8_t>> buffers_;
    std::vector<std::unique_ptr<TBlockJob>> jobs_;
    std::vector<bool> finished_;
    // Counters of jobs in submission order; the caller's thread alone changes
    // submitted_ and collected_, the workers taken_ (and the caller too for a
    // job it does itself), all under mutex_.
    std::uint64_t submitted_ = 0;
    std::uint64_t taken_ = 0;
    std::uint64_t collected_ = 0;
    std::mutex mutex_;
    std::condition_variable_any workReady_;
    std::condition_variable jobDone_;
    // The caller's own, for the jobs it does itself.
    std::unique_ptr<TBlockTools> callerTools_;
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
