#pragma once

#include "platform/Stream.h"
#include "platform/UniqueFd.h"

#include <string>
#include <sys/stat.h>
#include <utility>

// What tells one state of a file from another: which file it is, its size
// and its modification and change times.
struct TFileStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};
    timespec Changed{};

    static TFileStamp Of(const struct stat& status);
    // What tells one file from another, whatever its content and times.
    std::pair<dev_t, ino_t> Id() const { return {Device, Inode}; }
    bool SameFile(const TFileStamp& other) const { return Id() == other.Id(); }
    bool operator==(const TFileStamp& other) const;
};

// A regular file opened to be stored: read once from start to end, as long as
// it was when it was opened. A file that grows meanwhile is read to that
// length; one that shrinks is completed with zeros, so that what is stored is
// always whole and consistent; ChangedSinceOpen tells either.
class TSourceFile final : public TStream {
public:
    enum class TOutcome {
        Opened,
        Missing,    // nothing of that name (any more)
        Dangling,   // a symbolic link that leads nowhere
        NotRegular, // a folder, named pipe, socket or device: Status tells which
        Failed,     // Error tells why
    };

    // Opens name relative to the open folder (or AT_FDCWD). A final symbolic
    // link is followed only when followLink. listedAsFile: a folder listing
    // already said it is a regular file, so it is opened without a stat first
    // (a named pipe that took its place meanwhile is caught after the open,
    // which does not wait on it).
    TOutcome Open(int folder, const std::string& name, bool followLink, bool listedAsFile);
    // Takes a regular file opened already, with its status when it was opened.
    TOutcome Adopt(UniqueFd fd, const struct stat& status);

    // The errno of Missing, Dangling and Failed.
    int Error() const { return error_; }
    // The status when opened; for NotRegular and Failed, the item's status
    // when it could be taken (else all zero).
    const struct stat& Status() const { return status_; }
    // True when size or change time are no longer those of the open, or the
    // file ended early while it was read.
    bool ChangedSinceOpen() const;
    // True when the file ended before the length it had when opened.
    bool EndedEarly() const { return endedEarly_; }

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Position() const override { return position_; }
    void Seek(std::int64_t position) override;
    std::int64_t Size() override { return status_.st_size; }
    void Truncate() override;

private:
    TOutcome Fail(int error, TOutcome outcome);

    UniqueFd fd_;
    struct stat status_ {};
    int error_ = 0;
    std::int64_t position_ = 0;
    bool endedEarly_ = false;
};
