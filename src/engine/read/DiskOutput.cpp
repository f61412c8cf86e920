/*
 * Opens, and where needed makes, the folders that extraction writes into, walking down from the
 * root one name at a time without following a link below it. Folder and Look share the chain of
 * levels left by the last path: both cut it to the part the new path has in common, then Descend
 * adds a level until the path is reached. A level whose handle was closed is reopened by FdAt, and
 * if that fails the chain is shortened and the caller's loop tries again. Folder modes are only
 * collected on the way and set at the end. The link checks walk afresh from the root and leave the
 * chain alone.
 */
#include "engine/read/DiskOutput.h"

#include "engine/read/OutputFile.h"
#include "platform/FaultInjection.h"
#include "platform/FolderWalk.h"
#include "platform/NativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

// Deep trees keep the handles of their last folders open, not of all of them:
// a path of 10,000 folders must not take 10,000 descriptors.
constexpr std::size_t kMostOpenLevels = 64;
// Less than the limit, so that the first cut closes a whole batch and the levels nearest the
// current folder stay open.
constexpr std::size_t kKeptOpenLevels = 32;
// As the kernel, a resolution gives up after this many links.
constexpr int kMostLinkHops = 40;

// With O_NOFOLLOW a link standing where a folder goes fails to open with ENOTDIR or ELOOP, which
// Descend takes as something in the way.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Empty parts are dropped, so "a//b/" gives a and b; "." and ".." are kept for the caller to
// judge.
std::vector<std::string> Components(const std::string& text, std::size_t from) {
    std::vector<std::string> parts;
    while (from <= text.size()) {
        std::size_t end = text.find('/', from);
        if (end == std::string::npos) end = text.size();
        if (end > from) parts.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return parts;
}

TFolderHandle HandleOf(int fd) {
    return fd >= 0 ? std::make_shared<const UniqueFd>(fd) : nullptr;
}

// Returns 0 or the errno, EEXIST included, which callers treat as no failure. The umask applies to
// 0777; stored modes come later through SetFolderModes.
int MakeFolderAt(int parent, const std::string& name) {
    if (const int error = CheckFault(TFaultCall::Create)) return error;
    return ::mkdirat(parent, name.c_str(), 0777) == 0 ? 0 : errno;
}

} // namespace

TDiskOutput::TDiskOutput(std::string root, TFailure fail, TNotice removedStale)
    : root_(WithoutTrailingSlash(std::move(root))), fail_(std::move(fail)),
      removedStale_(std::move(removedStale)) {}

bool TDiskOutput::OpenRoot(bool make) {
    if (rootFd_) return true;
    // Nothing is made before the first entry needs it (a wrong key makes nothing).
    if (make) {
        if (const int error = MakeFolders(root_)) fail_(root_, error);
    }
    // No O_NOFOLLOW here: the root itself may be a link to a folder.
    rootFd_ = HandleOf(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!rootFd_) {
        // A mere look at a root that does not exist is no error: nothing stands below it.
        if (!make && errno == ENOENT) return false;
        fail_(root_, errno);
    }
    RemoveStaleWork(rootFd_->Get(), root_);
    return true;
}

TDiskOutput::~TDiskOutput() = default;

// The names below the root: empty for the root itself, nullopt for a path elsewhere. The slash in
// the prefix matters: with root /out, /out/a/b gives a and b, while /outer/a is not below it.
std::optional<std::vector<std::string>> TDiskOutput::Below(const std::string& path) const {
    const std::string clean = WithoutTrailingSlash(path);
    if (clean == root_) return std::vector<std::string>{};
    const std::string prefix = root_ == "/" ? "/" : root_ + "/";
    if (!clean.starts_with(prefix)) return std::nullopt;
    std::vector<std::string> parts = Components(clean, prefix.size());
    // A name that climbs is not below the root, whatever its beginning says.
    for (const std::string& part : parts)
        if (part == "." || part == "..") return std::nullopt;
    return parts;
}

std::string TDiskOutput::PathOfLevels(std::size_t depth) const {
    std::string path = root_;
    for (std::size_t k = 0; k < depth; ++k)
        path += (path.ends_with('/') ? "" : "/") + levels_[k].Name;
    return path;
}

// The descriptor of the folder depth levels down, 0 being the root, which must be open. Returns -1
// when a closed level could not be reopened; levels_ is then shorter, so callers must compare the
// path again.
int TDiskOutput::FdAt(std::size_t depth) {
    if (depth == 0) return rootFd_->Get();
    if (levels_[depth - 1].Fd) return levels_[depth - 1].Fd->Get();
    // Goes up to the nearest level still open, or the root, and reopens from there downwards, each
    // folder through its parent's handle.
    std::size_t open = depth - 1;
    while (open > 0 && !levels_[open - 1].Fd)
        --open;
    for (std::size_t k = open; k < depth; ++k) {
        const int fd = ::openat(FdAt(k), levels_[k].Name.c_str(), kFolderFlags);
        // Changed since it was made: the way is found again from there.
        if (fd < 0) {
            levels_.resize(k);
            return -1;
        }
        levels_[k].Fd = HandleOf(fd);
    }
    return levels_[depth - 1].Fd->Get();
}

