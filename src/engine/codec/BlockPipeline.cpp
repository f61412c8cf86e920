#include "engine/codec/BlockPipeline.h"

#include "platform/SecureMemory.h"

#include <cstring>

TBlockPipeline::TBlockPipeline(int workers, std::size_t bufferSize)
    : bufferSize_(bufferSize), finished_(static_cast<std::size_t>(2 * workers), false) {
    buffers_.resize(2 * finished_.size(), std::vector<std::uint8_t>(bufferSize));
    jobs_.reserve(finished_.size());
    for (std::size_t i = 0; i < finished_.size(); ++i) {
        auto job = std::make_unique<TBlockJob>();
        job->In = buffers_[2 * i];
        job->Out = buffers_[2 * i + 1];
        jobs_.push_back(std::move(job));
    }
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

void TBlockPipeline::Submit() {
    {
        std::lock_guard lock(mutex_);
        finished_[submitted_ % jobs_.size()] = false;
        ++submitted_;
    }
    workReady_.notify_one();
}

TBlockJob& TBlockPipeline::Collect() {
    const std::size_t index = collected_ % jobs_.size();
    std::unique_lock lock(mutex_);
    jobDone_.wait(lock, [&] { return finished_[index]; });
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
        {
            std::lock_guard lock(mutex_);
            finished_[index] = true;
        }
        jobDone_.notify_one();
    }
}
