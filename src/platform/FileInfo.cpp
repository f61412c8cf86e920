/*
 * Translates between Unix file status and the attribute bits archives store, and reads or changes
 * the status of files by path or descriptor. One status feeds both attribute forms: the low bits
 * are derived from it, and the stored form adds the mode above them, which UnixModeOf takes out
 * again for RestoredPermissions. Queries by path mostly follow a final link; FileExists and
 * IsSymbolicLink look at the link itself. Failures come back as return values, and no state is
 * kept between calls.
 */
#include "platform/FileInfo.h"

#include "platform/TempFiles.h"
#include "platform/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The last component of a path, trailing slashes ignored.
std::string LastComponent(const std::string& path) {
    // For "/a/.b//" end is 4 and slash is 2, so the result is ".b". A path of slashes alone, or an
    // empty one, gives an empty name.
    const std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return {};
    const std::size_t slash = path.rfind('/', end);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(start, end + 1 - start);
}

bool IsHiddenName(const std::string& name) {
    return name.size() > 0 && name[0] == '.' && name != "." && name != "..";
}

} // namespace

std::int32_t FileAttributesOf(const struct stat& status, const std::string& name) {
    std::int32_t attributes = 0;
    if ((status.st_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
    if (IsHiddenName(LastComponent(name))) attributes |= kAttrHidden;
    if (S_ISDIR(status.st_mode)) attributes |= kAttrDirectory;
    if (S_ISREG(status.st_mode)) attributes |= kAttrArchive;
    return attributes;
}

std::int32_t StoredAttributesOf(const struct stat& status, const std::string& name) {
    const std::uint32_t mode = status.st_mode & 0xFFFFu;
    // A writable regular file of mode 0100644 (0x81A4) gives 0x81A40020, which is negative as a
    // signed value.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(FileAttributesOf(status, name)) |
                                     (mode << kAttrModeShift));
}

unsigned UnixModeOf(std::int32_t attributes) {
    // Shifting as unsigned keeps the sign bit from spreading: 0x81A40020 gives 0x81A4.
    return static_cast<std::uint32_t>(attributes) >> kAttrModeShift;
}

unsigned RestoredPermissions(unsigned mode, bool keepAll) {
    return RestoredPermissions(mode, keepAll, keepAll ? 0 : ProcessUmask());
}

unsigned RestoredPermissions(unsigned mode, bool keepAll, unsigned umask) {
    // Mode 04775 stays whole with keepAll; otherwise, with umask 022, it becomes 0755, and setuid,
    // setgid and sticky are dropped.
    if (keepAll) return mode & 07777u;
    return mode & 0777u & ~umask;
}

std::string ModeText(unsigned mode) {
    std::string text = "?---------";
    switch (mode & S_IFMT) {
    case S_IFREG:
        text[0] = '-';
        break;
    case S_IFDIR:
        text[0] = 'd';
        break;
    case S_IFLNK:
        text[0] = 'l';
        break;
    case S_IFIFO:
        text[0] = 'p';
        break;
    case S_IFSOCK:
        text[0] = 's';
        break;
    case S_IFCHR:
        text[0] = 'c';
        break;
    case S_IFBLK:
        text[0] = 'b';
        break;
    default:
        break;
    }
    static constexpr char kLetters[] = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i)
        if ((mode & (0400u >> i)) != 0) text[static_cast<std::size_t>(i) + 1] = kLetters[i];
    // setuid, setgid and sticky share the execute places, as ls shows them.
    const auto special = [&](unsigned bit, unsigned exec, std::size_t at, char set, char unset) {
        // Runs after the nine letters are set, since it overwrites an execute place. A regular
        // file of mode 04755 reads "-rwsr-xr-x"; 04644 reads "-rwSr--r--", the capital showing
        // that execute is missing.
        if ((mode & bit) != 0) text[at] = (mode & exec) != 0 ? set : unset;
    };
    special(S_ISUID, S_IXUSR, 3, 's', 'S');
    special(S_ISGID, S_IXGRP, 6, 's', 'S');
    special(S_ISVTX, S_IXOTH, 9, 't', 'T');
    return text;
}

std::int32_t GetFileAttributesOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    // The status is that of a link's target but the name is the path's own, so a link named ".x"
    // reports hidden whatever it leads to.
    return FileAttributesOf(st, path);
}

bool SetReadOnly(const std::string& path, bool readOnly) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // Setting and clearing is not a round trip: 0664 becomes 0444, then 0644.
    const mode_t mode =
        readOnly ? st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : st.st_mode | S_IWUSR;
    return ::chmod(path.c_str(), mode & 07777) == 0;
}

TDateTime GetFileDateTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return DateTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

bool SetFileDateTime(const std::string& path, TDateTime moment) {
    // Without this check an invalid date would be written as 1899-12-30, the value the conversion
    // reads it as.
    if (!IsValidDateTime(moment)) return false;
    const timespec times[2] = {{0, UTIME_OMIT}, TimespecFromDateTime(moment)};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool SetFileDateTimeOf(int fd, TDateTime moment) {
    if (!IsValidDateTime(moment)) return false;
    const timespec times[2] = {{0, UTIME_OMIT}, TimespecFromDateTime(moment)};
    return ::futimens(fd, times) == 0;
}

std::int64_t GetFileSize64(const std::string& path) {
    // Non-blocking, so that a named pipe is not waited on.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    // Type and size come from the opened descriptor, so both describe the same file even if the
    // name is replaced meanwhile.
    if (!fd || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

std::int32_t GetFileSizeOf(const std::string& path) {
    const std::int64_t size = GetFileSize64(path);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(size, 0, std::numeric_limits<std::int32_t>::max()));
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsSymbolicLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string GetTempDirectory() {
    const char* variable = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so the folder has a last character to test below.
    std::string folder = variable != nullptr && *variable != '\0' ? variable : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

void KeepAccess(const std::string& model, const std::string& path) {
    struct stat st {};
    // Without a model to copy from, path keeps the access it has.
    if (::stat(model.c_str(), &st) != 0) return;
    // The group first: changing it may clear the set-group bit the mode then restores.
    if (::chown(path.c_str(), static_cast<uid_t>(-1), st.st_gid) != 0) {
        // Not a group of the user: the file keeps the user's own.
    }
    ::chmod(path.c_str(), st.st_mode & 07777);
}
