#include "platform/SealedTempFile.h"

#include "platform/Exceptions.h"
#include "platform/FileInfo.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// what: "create" or "use".
[[noreturn]] void Cannot(const std::string& what, const std::string& where, int error) {
    EFOpenError failure("Cannot " + what + " a temporary file in \"" + where +
                        "\": " + std::strerror(error));
    errno = error;
    throw failure;
}

} // namespace

TSealedTempFile::TSealedTempFile() : cipher_(std::make_shared<TOffsetCipher>()) {
    const std::string folder = GetTempDirectory();
    // O_EXCL: the file can never be given a name later.
    fd_ = UniqueFd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600));
    place_ = folder;
    // A file system (or kernel) without unnamed files: one in memory, which
    // swap may take, enciphered as well.
    if (!fd_ && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        fd_ = UniqueFd(::memfd_create("velmora-temporary", MFD_CLOEXEC));
        place_ = "memory";
    }
    if (!fd_) Cannot("create", folder, errno);
    path_ = "/proc/self/fd/" + std::to_string(fd_.Get());
    // Its status and date are asked by that name.
    struct stat byName {};
    struct stat byHandle {};
    if (::stat(path_.c_str(), &byName) != 0 || ::fstat(fd_.Get(), &byHandle) != 0 ||
        byName.st_ino != byHandle.st_ino || byName.st_dev != byHandle.st_dev)
        throw EFOpenError("Cannot use a temporary file: \"" + path_ +
                          "\" does not name it (is /proc mounted?)");
}

std::unique_ptr<TFileStream> TSealedTempFile::Open() const {
    UniqueFd fd(::fcntl(fd_.Get(), F_DUPFD_CLOEXEC, 0));
    if (!fd) Cannot("use", place_, errno);
    return std::make_unique<TFileStream>(std::move(fd), place_, cipher_);
}

void TSealedTempFile::Replace(TSealedTempFile&& other) {
    // One call: the number never names another file meanwhile.
    if (::dup3(other.fd_.Get(), fd_.Get(), O_CLOEXEC) < 0) Cannot("use", place_, errno);
    cipher_ = std::move(other.cipher_);
    place_ = std::move(other.place_);
    other.fd_.Reset();
}
