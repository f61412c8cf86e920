/*
 * Packs and unpacks blocks on worker threads and hands them back in the order they were submitted.
 * The jobs form a ring with two slots per worker, and the running counts of submitted, taken and
 * collected jobs, modulo the ring's size, pick the slots. The caller prepares a slot and submits
 * it, a worker runs it outside the lock, and collecting waits for the oldest one. A job's buffers
 * have no lock of their own: they belong to the worker from the moment it takes the job until the
 * finished flag is set.
 */
#include "engine/codec/BlockPipeline.h"

#include "engine/codec/BlockCodec.h"
#include "platform/SecureMemory.h"

#include <cstring>

void TBlockJob::PreparePack(std::int32_t n, TBlockCoding coding, bool compressArchive,
                            bool encrypted, const TKeyRing& keys) {
    Kind = TKind::Pack;
    InSize = n;
    Coding = coding;
    CompressArchive = compressArchive;
    Encrypted = encrypted;
    // Only the address is kept, so the ring must stay alive and unchanged until the job has run.
    Keys = encrypted ? &keys : nullptr;
    // Slots are reused: a pointer left from an earlier job would send this one down the sealed
    // path. Sealing therefore has to be set after this call.
    Sealing = nullptr;
}

void TBlockJob::PrepareUnpack(std::int32_t stored, TCodec codec, bool compressed, std::uint32_t crc,
                              bool encrypted, const TKeyRing& keys, std::int32_t outLimit) {
    Kind = TKind::Unpack;
    InSize = stored;
    // Uncompressing needs the codec only; the level 0 is not read.
    Coding = {codec, 0};
    Compressed = compressed;
    Crc = crc;
    Encrypted = encrypted;
    Keys = encrypted ? &keys : nullptr;
    // This becomes the capacity given to the decompressor, so it must not exceed the buffer size.
    OutLimit = outLimit;
    Sealing = nullptr;
}

// What one worker owns: nothing of it is shared between threads.
struct TBlockPipeline::TTools {
    TBlockCompressor compressor;
    TBlockDecompressor decompressor;
    TBlockCipher cipher;
};

TBlockPipeline::TBlockPipeline(int workers, std::size_t bufferSize)
    : bufferSize_(bufferSize), finished_(static_cast<std::size_t>(2 * workers), false) {
    jobs_.reserve(finished_.size());
    for (std::size_t i = 0; i < finished_.size(); ++i) {
        auto job = std::make_unique<TBlockJob>();
        // Blocks are enciphered in place, so bufferSize must cover the largest block plus up to 8
        // bytes: 7 of padding and the pad count.
        job->In.resize(bufferSize);
        job->Out.resize(bufferSize);
        jobs_.push_back(std::move(job));
    }
    workers_.reserve(static_cast<std::size_t>(workers));
    for (int i = 0; i < workers; ++i)
        workers_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

TBlockPipeline::~TBlockPipeline() {
    // The order matters: finish the jobs, stop and join the threads, and only then wipe buffers
    // that no worker can still be writing.
    Drain();
    for (std::jthread& worker : workers_)
        worker.request_stop();
    workers_.clear();
    Wipe();
}

void TBlockPipeline::Submit() {
    {
        std::lock_guard lock(mutex_);
        // The flag may still be true from the slot's previous round. It is cleared under the same
        // lock that publishes the job, or Collect could return the slot before it has run. The
        // slot must already have been collected.
        finished_[submitted_ % jobs_.size()] = false;
        ++submitted_;
    }
    workReady_.notify_one();
}

TBlockJob& TBlockPipeline::Collect() {
    // Results come in submission order: if job 1 finishes before job 0, job 0 is still awaited.
    // The count is read before locking, so one thread does the collecting. The returned job is
    // valid until its slot is used again.
    const std::size_t index = collected_ % jobs_.size();
    std::unique_lock lock(mutex_);
    jobDone_.wait(lock, [&] { return finished_[index]; });
    ++collected_;
    return *jobs_[index];
}

void TBlockPipeline::Drain() noexcept {
    // The results are dropped, failed ones included.
    while (Pending() > 0)
        Collect();
}

// Takes no lock, so no job may be running.
void TBlockPipeline::Wipe() noexcept {
    for (const auto& job : jobs_) {
        SecureZero(job->In.data(), job->In.size());
        SecureZero(job->Out.data(), job->Out.size());
        job->Keys = nullptr;
    }
}

void TBlockPipeline::Work(std::stop_token stop) {
    TTools tools;
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            // False comes back only when a stop was requested and no submitted job is left to
            // take.
            if (!workReady_.wait(lock, stop, [&] { return taken_ < submitted_; })) return;
            // Taking the number under the lock keeps two workers from getting the same slot.
            index = taken_++ % jobs_.size();
        }
        TBlockJob& job = *jobs_[index];
        try {
            Run(tools, job);
        } catch (...) {
            // Out of memory in a codec: the block fails like one that cannot be handled.
            job.Status = job.Kind == TBlockJob::TKind::Pack ? TBlockStatus::CompressFailed
                                                            : TBlockStatus::UncompressFailed;
        }
        {
            // Setting the flag under the mutex also makes the worker's writes to the job visible
            // to the thread that collects it.
            std::lock_guard lock(mutex_);
            finished_[index] = true;
        }
        jobDone_.notify_one();
    }
}

