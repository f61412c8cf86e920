/*
 * Reads and writes a file through one buffer that holds either bytes read ahead or bytes waiting
 * to be written, not both. Read flushes the pending bytes before it fills the buffer, and Write
 * drops the read cache before it stores anything there. The stream keeps its own position and
 * hands it to pread and pwrite, so the descriptor's offset plays no part. The optional cipher is
 * applied only in ReadDirect and WriteDirect, which leaves the buffer in plain bytes. Whatever
 * acts on the file itself, such as a sync or a truncation, flushes first.
 */
#include "platform/FileStream.h"

#include "platform/Exceptions.h"
#include "platform/FaultInjection.h"
#include "platform/OffsetCipher.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

int OpenFlags(TFileMode mode) {
    switch (mode) {
    case TFileMode::Create:
        // Never over a file another process created meanwhile.
        return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    case TFileMode::CreateNew:
        return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    case TFileMode::OpenRead:
        return O_RDONLY;
    case TFileMode::OpenReadWrite:
        return O_RDWR;
    }
    return O_RDONLY;
}

} // namespace

TFileStream::TFileStream(const std::string& fileName, TFileMode mode)
    : fileName_(fileName), buffer_(kBufferSize) {
    const mode_t permissions = mode == TFileMode::CreateNew ? 0600 : 0666;
    int fd;
    do
        fd = ::open(fileName.c_str(), OpenFlags(mode) | O_CLOEXEC, permissions);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Kept for the caller, who names the file in its own words.
        const int error = errno;
        EFOpenError failure("Cannot open file \"" + fileName + "\": " + std::strerror(error));
        // Set again because building the message may have changed it.
        errno = error;
        throw failure;
    }
    fd_ = UniqueFd(fd);
    struct stat st {};
    // A folder opens without error for reading, so it has to be refused here. The descriptor is
    // already in fd_, which owns it when this throws.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        throw EFOpenError("Cannot open file \"" + fileName + "\": it is a folder");
    writes_ = mode != TFileMode::OpenRead;
}

TFileStream::TFileStream(UniqueFd fd, const std::string& fileName,
                         std::shared_ptr<const TOffsetCipher> cipher)
    : fileName_(fileName), fd_(std::move(fd)), buffer_(kBufferSize), writes_(true),
      cipher_(std::move(cipher)) {
    if (cipher_) sealed_.resize(kBufferSize);
}

TFileStream::~TFileStream() {
    try {
        Flush();
    } catch (const EStreamError&) {
        // A destructor cannot report; callers that care call Flush first.
    }
}

