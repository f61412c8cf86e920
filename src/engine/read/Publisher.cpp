/*
 * Finishes and publishes files on one worker thread, started by the first job. Submit appends a
 * slot; Work claims the first one not started, handles it without the lock and marks it done.
 * Collect waits for the front slot, so jobs return in the order they came. One mutex guards the
 * queue and its flags.
 */
#include "engine/read/Publisher.h"

#include <algorithm>
#include <cerrno>

TPublisher::~TPublisher() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void TPublisher::Submit(TJob job) {
    {
        const std::lock_guard lock(mutex_);
        slots_.push_back({std::move(job)});
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    changed_.notify_all();
}

std::size_t TPublisher::Pending() {
    const std::lock_guard lock(mutex_);
    return slots_.size();
}

std::optional<TPublisher::TJob> TPublisher::Collect() {
    std::unique_lock lock(mutex_);
    if (slots_.empty()) return std::nullopt;
    // A slot leaves the queue only when done, so the worker's pointer to it stays valid.
    changed_.wait(lock, [this] { return slots_.front().Done; });
    TJob job = std::move(slots_.front().Job);
    slots_.pop_front();
    return job;
}

void TPublisher::Work() {
    for (;;) {
        TSlot* slot = nullptr;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] {
                return stopping_ || std::any_of(slots_.begin(), slots_.end(),
                                                [](const TSlot& s) { return !s.Started; });
            });
            // Tested before looking for work: a job under way is completed, waiting ones are
            // dropped.
            if (stopping_) return;
            // The deque keeps an element where it is while others come and go.
            slot = &*std::find_if(slots_.begin(), slots_.end(),
                                  [](const TSlot& s) { return !s.Started; });
            slot->Started = true;
        }
        TJob& job = slot->Job;
        try {
            job.File->Finish(job.Entry.Date, job.Permissions, job.SetPermissions);
            job.Published = job.File->Publish(false);
            if (!job.Published) job.Error = errno;
        } catch (...) {
            // An exception leaving the thread would end the process, so it travels with the job.
            job.Failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            slot->Done = true;
        }
        changed_.notify_all();
    }
}
