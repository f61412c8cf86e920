/*
 * Opens and lists folders by descriptor, so that entries are looked up relative to an open folder
 * and not by a path that may change meanwhile. ListFolder opens a path and lists it in one step.
 * Open, List and ListFolder return 0 or an errno value and do not throw for a failed system call.
 */
#include "platform/FolderWalk.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

int OpenAt(int parent, const std::string& name, int flags) {
    int fd;
    do
        fd = ::openat(parent, name.c_str(), flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

TItemKind KindOfEntry(int folder, const dirent& item) {
    switch (item.d_type) {
    case DT_REG:
        return TItemKind::File;
    case DT_DIR:
        return TItemKind::Folder;
    case DT_LNK:
        return TItemKind::Link;
    // Some file systems do not give the type with the name, so it is asked for, without following
    // a link.
    case DT_UNKNOWN: {
        struct stat status {};
        if (::fstatat(folder, item.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return TItemKind::Unknown;
        return ItemKindOf(status);
    }
    default:
        return TItemKind::Special;
    }
}

} // namespace

int TOpenFolder::Open(int parent, const std::string& name, bool followLink) {
    UniqueFd fd(OpenAt(parent, name, O_RDONLY | O_DIRECTORY | (followLink ? 0 : O_NOFOLLOW)));
    if (!fd) return errno;
    if (::fstat(fd.Get(), &status_) != 0) return errno;
    // Replaced only once both calls have succeeded, so a failed Open keeps the descriptor held
    // before.
    fd_ = std::move(fd);
    return 0;
}

int TOpenFolder::List(std::vector<TFolderItem>& items) const {
    items.clear();
    // The listing gets a handle of its own: closing it must leave ours open.
    // The two share their read position, which starts again at every listing.
    const int copy = ::fcntl(fd_.Get(), F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return errno;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(copy), ::closedir);
    // On success the DIR owns the copy and closedir closes it; on failure it is still ours to
    // close.
    if (!dir) {
        const int error = errno;
        ::close(copy);
        return error;
    }
    ::rewinddir(dir.get());
    for (;;) {
        // readdir returns null both at the end and on an error; only errno, cleared beforehand,
        // tells them apart.
        errno = 0;
        const dirent* item = ::readdir(dir.get());
        if (item == nullptr) {
            if (errno != 0) return errno;
            break;
        }
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        items.push_back({name, KindOfEntry(fd_.Get(), *item)});
    }
    // readdir promises no order; sorting by bytes makes listings repeatable.
    std::sort(items.begin(), items.end(),
              [](const TFolderItem& a, const TFolderItem& b) { return a.Name < b.Name; });
    return 0;
}

int ListFolder(const std::string& path, std::vector<TFolderItem>& items) {
    items.clear();
    TOpenFolder folder;
    if (const int error = folder.Open(AT_FDCWD, path, true)) return error;
    return folder.List(items);
}

TItemKind ItemKindOf(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return TItemKind::File;
    if (S_ISDIR(status.st_mode)) return TItemKind::Folder;
    if (S_ISLNK(status.st_mode)) return TItemKind::Link;
    return TItemKind::Special;
}

std::string LinkTargetAt(int folder, const std::string& name) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), target.data(), target.size());
        if (n < 0) return {};
        // readlinkat cuts a long target without notice, so a full buffer counts as cut: a target
        // of exactly 256 bytes is read again with 512.
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        target.resize(target.size() * 2);
    }
}
