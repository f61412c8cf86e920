#include "platform/TempFiles.h"

#include "platform/FileInfo.h"
#include "platform/FolderWalk.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kProcessPrefix = "velmora-";
constexpr std::size_t kRandomPart = 6;
// A private folder is made under this mark in front of its name, locked, and
// only then given its name: a folder under its name unlocked is stale at
// once. One that still has the mark and is younger than kSettleSeconds may
// be on its way.
constexpr char kMaking = '.';
constexpr std::time_t kSettleSeconds = 60;

// The folders this process made and holds a lock on. The lock is an flock on
// the folder itself, so it leaves nothing inside and ends with the process
// however it ends.
class TOwnedFolders {
public:
    ~TOwnedFolders() {
        // A child made by fork that ends normally leaves its parent's folder.
        if (!processDir_.empty() && processDirOwner_ == ::getpid()) {
            std::error_code ignored;
            std::filesystem::remove_all(processDir_, ignored);
        }
    }

    // Stale folders removed and not yet told (TakeRemovedTempDirs).
    void NoteRemoved(const std::string& path) {
        const std::lock_guard guard(mutex_);
        removed_.push_back(path);
    }

    std::vector<std::string> TakeRemoved() {
        const std::lock_guard guard(mutex_);
        return std::exchange(removed_, {});
    }

    void Add(const std::string& path, UniqueFd lock) {
        const std::lock_guard guard(mutex_);
        // Folders the caller removed meanwhile need their lock no more.
        std::erase_if(folders_, [](const TFolder& f) { return !IsDirectory(f.Path); });
        folders_.push_back({path, std::move(lock)});
    }

    bool IsProcessDir(const struct stat& status) {
        const std::lock_guard guard(processMutex_);
        struct stat own {};
        return !processDir_.empty() && ::stat(processDir_.c_str(), &own) == 0 &&
               own.st_dev == status.st_dev && own.st_ino == status.st_ino;
    }

    bool HoldsInProcessDir(const std::string& path) {
        const std::lock_guard guard(processMutex_);
        return !processDir_.empty() && path.rfind(processDir_ + "/", 0) == 0;
    }

    const std::string& ProcessDir() {
        const std::lock_guard guard(processMutex_);
        if (processDir_.empty() || processDirOwner_ != ::getpid() || !IsDirectory(processDir_)) {
            processDir_ = MakePrivateTempDir(kProcessPrefix);
            processDirOwner_ = ::getpid();
        }
        return processDir_;
    }

    void RemoveProcessDirIfEmpty() {
        const std::lock_guard guard(processMutex_);
        if (!processDir_.empty() && processDirOwner_ == ::getpid() &&
            ::rmdir(processDir_.c_str()) == 0)
            processDir_.clear();
    }

private:
    struct TFolder {
        std::string Path;
        UniqueFd Lock;
    };
    std::mutex mutex_;
    std::mutex processMutex_;
    std::vector<TFolder> folders_;
    std::vector<std::string> removed_;
    std::string processDir_;
    pid_t processDirOwner_ = 0;
};

TOwnedFolders& OwnedFolders() {
    static TOwnedFolders folders;
    return folders;
}

std::string MakeTempDir(const std::string& prefix) {
    const std::string pattern = GetTempDirectory() + prefix + std::string(kRandomPart, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return {};
    return name.data();
}

// A folder of this user by that prefix, left by a process that is gone.
bool IsStale(const std::string& path, bool named) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 07777) != 0700 ||
        (!named && std::time(nullptr) - st.st_mtime < kSettleSeconds))
        return false;
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return fd.IsValid() && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0;
}

} // namespace

UniqueFd CreateExclusiveFile(const std::string& path) {
    // O_EXCL with O_CREAT also refuses a symbolic link, even a dangling one.
    return UniqueFd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
}

unsigned ProcessUmask() {
    unsigned mask = 022;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) != 0) continue;
        mask = static_cast<unsigned>(std::stoul(line.substr(6), nullptr, 8));
        break;
    }
    return mask;
}

unsigned NewFileMode() {
    return 0666u & ~ProcessUmask();
}

std::string MakePrivateTempDir(const std::string& prefix) {
    RemoveStaleTempDirs(prefix);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string making = MakeTempDir(kMaking + prefix);
        if (making.empty()) return {};
        UniqueFd lock(::open(making.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        const std::size_t nameStart = making.rfind('/') + 1;
        const std::string path = making.substr(0, nameStart) + making.substr(nameStart + 1);
        if (!lock.IsValid() || ::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0 ||
            ::renameat2(AT_FDCWD, making.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
            const int error = errno;
            ::rmdir(making.c_str());
            errno = error;
            if (error == EEXIST) continue; // the name is taken: another one
            return {};
        }
        OwnedFolders().Add(path, std::move(lock));
        return path;
    }
    errno = EEXIST;
    return {};
}

std::string MakeKeptPrivateDir(const std::string& prefix) {
    return MakeTempDir(prefix);
}

std::vector<std::string> RemoveStaleTempDirs(const std::string& prefix) {
    const int savedErrno = errno;
    const std::string folder = GetTempDirectory();
    std::vector<std::string> stale;
    {
        std::vector<TFolderItem> items;
        if (ListFolder(folder, items) != 0) return {};
        for (const TFolderItem& item : items) {
            const std::string& name = item.Name;
            const bool named = name.size() == prefix.size() + kRandomPart;
            const std::size_t start = named ? 0 : 1;
            if ((named || (name.size() == prefix.size() + kRandomPart + 1 && name[0] == kMaking)) &&
                name.compare(start, prefix.size(), prefix) == 0 && IsStale(folder + name, named))
                stale.push_back(folder + name);
        }
    }
    std::vector<std::string> removed;
    for (const std::string& path : stale) {
        std::error_code error;
        std::filesystem::remove_all(path, error);
        if (error) continue;
        removed.push_back(path);
        OwnedFolders().NoteRemoved(path);
    }
    errno = savedErrno;
    return removed;
}

std::vector<std::string> TakeRemovedTempDirs() {
    return OwnedFolders().TakeRemoved();
}

const std::string& ProcessTempDir() {
    return OwnedFolders().ProcessDir();
}

void RemoveProcessTempDirIfEmpty() {
    OwnedFolders().RemoveProcessDirIfEmpty();
}

std::vector<std::string> RemoveStaleProcessTempDirs() {
    return RemoveStaleTempDirs(kProcessPrefix);
}

bool IsInProcessTempDir(const std::string& path) {
    return OwnedFolders().HoldsInProcessDir(path);
}

bool IsProcessTempDir(const struct stat& status) {
    return OwnedFolders().IsProcessDir(status);
}

bool ProcessRuns(int pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}
