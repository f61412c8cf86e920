#pragma once

#include <memory>
#include <string>

// An advisory lock (flock) on a file for as long as the object holds it:
// shared for readers, exclusive for a writer. It keeps other processes out;
// the objects of one process share one lock per file and never wait for
// each other.
class TFileLock {
public:
    enum class TResult {
        Locked, // held as asked
        Busy,   // another holder kept it for the whole wait
        Missing // the file cannot be opened (it does not exist, or no access)
    };

    // Locks path, waiting up to waitMs while another process holds a lock that
    // conflicts. A file that was replaced under the name meanwhile (a rename
    // over it) is locked anew, so the lock always covers the file the name
    // names once it is held. A held lock of this object is changed in kind.
    TResult Acquire(const std::string& path, bool exclusive, int waitMs);
    void Release() noexcept;

    bool Held() const { return holder_ != nullptr; }
    bool Exclusive() const;
    const std::string& Path() const { return path_; }
    // The locked file is now known under another name (renamed by its holder).
    void Renamed(const std::string& path) { path_ = path; }

    struct THolder;

private:
    std::shared_ptr<THolder> holder_;
    std::string path_;
};
