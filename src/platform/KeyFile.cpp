#include "platform/KeyFile.h"

#include "platform/FileInfo.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads the first line of fd into key; false when fd cannot be read. A pipe
// is read a byte at a time, so that nothing after the line is taken from it.
bool ReadFirstLine(int fd, bool wholeFile, TSecureText& key) {
    char chunk[256];
    const std::size_t want = wholeFile ? sizeof chunk : 1;
    bool ended = false;
    while (!ended) {
        const ssize_t n = ::read(fd, chunk, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SecureZero(chunk, sizeof chunk);
            return false;
        }
        if (n == 0) break;
        for (ssize_t i = 0; i < n && !ended; ++i) {
            if (chunk[i] == '\n')
                ended = true;
            else
                key.Append(chunk[i]);
        }
    }
    SecureZero(chunk, sizeof chunk);
    if (!key.Empty() && key.View().back() == '\r') key.PopBack();
    return true;
}

} // namespace

TKeyFileResult ReadKeyFile(const std::string& path, TSecureText& key) {
    key.Clear();
    const bool standardInput = path == "-";
    const UniqueFd fd(standardInput ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    bool read = false;
    if (standardInput)
        read = ReadFirstLine(STDIN_FILENO, false, key);
    else if (fd.IsValid() && !IsDirectory(path))
        read = ReadFirstLine(fd.Get(), true, key);
    if (!read) {
        key.Clear();
        return TKeyFileResult::Unreadable;
    }
    return key.Empty() ? TKeyFileResult::Empty : TKeyFileResult::Read;
}
