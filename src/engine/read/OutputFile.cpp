/*
 * Writes an extracted file so that its entry name appears in the folder once the content is
 * complete. Create opens a nameless file or, failing that, one under a working name; Write then
 * fills it, leaving whole zero pages out and keeping position, end of written bytes and wanted
 * size apart. Finish has to run before Publish, because it adds a trailing hole and sets
 * permissions and date. Publish links or renames the file into place. Trouble with names comes
 * back as null or false with errno set, trouble with content is thrown as EWriteError.
 */
#include "engine/read/OutputFile.h"

#include "engine/TextFormat.h"
#include "platform/Exceptions.h"
#include "platform/FaultInjection.h"
#include "platform/FileInfo.h"
#include "platform/TempFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Holes are made of whole file-system pages only: a smaller run of zeros is
// cheaper written than skipped.
constexpr std::size_t kHoleUnit = 4096;

const std::array<std::uint8_t, kHoleUnit>& ZeroUnit() {
    static const std::array<std::uint8_t, kHoleUnit> zeros{};
    return zeros;
}

// An unnamed file is named through /proc (or, with the right to, through its
// handle alone); without either a working name is used from the start.
bool UnnamedFilesUsable() {
    static const bool usable = ::access("/proc/self/fd", X_OK) == 0 || ::geteuid() == 0;
    return usable;
}