std::size_t TFileStream::ReadDirect(void* buffer, std::size_t count) {
    std::size_t done = 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (done < count) {
        // A short read is continued until count is reached or the file ends. The cipher gets the
        // absolute offset of each piece, so any part of the file can be deciphered without the
        // bytes before it.
        const ssize_t n = ::pread(fd_.Get(), out + done, count - done, position_ + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (cipher_) cipher_->Apply(out + done, static_cast<std::size_t>(n), position_ + done);
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t TFileStream::WriteDirect(const std::uint8_t* data, std::size_t count,
                                     std::int64_t position) {
    std::size_t done = 0;
    while (done < count) {
        // Checked on each pass, so one long enciphered write counts several times: 150000 bytes go
        // as 65536, 65536 and 18928, three calls if none falls short.
        if (const int error = CheckFault(TFaultCall::Write)) {
            errno = error;
            break;
        }
        const std::uint8_t* bytes = data + done;
        std::size_t size = count - done;
        const std::int64_t at = position + static_cast<std::int64_t>(done);
        if (cipher_) {
            // Enciphered in a copy, a buffer's length at a time, because the caller's data is
            // const and pending bytes must stay plain.
            size = std::min(size, sealed_.size());
            std::memcpy(sealed_.data(), bytes, size);
            cipher_->Apply(sealed_.data(), size, at);
            bytes = sealed_.data();
        }
        const ssize_t n = ::pwrite(fd_.Get(), bytes, size, at);
        if (n < 0 && errno == EINTR) continue;
        // A write of nothing sets no errno, yet callers read the reason from there.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void TFileStream::FillReadBuffer() {
    cacheStart_ = position_;
    cacheLength_ = ReadDirect(buffer_.data(), buffer_.size());
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
    Flush();
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const bool cached = position_ >= cacheStart_ &&
                            position_ < cacheStart_ + static_cast<std::int64_t>(cacheLength_);
        if (!cached) {
            // A request of at least a whole buffer goes straight to the caller's memory, saving a
            // copy. The cache stays as it was, still true for its own range.
            if (count - done >= buffer_.size()) {
                const std::size_t n = ReadDirect(out + done, count - done);
                position_ += static_cast<std::int64_t>(n);
                return done + n;
            }
            FillReadBuffer();
            if (cacheLength_ == 0) break;
        }
        // With bytes 0 to 65535 cached, a read of 10 at 65530 takes 6 from here; the next pass
        // refills from 65536 for the other 4.
        const auto offset = static_cast<std::size_t>(position_ - cacheStart_);
        const std::size_t n = std::min(count - done, cacheLength_ - offset);
        std::memcpy(out + done, buffer_.data() + offset, n);
        done += n;
        position_ += static_cast<std::int64_t>(n);
    }
    return done;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
    cacheLength_ = 0;
    // A record rewritten while it still waits in the buffer costs no write of its own.
    if (pendingLength_ > 0 && position_ >= pendingStart_ &&
        position_ + static_cast<std::int64_t>(count) <=
            pendingStart_ + static_cast<std::int64_t>(pendingLength_)) {
        // With bytes 100 to 149 pending, 20 bytes written at 120 end at 140, inside the range, and
        // land at offset 20 of the buffer.
        std::memcpy(buffer_.data() + (position_ - pendingStart_), buffer, count);
        position_ += static_cast<std::int64_t>(count);
        return count;
    }
    const bool continues = pendingLength_ > 0 &&
                           position_ == pendingStart_ + static_cast<std::int64_t>(pendingLength_);
    // Pending bytes must form one unbroken range, so a write elsewhere, or one that would overflow
    // the buffer, sends them out first. A write as large as the buffer therefore finds nothing
    // pending below.
    if (!continues || pendingLength_ + count > buffer_.size()) Flush();
    if (count >= buffer_.size()) {
        const std::size_t done =
            WriteDirect(static_cast<const std::uint8_t*>(buffer), count, position_);
        // Saved at once, before later calls can change it.
        const int error = errno;
        position_ += static_cast<std::int64_t>(done);
        if (knownSize_ >= 0) knownSize_ = std::max(knownSize_, position_);
        if (done < count) {
            knownSize_ = -1; // part of it may have gone
            RaiseWrite(error);
        }
        return done;
    }
    if (pendingLength_ == 0) pendingStart_ = position_;
    std::memcpy(buffer_.data() + pendingLength_, buffer, count);
    pendingLength_ += count;
    position_ += static_cast<std::int64_t>(count);
    return count;
}

void TFileStream::Flush() {
    if (WriteDirect(buffer_.data(), pendingLength_, pendingStart_) < pendingLength_) {
        const int error = errno;
        // The bytes are given up, so the destructor's Flush does not try the failed write a second
        // time.
        pendingLength_ = 0;
        knownSize_ = -1; // part of it may have gone
        RaiseWrite(error);
    }
    if (knownSize_ >= 0)
        knownSize_ =
            std::max(knownSize_, pendingStart_ + static_cast<std::int64_t>(pendingLength_));
    pendingLength_ = 0;
}

void TFileStream::Sync() {
    Flush();
    int error = CheckFault(TFaultCall::Sync);
    if (error == 0 && ::fsync(fd_.Get()) != 0) error = errno;
    if (error != 0) RaiseWrite(error);
}

void TFileStream::Reserve(std::int64_t size) {
    Flush();
    if (size <= 0) return;
    int error = CheckFault(TFaultCall::Write);
    // posix_fallocate returns its error number and does not set errno.
    if (error == 0) error = ::posix_fallocate(fd_.Get(), 0, size);
    knownSize_ = -1;
    if (error != 0) RaiseWrite(error);
}

void TFileStream::RaiseWrite(int error) const {
    const std::string what =
        cannotWrite_.empty() ? "Cannot write \"" + fileName_ + "\"" : cannotWrite_;
    throw EWriteError(what + ": " + std::strerror(error));
}

// Only the number moves: pending bytes stay in the buffer until a later call flushes them.
void TFileStream::Seek(std::int64_t position) {
    if (position < 0) throw EStreamError("Seek before the start of \"" + fileName_ + "\"");
    position_ = position;
}

std::int64_t TFileStream::Size() {
    const std::int64_t pendingEnd = pendingStart_ + static_cast<std::int64_t>(pendingLength_);
    if (knownSize_ >= 0) return std::max(knownSize_, pendingEnd);
    struct stat st {};
    if (::fstat(fd_.Get(), &st) != 0)
        throw EStreamError("Cannot read the size of \"" + fileName_ + "\"");
    // Only a stream that writes may remember the size; for a reader the file can change at any
    // time, so it asks again at each call.
    if (writes_) knownSize_ = st.st_size;
    return std::max<std::int64_t>(st.st_size, pendingEnd);
}

void TFileStream::Truncate() {
    Flush();
    // The cache may hold bytes past the new end, which is the current position.
    cacheLength_ = 0;
    int error = CheckFault(TFaultCall::Truncate);
    if (error == 0 && ::ftruncate(fd_.Get(), position_) != 0) error = errno;
    if (error != 0) {
        knownSize_ = -1;
        RaiseWrite(error);
    }
    if (knownSize_ >= 0) knownSize_ = position_;
}
