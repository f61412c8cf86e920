#include "engine/write/SmallFilePacker.h"

#include "engine/codec/BlockTransform.h"
#include "platform/SecureMemory.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Files read ahead of the caller: their buffers are what the packer holds,
// so there are as many as fit in kWindowBytes, from 4 up to 64.
constexpr std::size_t kLargestWindow = 64;
constexpr std::size_t kSmallestWindow = 4;
constexpr std::size_t kWindowBytes = std::size_t{16} << 20;
// From this size on a file is worth waking another worker for; below it,
// the waking costs more than the packing.
constexpr std::int32_t kWorthAWorker = 4096;

// The bytes of a regular file of at most `most` bytes (not empty) in the open
// folder, read into buffer, or -1; stamp and status tell the file as it was
// read, file stays open.
std::int32_t ReadSmallFile(int folder, const std::string& name, std::vector<std::uint8_t>& buffer,
                           std::int32_t most, TFileStamp& stamp, UniqueFd& file, struct stat& st) {
    UniqueFd fd(
        ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!fd.IsValid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > most ||
        st.st_size == 0)
        return -1;
    const auto size = static_cast<std::int32_t>(st.st_size);
    // One byte more tells a file that grew; room for Blowfish's padding.
    buffer.resize(std::max(buffer.size(), static_cast<std::size_t>(EncryptedSize(size + 1))));
    std::int32_t done = 0;
    for (;;) {
        const auto wanted = static_cast<std::size_t>(size + 1 - done);
        const ssize_t n = ::read(fd.Get(), buffer.data() + done, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        done += static_cast<std::int32_t>(n);
        // Short of what was asked: the end of a regular file.
        if (static_cast<std::size_t>(n) < wanted || done > size) break;
    }
    // A change while it was read shows when it is stored.
    if (done != size) return -1;
    stamp = TFileStamp::Of(st);
    file = std::move(fd);
    return done;
}

} // namespace

std::size_t TSmallFilePacker::WindowFor(std::int32_t most) {
    // Each file in the window may take two buffers of its size.
    const std::size_t file = 2 * static_cast<std::size_t>(EncryptedSize(most + 1));
    return std::clamp(kWindowBytes / file, kSmallestWindow, kLargestWindow);
}

