#include "platform/FileLock.h"

#include "platform/UniqueFd.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <utility>

// One descriptor per locked file and process: flock locks of two descriptors
// conflict even inside one process.
struct TFileLock::THolder {
    UniqueFd Fd;
    bool Exclusive = false;
    std::pair<dev_t, ino_t> Key;
};

namespace {

using Key = std::pair<dev_t, ino_t>;

std::mutex holdersMutex;
std::map<Key, std::weak_ptr<TFileLock::THolder>> holders;

bool KeyOf(int fd, Key& key) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    key = {st.st_dev, st.st_ino};
    return true;
}

bool NamesFile(const std::string& path, const Key& key) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && Key{st.st_dev, st.st_ino} == key;
}

// flock with retries until the deadline; false when another holder keeps it.
bool LockUntil(int fd, bool exclusive, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace

bool TFileLock::Exclusive() const {
    return holder_ != nullptr && holder_->Exclusive;
}

TFileLock::TResult TFileLock::Acquire(const std::string& path, bool exclusive, int waitMs) {
    Release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        Key key;
        if (!fd.IsValid() || !KeyOf(fd.Get(), key)) return TResult::Missing;
        std::shared_ptr<THolder> holder;
        {
            const std::lock_guard<std::mutex> guard(holdersMutex);
            const auto found = holders.find(key);
            if (found != holders.end()) holder = found->second.lock();
        }
        if (holder != nullptr) {
            // Held by this process already: a reader's lock becomes a writer's.
            if (exclusive && !holder->Exclusive) {
                // The change drops the shared lock first; it is taken again on failure.
                if (!LockUntil(holder->Fd.Get(), true, deadline)) {
                    LockUntil(holder->Fd.Get(), false, deadline + std::chrono::seconds(1));
                    return TResult::Busy;
                }
                holder->Exclusive = true;
            }
        } else {
            if (!LockUntil(fd.Get(), exclusive, deadline))
                return errno == EWOULDBLOCK || errno == EINTR ? TResult::Busy : TResult::Missing;
            // Replaced while we waited: the file under the name is the archive now.
            if (!NamesFile(path, key)) continue;
            holder = std::make_shared<THolder>();
            holder->Fd = std::move(fd);
            holder->Exclusive = exclusive;
            holder->Key = key;
            const std::lock_guard<std::mutex> guard(holdersMutex);
            holders[key] = holder;
        }
        holder_ = std::move(holder);
        path_ = path;
        return TResult::Locked;
    }
}

void TFileLock::Release() noexcept {
    if (holder_ == nullptr) return;
    const std::lock_guard<std::mutex> guard(holdersMutex);
    if (holder_.use_count() == 1) holders.erase(holder_->Key);
    holder_.reset();
    path_.clear();
}
