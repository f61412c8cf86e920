/*
 * Pushes the whole buffer to file descriptor 1, however many partial writes that takes, and counts
 * the bytes so that the position can be reported and checked.
 */
#include "cli/StandardOutput.h"

#include "platform/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

std::size_t TStandardOutput::Write(const void* buffer, std::size_t count) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 sets no errno, so EIO stands in as the reason.
        if (n <= 0)
            throw EWriteError(std::string("standard output: ") +
                              std::strerror(n < 0 ? errno : EIO));
        done += static_cast<std::size_t>(n);
    }
    written_ += static_cast<std::int64_t>(done);
    return done;
}

void TStandardOutput::Seek(std::int64_t position) {
    if (position != written_) throw EWriteError("standard output: cannot seek");
}