const TFolderHandle& TDiskOutput::HandleAt(std::size_t depth) const {
    return depth == 0 ? rootFd_ : levels_[depth - 1].Fd;
}

// With a/b/c open and a/b/d/e wanted, a and b stay and c is dropped; Descend then adds d and e.
void TDiskOutput::KeepCommonLevels(const std::vector<std::string>& components) {
    std::size_t common = 0;
    while (common < levels_.size() && common < components.size() &&
           levels_[common].Name == components[common])
        ++common;
    levels_.resize(common);
}

void TDiskOutput::CloseMiddleLevels() {
    if (levels_.size() <= kMostOpenLevels) return;
    // At 65 levels this closes the upper 33 and leaves the last 32. The walk goes upwards and
    // stops at the first handle already closed, so one more level costs one more close. A folder
    // handed out by Folder shares its handle and keeps it.
    for (std::size_t k = levels_.size() - kKeptOpenLevels; k-- > 0 && levels_[k].Fd;)
        levels_[k].Fd.reset();
}

// Adds one level below the last. A null clearWay means only looking: nothing is made or removed.
// Returns the descriptor, 0 when the parent could not be reopened (the caller starts over), -1
// when looking found no folder of that name, -2 when clearWay kept what stands in the way.
int TDiskOutput::Descend(const std::string& name, const TClearWay* clearWay) {
    const std::size_t depth = levels_.size();
    const int parent = FdAt(depth);
    if (parent < 0) return 0;
    const bool parentMade = depth > 0 && levels_[depth - 1].Made;
    bool made = false;
    // In a folder of this run the next folder is new too, most likely.
    if (clearWay != nullptr && parentMade) {
        // Making first saves an open that would fail. EEXIST is left to the open below, which
        // finds out what stands there.
        const int error = MakeFolderAt(parent, name);
        if (error == 0)
            made = true;
        else if (error != EEXIST)
            fail_(PathOfLevels(depth) + "/" + name, error);
    }
    int fd = ::openat(parent, name.c_str(), kFolderFlags);
    if (fd < 0) {
        const int error = errno;
        const std::string path = PathOfLevels(depth) + "/" + name;
        if (error != ENOENT && error != ENOTDIR && error != ELOOP) fail_(path, error);
        if (clearWay == nullptr) return -1;
        // Something other than a folder has the name, perhaps a link. Its status is taken without
        // following it, and it is removed only when clearWay agrees.
        if (error != ENOENT) {
            struct stat status {};
            if (::fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
                fail_(path, errno);
            if (!(*clearWay)(path, status)) return -2;
            if (!RemoveFileAt(parent, name)) fail_(path, errno);
        }
        const int makeError = MakeFolderAt(parent, name);
        if (makeError != 0 && makeError != EEXIST) fail_(path, makeError);
        made = makeError == 0;
        fd = ::openat(parent, name.c_str(), kFolderFlags);
        if (fd < 0) fail_(path, errno);
    }
    // Made passes down from the parent: whatever lies under a folder of this run counts as made by
    // it too, which spares the tidying here and the disk lookup in Look.
    levels_.push_back({name, HandleOf(fd), made || parentMade});
    if (!levels_.back().Made) RemoveStaleWork(fd, PathOfLevels(depth + 1));
    CloseMiddleLevels();
    return fd;
}

// Gives nullopt only when clearWay refused.
std::optional<TOutputFolder> TDiskOutput::Folder(const std::string& path,
                                                 const TClearWay& clearWay) {
    const auto components = Below(path);
    // Only the last outside folder is remembered. It is reported as not made by this run, even if
    // MakeFolders has just created it.
    if (!components) {
        // A place an event or the caller chose outside the root is theirs.
        if (outsidePath_ != path || !outsideFd_) {
            if (const int error = MakeFolders(path)) fail_(path, error);
            outsideFd_ = HandleOf(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (!outsideFd_) fail_(path, errno);
            outsidePath_ = path;
            RemoveStaleWork(outsideFd_->Get(), path);
        }
        return TOutputFolder{outsideFd_->Get(), false, outsideFd_};
    }
    OpenRoot(true);
    for (;;) {
        KeepCommonLevels(*components);
        if (levels_.size() == components->size()) {
            const int fd = FdAt(levels_.size());
            if (fd >= 0)
                return TOutputFolder{fd, !levels_.empty() && levels_.back().Made,
                                     HandleAt(levels_.size())};
            // The level could not be reopened and FdAt has shortened the chain, so the next round
            // descends again.
            continue;
        }
        if (Descend((*components)[levels_.size()], &clearWay) == -2) return std::nullopt;
    }
}

// Fills status for what stands at path, a link itself rather than its target. With trustMade, a
// folder made by this run is taken to hold nothing and the disk is not asked, so status stays
// untouched.
bool TDiskOutput::Look(const std::string& path, struct stat& status, bool trustMade) {
    const std::string item = WithoutTrailingSlash(path);
    const std::string folder = NativeFolderOf(item);
    const std::string name = NativeNameOf(item);
    const auto components = Below(folder);
    if (!components) return ::fstatat(AT_FDCWD, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (!OpenRoot(false)) return false;
    for (;;) {
        KeepCommonLevels(*components);
        if (levels_.size() == components->size()) {
            if (trustMade && !levels_.empty() && levels_.back().Made) return false;
            const int fd = FdAt(levels_.size());
            if (fd < 0) continue;
            return ::fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
        }
        // A folder on the way that is not there holds nothing.
        if (Descend((*components)[levels_.size()], nullptr) == -1) return false;
    }
}

void TDiskOutput::RemoveStaleWork(int fd, const std::string& path) {
    // Once per path, marked before listing: a folder that can not be listed is passed over and not
    // tried again.
    if (!tidied_.insert(path).second) return;
    TOpenFolder folder;
    std::vector<TFolderItem> items;
    if (folder.Open(fd, ".", false) != 0 || folder.List(items) != 0) return;
    std::vector<std::string> stale;
    for (const TFolderItem& item : items)
        if (item.Name[0] == '.' && IsStaleWorkingName(item.Name)) stale.push_back(item.Name);
    for (const std::string& name : stale)
        if (RemoveFileAt(fd, name) && removedStale_)
            removedStale_(path + (path.ends_with('/') ? "" : "/") + name);
}

// Modes wait because a folder stored without write permission would refuse the entries still to go
// into it. The root and places outside it are left as they are.
void TDiskOutput::KeepFolderMode(const std::string& path, unsigned permissions) {
    const auto components = Below(path);
    if (!components || components->empty()) return;
    folderModes_.push_back({*components, permissions});
}

void TDiskOutput::SetFolderModes(const std::function<void(const std::string&, int)>& report) {
    // Last recorded first: a folder recorded after its parent is set before the parent's mode can
    // bar the way to it.
    for (auto mode = folderModes_.rbegin(); mode != folderModes_.rend(); ++mode) {
        std::string path = root_;
        for (const std::string& part : mode->Components)
            path += "/" + part;
        const UniqueFd fd = OpenBelowRoot(mode->Components);
        if (!fd || ::fchmod(fd.Get(), static_cast<mode_t>(mode->Permissions)) != 0)
            report(path, errno);
    }
    folderModes_.clear();
}

UniqueFd TDiskOutput::OpenBelowRoot(const std::vector<std::string>& components) const {
    if (!rootFd_) return UniqueFd();
    // Opens the root anew through "." so that closing this descriptor leaves the shared root
    // handle open. The result is empty if a name on the way is missing or is a link.
    UniqueFd fd(::openat(rootFd_->Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const std::string& part : components) {
        if (!fd) break;
        fd.Reset(::openat(fd.Get(), part.c_str(), kFolderFlags));
    }
    return fd;
}

// Follows target from position, a list of names below the root, and leaves position where it ends.
// From a/b, "../../x" ends at x, while "../../../x" climbs past the empty list and gives false.
// Names that do not exist are taken as plain ones.
bool TDiskOutput::Resolve(std::vector<std::string>& position, const std::string& target,
                          int& hops) const {
    if (target.starts_with('/')) return false;
    for (const std::string& part : Components(target, 0)) {
        if (part == ".") continue;
        if (part == "..") {
            if (position.empty()) return false;
            position.pop_back();
            continue;
        }
        const UniqueFd folder = OpenBelowRoot(position);
        struct stat status {};
        if (folder && ::fstatat(folder.Get(), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(status.st_mode)) {
            // The count is shared by the nested calls, so links that point at each other end here
            // and count as leading outside.
            if (++hops > kMostLinkHops) return false;
            const std::string text = LinkTargetAt(folder.Get(), part);
            // position still names the folder holding this link, from which its text is read; a
            // ".." after it then climbs from where the link led.
            if (text.empty() || !Resolve(position, text, hops)) return false;
            continue;
        }
        position.push_back(part);
    }
    return true;
}

bool TDiskOutput::LeadsOutside(const std::string& linkFolder, const std::string& target) {
    std::vector<std::string> position = Below(linkFolder).value_or(std::vector<std::string>{});
    int hops = 0;
    return !Resolve(position, target, hops);
}

void TDiskOutput::RemoveLink(const std::string& path, const std::string& target) {
    const std::string item = WithoutTrailingSlash(path);
    const auto components = Below(NativeFolderOf(item));
    const UniqueFd folder = components ? OpenBelowRoot(*components) : UniqueFd();
    if (!folder) return;
    const std::string name = NativeNameOf(item);
    // Removed only while it is still the link with this text; what has since taken its name stays.
    if (LinkTargetAt(folder.Get(), name) != target) return;
    RemoveFileAt(folder.Get(), name);
}
