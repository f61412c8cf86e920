#include "engine/codec/BlockPipeline.h"

#include "engine/codec/BlockCodec.h"
#include "platform/SecureMemory.h"

#include <algorithm>
#include <cstring>

void TBlockJob::PreparePack(std::int32_t n, int level, bool compressArchive, bool encrypted,
                            const TKeyRing& keys) {
    Kind = TKind::Pack;
    InSize = n;
    Level = level;
    CompressArchive = compressArchive;
    Encrypted = encrypted;
    Keys = encrypted ? &keys : nullptr;
    Sealing = nullptr;
}

void TBlockJob::PrepareUnpack(std::int32_t stored, bool compressed, std::uint32_t crc,
                              bool encrypted, const TKeyRing& keys, std::int32_t outLimit) {
    Kind = TKind::Unpack;
    InSize = stored;
    Compressed = compressed;
    Crc = crc;
    Encrypted = encrypted;
    Keys = encrypted ? &keys : nullptr;
    OutLimit = outLimit;
    Sealing = nullptr;
}

// What one worker owns: nothing of it is shared between threads.
struct TBlockPipeline::TTools {
    TDeflater deflater;
    TInflater inflater;
    TBlockCipher cipher;
};

int TBlockPipeline::JobsWithin(int workers, std::size_t bufferSize, std::size_t budget) {
    const std::size_t fit = budget / std::max<std::size_t>(2 * bufferSize, 1);
    const auto most = 2 * static_cast<std::size_t>(std::max(workers, 0));
    return static_cast<int>(std::max<std::size_t>(std::min(fit, most), 1));
}

TBlockPipeline::TBlockPipeline(int workers, int jobs, std::size_t bufferSize)
    : bufferSize_(bufferSize), finished_(static_cast<std::size_t>(jobs), false),
      callerTools_(std::make_unique<TTools>()) {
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
    TBlockJob& job = *jobs_[submitted_ % jobs_.size()];
    if (job.In.size() != bufferSize_) {
        job.In.resize(bufferSize_);
        job.Out.resize(bufferSize_);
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
    callerTools_->cipher.Wipe();
}

void TBlockPipeline::Work(std::stop_token stop) {
    TTools tools;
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

bool TBlockPipeline::Finish(TTools& tools, std::size_t index) noexcept {
    TBlockJob& job = *jobs_[index];
    try {
        Run(tools, job);
    } catch (...) {
        // Out of memory in a codec: the block fails like one that cannot be handled.
        job.Status = job.Kind == TBlockJob::TKind::Pack ? TBlockStatus::CompressFailed
                                                        : TBlockStatus::UncompressFailed;
    }
    std::lock_guard lock(mutex_);
    finished_[index] = true;
    return index == collected_ % jobs_.size();
}

namespace {

// Compress (keeping the stream only when it is smaller than the block), CRC
// of the stored form, encrypt: the stored form is what the writer writes.
void Pack(TDeflater& deflater, TBlockCipher& cipher, TBlockJob& job) {
    std::uint8_t* data = job.In.data();
    std::int32_t size = job.InSize;
    job.Compressed = false;
    if (job.CompressArchive) {
        std::int32_t produced = job.InSize - 1;
        switch (deflater.Compress(job.Out.data(), produced, job.In.data(), job.InSize, job.Level)) {
        case TDeflater::TResult::Done:
            data = job.Out.data();
            size = produced;
            job.Compressed = true;
            break;
        case TDeflater::TResult::DoesNotFit:
            break;
        case TDeflater::TResult::Failed:
            job.Status = TBlockStatus::CompressFailed;
            return;
        }
    }
    job.Crc = BlockCrc(data, size);
    if (job.Encrypted && job.Sealing != nullptr) {
        // Sealed into the buffer the stored form is not in; the CRC is of the sealed bytes.
        std::uint8_t* sealed = data == job.In.data() ? job.Out.data() : job.In.data();
        job.Place.Compressed = job.Compressed;
        size = SealBlock(*job.Sealing, job.Place, data, size, sealed);
        data = sealed;
        job.Crc = BlockCrc(data, size);
    } else if (job.Encrypted) {
        size = cipher.Encipher(*job.Keys, data, size);
    }
    job.Result = data;
    job.ResultSize = size;
}

// Check the CRC of the sealed bytes, open them (nothing of a block that does
// not open comes out), inflate.
void UnpackSealed(TInflater& inflater, TBlockJob& job) {
    if (BlockCrc(job.In.data(), job.InSize) != job.Crc) {
        job.Status = TBlockStatus::Damaged;
        return;
    }
    job.Place.Compressed = job.Compressed;
    const std::int32_t size =
        OpenBlock(*job.Sealing, job.Place, job.In.data(), job.InSize, job.Out.data());
    if (size < 0) {
        job.Status = TBlockStatus::Damaged;
        return;
    }
    if (!job.Compressed) {
        job.Result = job.Out.data();
        job.ResultSize = size;
        return;
    }
    std::int32_t produced = job.OutLimit;
    if (!inflater.Uncompress(job.In.data(), produced, job.Out.data(), size)) {
        job.Status = TBlockStatus::UncompressFailed;
        return;
    }
    job.Result = job.In.data();
    job.ResultSize = produced;
}

// Decrypt, check the CRC of the stored form, inflate.
void Unpack(TInflater& inflater, TBlockCipher& cipher, TBlockJob& job) {
    if (job.Encrypted && job.Sealing != nullptr) {
        UnpackSealed(inflater, job);
        return;
    }
    std::int32_t size = job.InSize;
    if (job.Encrypted) {
        size = cipher.Decipher(*job.Keys, job.In.data(), size);
        if (size < 0) {
            job.Status = TBlockStatus::Damaged;
            return;
        }
    }
    if (BlockCrc(job.In.data(), size) != job.Crc) {
        job.Status = TBlockStatus::BadCrc;
        return;
    }
    if (!job.Compressed) {
        job.Result = job.In.data();
        job.ResultSize = size;
        return;
    }
    std::int32_t produced = job.OutLimit;
    if (!inflater.Uncompress(job.Out.data(), produced, job.In.data(), size)) {
        job.Status = TBlockStatus::UncompressFailed;
        return;
    }
    job.Result = job.Out.data();
    job.ResultSize = produced;
}

} // namespace

void TBlockPipeline::Run(TTools& tools, TBlockJob& job) {
    job.Status = TBlockStatus::Done;
    if (job.Kind == TBlockJob::TKind::Pack)
        Pack(tools.deflater, tools.cipher, job);
    else
        Unpack(tools.inflater, tools.cipher, job);
}
