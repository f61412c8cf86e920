#include "engine/codec/BlockPipeline.h"

#include "platform/SecureMemory.h"

#include <algorithm>

int TBlockPipeline::JobsWithin(int workers, std::size_t bufferSize, std::size_t budget) {
    const std::size_t fit = budget / std::max<std::size_t>(2 * bufferSize, 1);
    const auto most = 2 * static_cast<std::size_t>(std::max(workers, 0));
    return static_cast<int>(std::max<std::size_t>(std::min(fit, most), 1));
}

TBlockPipeline::TBlockPipeline(int workers, int jobs, std::size_t bufferSize)
    : bufferSize_(bufferSize), finished_(static_cast<std::size_t>(jobs), false),
      callerTools_(std::make_unique<TBlockTools>()) {
    buffers_.resize(2 * finished_.size());
    jobs_.reserve(finished_.size());
    for (std::size_t i = 0; i < finished_.size(); ++i)
        jobs_.push_back(std::make_unique<TBlockJob>());
    workers_.reserve(static_cast<std::size_t>(workers));
    for (int i = 0; i < workers; ++i)
        workers_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

TBlockPipeline::~TBlockPipeline() {
    Drain();
    for (std::jthread& worker : workers_)
        worker.request_stop();
    workers_.clear();
    Wipe();
}

TBlockJob& TBlockPipeline::Next() {
    const std::size_t index = submitted_ % jobs_.size();
    TBlockJob& job = *jobs_[index];
    if (job.In.empty()) {
        buffers_[2 * index].resize(bufferSize_);
        buffers_[2 * index + 1].resize(bufferSize_);
        job.In = buffers_[2 * index];
        job.Out = buffers_[2 * index + 1];
    }
    return job;
}

bool TBlockPipeline::OnlyChecked(const TBlockJob& job) {
    if (job.Encrypted) return false;
    return job.Kind == TBlockJob::TKind::Pack ? !job.CompressArchive : !job.Compressed;
}

void TBlockPipeline::Submit() {
    const std::size_t index = submitted_ % jobs_.size();
    bool here = false;
    {
        std::lock_guard lock(mutex_);
        finished_[index] = false;
        // Taken here only in turn, so that the workers still take jobs in order.
        here = OnlyChecked(*jobs_[index]) && taken_ == submitted_;
        if (here) ++taken_;
        ++submitted_;
    }
    if (!here) {
        workReady_.notify_one();
        return;
    }
    Finish(*callerTools_, index);
}

TBlockJob& TBlockPipeline::Collect() {
    const std::size_t index = collected_ % jobs_.size();
    std::unique_lock lock(mutex_);
    while (!finished_[index]) {
        if (taken_ == submitted_) {
            jobDone_.wait(lock);
            continue;
        }
        // Rather than wait for a worker to wake, the caller does the next job
        // nobody took: the work goes on at least at one thread's pace however
        // busy the machine is.
        const std::size_t next = taken_++ % jobs_.size();
        lock.unlock();
        Finish(*callerTools_, next);
        lock.lock();
    }
    ++collected_;
    return *jobs_[index];
}

void TBlockPipeline::Drain() noexcept {
    while (Pending() > 0)
        Collect();
}

void TBlockPipeline::Wipe() noexcept {
    for (const auto& job : jobs_) {
        SecureZero(job->In.data(), job->In.size());
        SecureZero(job->Out.data(), job->Out.size());
        job->Keys = nullptr;
    }
    callerTools_->Wipe();
}

void TBlockPipeline::Work(std::stop_token stop) {
    // What one worker owns: nothing of it is shared between threads.
    TBlockTools tools;
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            if (!workReady_.wait(lock, stop, [&] { return taken_ < submitted_; })) return;
            index = taken_++ % jobs_.size();
        }
        // The caller is woken only for the job it waits for: the others it
        // finds finished when their turn comes.
        if (Finish(tools, index)) jobDone_.notify_one();
    }
}

bool TBlockPipeline::Finish(TBlockTools& tools, std::size_t index) noexcept {
    TBlockJob& job = *jobs_[index];
    try {
        if (job.Kind == TBlockJob::TKind::Pack)
            PackBlock(tools, job);
        else
            UnpackBlock(tools, job);
    } catch (...) {
        // Out of memory in a codec: the block fails like one that cannot be handled.
        job.Status = job.Kind == TBlockJob::TKind::Pack ? TBlockStatus::CompressFailed
                                                        : TBlockStatus::UncompressFailed;
    }
    std::lock_guard lock(mutex_);
    finished_[index] = true;
    return index == collected_ % jobs_.size();
}