TSmallFilePacker::TSmallFilePacker(int workers, std::int32_t most) : most_(most) {
    const std::size_t window = WindowFor(most);
    slots_.reserve(window);
    for (std::size_t i = 0; i < window; ++i)
        slots_.push_back(std::make_unique<TSlot>());
    workers_.reserve(static_cast<std::size_t>(workers));
    for (int i = 0; i < workers; ++i)
        workers_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

TSmallFilePacker::~TSmallFilePacker() {
    End();
    for (std::jthread& worker : workers_)
        worker.request_stop();
    workers_.clear();
}

void TSmallFilePacker::Begin(int folder, const std::vector<std::string>& names, std::size_t first,
                             const TSettings& settings) {
    End();
    {
        const std::lock_guard lock(mutex_);
        names_ = &names;
        folder_ = folder;
        settings_ = settings;
        end_ = names.size();
        claimed_ = first;
        next_ = first;
        released_ = first;
    }
    workReady_.notify_one();
}

void TSmallFilePacker::End() noexcept {
    if (!Running()) return;
    {
        std::unique_lock lock(mutex_);
        end_ = claimed_; // nothing more is claimed
        callerWaiting_ = true;
        packed_.wait(lock, [this] { return packing_ == 0; });
        callerWaiting_ = false;
        names_ = nullptr;
    }
    for (const auto& slot : slots_)
        Clear(*slot);
}

void TSmallFilePacker::Clear(TSlot& slot) noexcept {
    slot.File.File.Reset();
    slot.File.Packed = false;
    slot.File.Data = nullptr;
    // Blocks of encrypted entries passed through them.
    if (settings_.Keys != nullptr || settings_.Sealed) {
        SecureZero(slot.In.data(), slot.In.size());
        SecureZero(slot.Out.data(), slot.Out.size());
    }
    slot.Ready.store(false);
}

TSmallFilePacker::TFile& TSmallFilePacker::Take(std::size_t index) {
    // The file taken last is done with.
    if (released_.load() < next_) {
        Clear(*slots_[(next_ - 1) % slots_.size()]);
        Release(next_);
    }
    for (;;) {
        TSlot& slot = *slots_[next_ % slots_.size()];
        if (!slot.Ready.load()) Await(slot);
        if (next_ == index) {
            ++next_;
            return slot.File;
        }
        // A file the caller passed by (refused, or stored otherwise).
        Clear(slot);
        Release(++next_);
    }
}

// The caller caught up with the workers: a file no worker has taken yet it
// packs itself, as one thread would, rather than wait for a worker to be
// given a core; one being packed it waits for. Either way one more worker
// is wanted.
void TSmallFilePacker::Await(TSlot& slot) {
    std::unique_lock lock(mutex_);
    workReady_.notify_one();
    if (claimed_ == next_) {
        ++claimed_;
        lock.unlock();
        if (!callerTools_) callerTools_ = std::make_unique<TBlockTools>();
        Pack(*callerTools_, next_, slot);
        slot.Ready.store(true);
        return;
    }
    callerWaiting_ = true;
    packed_.wait(lock, [&] { return slot.Ready.load(); });
    callerWaiting_ = false;
}

void TSmallFilePacker::Release(std::size_t index) {
    released_.store(index);
    // Once half the window is free again, one worker fills it: that is as
    // much as the caller needs while it does not catch up (see Take).
    if (index % (slots_.size() / 2) != 0) return;
    const std::lock_guard lock(mutex_);
    workReady_.notify_one();
}

bool TSmallFilePacker::Claimable(std::size_t& index) const {
    index = claimed_;
    return names_ != nullptr && claimed_ < end_ && claimed_ < released_.load() + slots_.size();
}

bool TSmallFilePacker::Claim(std::size_t& index) {
    if (!Claimable(index)) return false;
    ++claimed_;
    ++packing_;
    return true;
}

void TSmallFilePacker::Work(std::stop_token stop) {
    TBlockTools tools;
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            if (!workReady_.wait(lock, stop, [&] { return Claim(index); })) return;
        }
        TSlot& slot = *slots_[index % slots_.size()];
        Pack(tools, index, slot);
        // Once ready, the slot is the caller's.
        const bool large = slot.File.Size >= kWorthAWorker;
        slot.Ready.store(true);
        bool notify = false;
        bool more = false;
        {
            const std::lock_guard lock(mutex_);
            --packing_;
            notify = callerWaiting_;
            std::size_t next = 0;
            more = large && Claimable(next);
        }
        if (notify) packed_.notify_all();
        if (more) workReady_.notify_one();
    }
}

// The block's way is the one of every block (codec/BlockTransform); a block
// to be sealed is sealed when it is written, bound to its entry.
void TSmallFilePacker::Pack(TBlockTools& tools, std::size_t index, TSlot& slot) {
    TFile& file = slot.File;
    file.Packed = false;
    file.Size = 0;
    const std::int32_t n = ReadSmallFile(folder_, (*names_)[index], slot.In, settings_.Most,
                                         file.Stamp, file.File, file.Status);
    if (n < 0) return;
    file.Size = n;
    slot.Out.resize(std::max(slot.Out.size(), slot.In.size()));
    TBlockJob job;
    job.In = slot.In;
    job.Out = slot.Out;
    job.PreparePack(n, settings_.Coding, settings_.CompressArchive, settings_.Keys);
    PackBlock(tools, job);
    // The caller packs it again, and reports the failure.
    if (job.Status != TBlockStatus::Done) return;
    file.Compressed = job.Compressed;
    file.Crc = job.Crc;
    file.Data = job.Result;
    file.StoredSize = job.ResultSize;
    file.Packed = true;
}