namespace {

// Compress (keeping the stream only when it is smaller than the block), CRC
// of the stored form, encrypt: the stored form is what the writer writes.
void Pack(TBlockCompressor& compressor, TBlockCipher& cipher, TBlockJob& job) {
    std::uint8_t* data = job.In.data();
    std::int32_t size = job.InSize;
    job.Compressed = false;
    if (job.CompressArchive) {
        // A capacity one below the block's size enforces a real gain: 1000 bytes must shrink to
        // 999 or fewer, or they are stored as they are.
        std::int32_t produced = job.InSize - 1;
        switch (
            compressor.Compress(job.Out.data(), produced, job.In.data(), job.InSize, job.Coding)) {
        case TCompressResult::Done:
            data = job.Out.data();
            size = produced;
            job.Compressed = true;
            break;
        case TCompressResult::DoesNotFit:
            break;
        case TCompressResult::Failed:
            job.Status = TBlockStatus::CompressFailed;
            return;
        }
    }
    // Without sealing, this CRC is taken before enciphering, so the reader can check it only after
    // deciphering.
    job.Crc = BlockCrc(data, size);
    if (job.Encrypted && job.Sealing != nullptr) {
        // Sealed into the buffer the stored form is not in; the CRC is of the sealed bytes.
        std::uint8_t* sealed = data == job.In.data() ? job.Out.data() : job.In.data();
        // Set on both sides, here and in UnpackSealed, so that sealing and opening are given the
        // same flag.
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
void UnpackSealed(TBlockDecompressor& decompressor, TBlockJob& job) {
    // The CRC covers the sealed bytes, so damage is found before the block is opened.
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
    // The opened bytes are in Out, so inflating goes back into In, whose sealed bytes are no
    // longer needed; Unpack goes the other way.
    if (!decompressor.Uncompress(job.In.data(), produced, job.Out.data(), size, job.Coding.Codec)) {
        job.Status = TBlockStatus::UncompressFailed;
        return;
    }
    job.Result = job.In.data();
    job.ResultSize = produced;
}

// Decrypt, check the CRC of the stored form, inflate.
void Unpack(TBlockDecompressor& decompressor, TBlockCipher& cipher, TBlockJob& job) {
    if (job.Encrypted && job.Sealing != nullptr) {
        UnpackSealed(decompressor, job);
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
    // A wrong Blowfish key usually shows up here, as BadCrc, because deciphering itself checks
    // only the block's size and pad count.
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
    if (!decompressor.Uncompress(job.Out.data(), produced, job.In.data(), size, job.Coding.Codec)) {
        job.Status = TBlockStatus::UncompressFailed;
        return;
    }
    job.Result = job.Out.data();
    job.ResultSize = produced;
}

} // namespace

void TBlockPipeline::Run(TTools& tools, TBlockJob& job) {
    // Pack and Unpack write a status only on failure, so the slot's old one must be replaced
    // first. After a failure Result and ResultSize may still be those of an earlier job.
    job.Status = TBlockStatus::Done;
    if (job.Kind == TBlockJob::TKind::Pack)
        Pack(tools.compressor, tools.cipher, job);
    else
        Unpack(tools.decompressor, tools.cipher, job);
}
