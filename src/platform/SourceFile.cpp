/*
 * Reads a regular file as a stream of fixed length and notices when it changes meanwhile. Open or
 * Adopt supplies the handle and the status, and that status then sets how far Read goes.
 * ChangedSinceOpen compares it with a fresh one through TFileStamp. The failing paths of Open go
 * through Fail, which leaves no handle open.
 */
#include "platform/SourceFile.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

TFileStamp TFileStamp::Of(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// The change time is compared too, since a program can set the modification time back after
// writing.
bool TFileStamp::operator==(const TFileStamp& other) const {
    return SameFile(other) && Size == other.Size && SameTime(Modified, other.Modified) &&
           SameTime(Changed, other.Changed);
}

// Takes the errno by value, so closing the handle cannot alter it. status_ stays as the caller
// left it, for Status to report.
TSourceFile::TOutcome TSourceFile::Fail(int error, TOutcome outcome) {
    error_ = error;
    fd_.Reset();
    return outcome;
}

TSourceFile::TOutcome TSourceFile::Open(int folder, const std::string& name, bool followLink,
                                        bool listedAsFile) {
    const int statFlags = followLink ? 0 : AT_SYMLINK_NOFOLLOW;
    if (!listedAsFile) {
        if (::fstatat(folder, name.c_str(), &status_, statFlags) != 0) {
            const int error = errno;
            struct stat link {};
            // ENOENT while following may mean a missing name or a link without a target; a second
            // look at the name itself tells which.
            if (error == ENOENT && followLink &&
                ::fstatat(folder, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0) {
                status_ = link;
                return Fail(error, TOutcome::Dangling);
            }
            return Fail(error,
                        error == ENOENT || error == ENOTDIR ? TOutcome::Missing : TOutcome::Failed);
        }
        // Keeps devices and pipes from being opened at all when no listing has vouched for the
        // item.
        if (!S_ISREG(status_.st_mode)) return Fail(0, TOutcome::NotRegular);
    }
    // Not waiting on a named pipe, and never becoming its terminal.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    int fd;
    do
        fd = ::openat(folder, name.c_str(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return Fail(error, TOutcome::Missing);
        // ELOOP: a link took the place of the file that was listed.
        if (error == ELOOP && ::fstatat(folder, name.c_str(), &status_, AT_SYMLINK_NOFOLLOW) == 0)
            return Fail(0, TOutcome::NotRegular);
        // No stat was made before the open in this case, so one is tried now to give Status
        // something to report.
        if (listedAsFile) ::fstatat(folder, name.c_str(), &status_, statFlags);
        return Fail(error, TOutcome::Failed);
    }
    fd_.Reset(fd);
    if (::fstat(fd, &status_) != 0) return Fail(errno, TOutcome::Failed);
    // The item may have been replaced since the stat or the listing, so the check is repeated on
    // the opened handle.
    if (!S_ISREG(status_.st_mode)) return Fail(0, TOutcome::NotRegular);
    return TOutcome::Opened;
}

TSourceFile::TOutcome TSourceFile::Adopt(UniqueFd fd, const struct stat& status) {
    fd_ = std::move(fd);
    status_ = status;
    error_ = 0;
    position_ = 0;
    endedEarly_ = false;
    return TOutcome::Opened;
}

bool TSourceFile::ChangedSinceOpen() const {
    if (endedEarly_) return true;
    struct stat now {};
    if (!fd_ || ::fstat(fd_.Get(), &now) != 0) return false;
    return !(TFileStamp::Of(now) == TFileStamp::Of(status_));
}

std::size_t TSourceFile::Read(void* buffer, std::size_t count) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    // Limits the read to the length at opening: at position 90 of 100, a count of 64 becomes 10,
    // and a position past the end gives 0.
    const auto wanted = static_cast<std::size_t>(
        std::clamp<std::int64_t>(status_.st_size - position_, 0, static_cast<std::int64_t>(count)));
    std::size_t done = 0;
    while (done < wanted && !endedEarly_) {
        // By position: a file read ahead once is read again from its start.
        const ssize_t n = ::pread(fd_.Get(), out + done, wanted - done,
                                  position_ + static_cast<std::int64_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw EReadError(std::string("read error: ") + std::strerror(errno));
        // wanted lies within the length at opening, so an end of file here means that the file has
        // shrunk.
        if (n == 0)
            endedEarly_ = true;
        else
            done += static_cast<std::size_t>(n);
    }
    // The file got shorter while it was read: the rest of its length is zeros.
    std::fill(out + done, out + wanted, std::uint8_t{0});
    // Counts the zeros as well: a file of 100 bytes cut to 60 still gives 100, the last 40 zero. A
    // read error throws before this and leaves the position unchanged.
    position_ += static_cast<std::int64_t>(wanted);
    return wanted;
}

std::size_t TSourceFile::Write(const void*, std::size_t) {
    throw EWriteError("a file being stored is only read");
}

// A position past the end is accepted; Read then returns 0.
void TSourceFile::Seek(std::int64_t position) {
    if (position < 0) throw EReadError("seek error: before the start of the file");
    position_ = position;
}

void TSourceFile::Truncate() {
    throw EWriteError("a file being stored is only read");
}
