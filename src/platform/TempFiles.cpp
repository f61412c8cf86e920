#include "platform/TempFiles.h"

#include "platform/FileInfo.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr const char* kProcessPrefix = "velmora-";
constexpr std::size_t kRandomPart = 6;
// A folder younger than this may still be on its way to being locked by the
// process that made it.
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

    void Add(const std::string& path, UniqueFd lock) {
        const std::lock_guard guard(mutex_);
        // Folders the caller removed meanwhile need their lock no more.
        std::erase_if(folders_, [](const TFolder& f) { return !IsDirectory(f.Path); });
        folders_.push_back({path, std::move(lock)});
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
bool IsStale(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 07777) != 0700 || std::time(nullptr) - st.st_mtime < kSettleSeconds)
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
    std::string path = MakeTempDir(prefix);
    if (path.empty()) return {};
    UniqueFd lock(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!lock.IsValid() || ::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::rmdir(path.c_str());
        errno = error;
        return {};
    }
    OwnedFolders().Add(path, std::move(lock));
    return path;
}

std::string MakeKeptPrivateDir(const std::string& prefix) {
    return MakeTempDir(prefix);
}

void RemoveStaleTempDirs(const std::string& prefix) {
    const int savedErrno = errno;
    const std::string folder = GetTempDirectory();
    std::vector<std::string> stale;
    {
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
        if (!dir) return;
        while (const dirent* item = ::readdir(dir.get())) {
            const std::string name = item->d_name;
            if (name.size() == prefix.size() + kRandomPart && name.rfind(prefix, 0) == 0 &&
                IsStale(folder + name))
                stale.push_back(folder + name);
        }
    }
    for (const std::string& path : stale) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    errno = savedErrno;
}

const std::string& ProcessTempDir() {
    return OwnedFolders().ProcessDir();
}

void RemoveProcessTempDirIfEmpty() {
    OwnedFolders().RemoveProcessDirIfEmpty();
}

void RemoveStaleProcessTempDirs() {
    RemoveStaleTempDirs(kProcessPrefix);
}

bool IsInProcessTempDir(const std::string& path) {
    return OwnedFolders().HoldsInProcessDir(path);
}