bool LinkUnnamed(int fd, int folderFd, const std::string& name) {
    // By the handle alone where the process may (no path to look up); else
    // through /proc, which any owner of the handle may.
    static bool byHandle = ::geteuid() == 0;
    if (byHandle) {
        if (::linkat(fd, "", folderFd, name.c_str(), AT_EMPTY_PATH) == 0) return true;
        // Root may still lack the capability that linking by handle needs, and the kernel then
        // answers ENOENT. The handle route is given up for the rest of the process; other errors,
        // such as EEXIST, concern the name and go back to the caller in errno.
        if (errno != ENOENT && errno != EPERM) return false;
        byHandle = false;
    }
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    // The /proc entry is a symbolic link; without AT_SYMLINK_FOLLOW the call would try to link
    // that entry itself, not the file behind it.
    return ::linkat(AT_FDCWD, proc.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

constexpr const char* kWorkPrefix = ".~";
constexpr const char* kWorkSuffix = ".part";

} // namespace

// For "a.txt", process 1234 and k 0 this gives ".~a.txt.1234-0.part". The suffix there has 12
// bytes, so under a limit of 255 the prefix and name together keep at most 243. The cut falls on
// the name because the process number and k must survive for IsStaleWorkingName. Long names cut to
// the same stem differ by k.
std::string WorkingName(int folderFd, const std::string& name, int k) {
    const long limit = ::fpathconf(folderFd, _PC_NAME_MAX);
    const std::size_t most = limit > 0 ? static_cast<std::size_t>(limit) : 255;
    const std::string suffix =
        "." + std::to_string(::getpid()) + "-" + std::to_string(k) + kWorkSuffix;
    std::string work = kWorkPrefix + name;
    if (work.size() + suffix.size() > most) work.resize(most - suffix.size());
    return work + suffix;
}

// Reads the name from its end, since NAME may itself hold dots and dashes: ".~a.txt.1234-0.part"
// loses its suffix, the last dash splits off "0", and the last dot before it splits off "1234".
bool IsStaleWorkingName(const std::string& name) {
    if (!name.starts_with(kWorkPrefix) || !name.ends_with(kWorkSuffix)) return false;
    const std::string stem = name.substr(0, name.size() - std::strlen(kWorkSuffix));
    const std::size_t dash = stem.rfind('-');
    const std::size_t dot = stem.rfind('.', dash);
    // A dot at index 0 belongs to the prefix, so it cannot be the one before the process number.
    if (dash == std::string::npos || dot == std::string::npos || dot < 2) return false;
    const std::string pid = stem.substr(dot + 1, dash - dot - 1);
    const std::string k = stem.substr(dash + 1);
    const auto digits = [](const std::string& s) {
        // At most nine digits, so that the number fits a pid_t and std::stol cannot throw.
        return !s.empty() && s.size() < 10 &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(pid) || !digits(k)) return false;
    const pid_t owner = static_cast<pid_t>(std::stol(pid));
    // This process's own working files are still in use, so they never count as stale.
    return owner > 0 && owner != ::getpid() && !ProcessRuns(owner);
}

TWorkingItem::TWorkingItem(int folderFd, std::string name, std::string workName)
    : folderFd_(folderFd), name_(std::move(name)), workName_(std::move(workName)) {}

// The source is marked published so that its destructor removes nothing; otherwise returning an
// item from Make could delete the file just created.
TWorkingItem::TWorkingItem(TWorkingItem&& other) noexcept
    : folderFd_(other.folderFd_), name_(std::move(other.name_)),
      workName_(std::move(other.workName_)), published_(std::exchange(other.published_, true)) {}

TWorkingItem& TWorkingItem::operator=(TWorkingItem&& other) noexcept {
    if (this == &other) return *this;
    // The item held so far is removed before its name is overwritten, as nothing else remembers
    // it. The self-assignment test above keeps an item from deleting itself here.
    if (!published_) RemoveFileAt(folderFd_, workName_);
    folderFd_ = other.folderFd_;
    name_ = std::move(other.name_);
    workName_ = std::move(other.workName_);
    published_ = std::exchange(other.published_, true);
    return *this;
}

TWorkingItem::~TWorkingItem() {
    if (!published_) RemoveFileAt(folderFd_, workName_);
}

std::optional<TWorkingItem> TWorkingItem::Make(int folderFd, const std::string& name,
                                               const std::function<int(const std::string&)>& make) {
    // Only a taken name leads to the next k; another error would most likely repeat, so it ends
    // the search at once.
    for (int k = 0; k < 1000; ++k) {
        std::string work = WorkingName(folderFd, name, k);
        const int error = make(work);
        if (error == 0) return TWorkingItem(folderFd, name, std::move(work));
        if (error != EEXIST) {
            errno = error;
            return std::nullopt;
        }
    }
    errno = EEXIST;
    return std::nullopt;
}

bool TWorkingItem::Publish(bool replace) {
    if (const int error = CheckFault(TFaultCall::Rename)) {
        errno = error;
        return false;
    }
    if (replace) {
        if (::renameat(folderFd_, workName_.c_str(), folderFd_, name_.c_str()) != 0) return false;
    } else if (::renameat2(folderFd_, workName_.c_str(), folderFd_, name_.c_str(),
                           RENAME_NOREPLACE) != 0) {
        // EINVAL is the answer of a file system that does not know RENAME_NOREPLACE. The rest,
        // EEXIST among them, is final.
        if (errno != EINVAL) return false;
        // A file system without a refusing rename: a look just before the rename.
        struct stat st {};
        // Links are not followed, so a dangling link at the name also counts as something standing
        // there.
        if (::fstatat(folderFd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return false;
        }
        if (::renameat(folderFd_, workName_.c_str(), folderFd_, name_.c_str()) != 0) return false;
    }
    // Set after the rename has succeeded: until then the destructor still has a working name to
    // remove.
    published_ = true;
    return true;
}

TOutputFile::TOutputFile(TKey, int folderFd, std::string name, TFailureText cannotWrite)
    : folderFd_(folderFd), name_(std::move(name)), cannotWrite_(std::move(cannotWrite)) {}

// Gives, for example, Cannot write "a.txt": No space left on device.
void TOutputFile::RaiseWrite(int error) const {
    throw EWriteError(Format(*cannotWrite_.Pattern, {cannotWrite_.Shown}) + ": " +
                      std::strerror(error));
}

std::unique_ptr<TOutputFile> TOutputFile::Create(int folderFd, const std::string& name,
                                                 TFailureText cannotWrite, unsigned permissions) {
    if (const int error = CheckFault(TFaultCall::Create)) {
        errno = error;
        return nullptr;
    }
    auto file = std::make_unique<TOutputFile>(TKey{}, folderFd, name, std::move(cannotWrite));
    if (UnnamedFilesUsable()) {
        // O_EXCL is left out on purpose of the later link: with it an O_TMPFILE file could never
        // be given a name. The folder handle and "." put the file on the file system where it will
        // be linked.
        const int fd = ::openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC,
                                static_cast<mode_t>(permissions));
        if (fd >= 0) {
            file->fd_.Reset(fd);
            return file;
        }
        // Kernels and file systems without unnamed files say so in these ways.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return nullptr;
    }
    UniqueFd& fd = file->fd_;
    file->work_ = TWorkingItem::Make(folderFd, name, [&](const std::string& work) {
        // O_EXCL turns anything under the working name, a link included, into EEXIST, which makes
        // Make try the next one. Mode 0600 holds until Finish sets the real permissions.
        fd.Reset(::openat(folderFd, work.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        return fd ? 0 : errno;
    });
    if (!file->work_) return nullptr;
    return file;
}

// An unpublished working name is removed by work_; an unnamed file vanishes when its handle
// closes.
TOutputFile::~TOutputFile() = default;

std::size_t TOutputFile::Read(void* buffer, std::size_t count) {
    const ssize_t n = ::pread(fd_.Get(), buffer, count, position_);
    if (n <= 0) return 0;
    position_ += n;
    return static_cast<std::size_t>(n);
}

// Goes on after short writes. A write of 0 bytes is reported as a full disk, since repeating it
// could loop forever.
void TOutputFile::WriteAt(const std::uint8_t* data, std::size_t count, std::int64_t offset) {
    std::size_t done = 0;
    while (done < count) {
        if (const int error = CheckFault(TFaultCall::Write)) RaiseWrite(error);
        const ssize_t n = ::pwrite(fd_.Get(), data + done, count - done,
                                   offset + static_cast<std::int64_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) RaiseWrite(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    // The larger value is kept, so rewriting earlier bytes does not move the end back.
    extent_ = std::max(extent_, offset + static_cast<std::int64_t>(count));
}

// Units follow file offsets, not the buffer. 10000 bytes at position 4000 split into 96, 4096,
// 4096 and 1712; if the third unit is all zeros, 4192 bytes go to offset 4000 and 1712 to offset
// 12288.
std::size_t TOutputFile::Write(const void* buffer, std::size_t count) {
    const auto* data = static_cast<const std::uint8_t*>(buffer);
    const std::int64_t start = position_;
    // Bytes are written in runs between whole zero pages; the pages are skipped.
    std::size_t runStart = 0;
    std::size_t at = 0;
    while (at < count) {
        const std::int64_t offset = start + static_cast<std::int64_t>(at);
        const std::size_t toBoundary =
            kHoleUnit - static_cast<std::size_t>(offset % static_cast<std::int64_t>(kHoleUnit));
        const std::size_t unit = std::min(toBoundary, count - at);
        if (unit == kHoleUnit && std::memcmp(data + at, ZeroUnit().data(), kHoleUnit) == 0) {
            if (at > runStart)
                WriteAt(data + runStart, at - runStart,
                        start + static_cast<std::int64_t>(runStart));
            runStart = at + unit;
        }
        at += unit;
    }
    if (count > runStart)
        WriteAt(data + runStart, count - runStart, start + static_cast<std::int64_t>(runStart));
    position_ += static_cast<std::int64_t>(count);
    // Skipped pages count here but not in extent_. After 8192 bytes whose second page is zero,
    // extent_ is 4096 and size_ 8192, the gap Finish closes.
    size_ = std::max(size_, position_);
    return count;
}

void TOutputFile::Truncate() {
    if (const int error = CheckFault(TFaultCall::Truncate)) RaiseWrite(error);
    if (::ftruncate(fd_.Get(), position_) != 0) RaiseWrite(errno);
    // The file on disk now ends exactly at the position, so Finish has no hole left to add.
    size_ = extent_ = position_;
}

void TOutputFile::Finish(TDateTime date, unsigned permissions, bool setPermissions) {
    if (size_ > extent_) {
        if (const int error = CheckFault(TFaultCall::Truncate)) RaiseWrite(error);
        if (::ftruncate(fd_.Get(), size_) != 0) RaiseWrite(errno);
        extent_ = size_;
    }
    // A working file was made private; an unnamed one with its permissions.
    if ((setPermissions || work_) && ::fchmod(fd_.Get(), static_cast<mode_t>(permissions)) != 0)
        RaiseWrite(errno);
    // The date comes last because the writes and ftruncate set the modification time to now.
    SetFileDateTimeOf(fd_.Get(), date);
}

// After a refusal with replace false the content is kept, so the caller may call again with true.
bool TOutputFile::Publish(bool replace) {
    if (work_) return work_->Publish(replace);
    if (!replace) {
        if (const int error = CheckFault(TFaultCall::Rename)) {
            errno = error;
            return false;
        }
        // A link never replaces anything.
        return LinkUnnamed(fd_.Get(), folderFd_, name_);
    }
    // The unnamed file gets a working name to be renamed over what stands there.
    work_ = TWorkingItem::Make(folderFd_, name_, [&](const std::string& work) {
        return LinkUnnamed(fd_.Get(), folderFd_, work) ? 0 : errno;
    });
    // From here work_ owns the linked name: if the rename fails, its destructor removes it.
    return work_ && work_->Publish(true);
}
