#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// Running the real zyk binary in the tests.

// A private folder under the temporary directory, removed with its content.
class TScratchFolder {
public:
    TScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zyk-test-XXXXXX");
        path_ = ::mkdtemp(pattern.data());
    }
    ~TScratchFolder() {
        std::error_code ignored;
        for (const auto& item : std::filesystem::recursive_directory_iterator(path_, ignored))
            std::filesystem::permissions(item.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

    // Writes a file (and its folders) and returns its path.
    std::string Write(const std::string& name, const std::string& content) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ZykResult {
    int code = -1;
    std::string out;
    std::string err;
};

namespace zyk_test {

inline std::vector<char*> Argv(std::vector<std::string>& args) {
    args.insert(args.begin(), ZYK_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

inline int ExitCodeOf(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Appends what fd delivers; false at its end.
inline bool ReadSome(int fd, std::string& into) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) into.append(buffer, static_cast<std::size_t>(n));
    return n > 0 || (n < 0 && errno == EINTR);
}

} // namespace zyk_test

// Runs zyk in `folder` the way a script or a cron job does: standard input
// from /dev/null (or the file named), output captured, and in a session of
// its own, which has no controlling terminal, so /dev/tty cannot be opened
// and nobody can be asked.
inline ZykResult RunZyk(std::vector<std::string> args, const std::string& folder,
                        const std::string& input = "/dev/null") {
    ::setenv("LC_ALL", "C.UTF-8", 1); // engine texts in English
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return {};
    std::vector<char*> argv = zyk_test::Argv(args);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        const int in = ::open(input.c_str(), O_RDONLY);
        ::dup2(in, 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        if (::chdir(folder.c_str()) == 0) ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    ZykResult result;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    while (open > 0 && ::poll(fds, 2, -1) >= 0)
        for (int i = 0; i < 2; ++i)
            if (fds[i].fd >= 0 && fds[i].revents != 0 &&
                !zyk_test::ReadSome(fds[i].fd, i == 0 ? result.out : result.err)) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
    result.code = zyk_test::ExitCodeOf(pid);
    return result;
}

// Runs zyk on a pseudo-terminal of its own, as a person at a terminal would:
// with TERM as given (an xterm by default), and standard output on the
// terminal too unless it is redirected to the file named.
// The waits are bounded only so that a broken build fails instead of hanging.
class TTerminalRun {
public:
    TTerminalRun(std::vector<std::string> args, const std::string& folder,
                 const char* term = "xterm", const std::string& output = "") {
        ::setenv("LC_ALL", "C.UTF-8", 1);
        std::vector<char*> argv = zyk_test::Argv(args);
        winsize size{};
        size.ws_col = 120;
        size.ws_row = 40;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            if (term != nullptr)
                ::setenv("TERM", term, 1);
            else
                ::unsetenv("TERM");
            if (::chdir(folder.c_str()) != 0) ::_exit(127);
            if (!output.empty()) {
                const int file = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                ::dup2(file, 1);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~TTerminalRun() {
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            zyk_test::ExitCodeOf(pid_);
        }
        if (master_ >= 0) ::close(master_);
    }
    TTerminalRun(const TTerminalRun&) = delete;
    TTerminalRun& operator=(const TTerminalRun&) = delete;

    // Reads until the output holds text; false when the program ended first.
    bool WaitFor(std::string_view text) {
        while (output_.find(text) == std::string::npos)
            if (!ReadMore()) return false;
        return true;
    }

    // Waits until the program has turned echo off, so that what is typed now
    // is neither echoed nor flushed away.
    bool WaitForEchoOff() {
        for (int i = 0; i < 3000; ++i) {
            termios t{};
            if (::tcgetattr(master_, &t) == 0 && (t.c_lflag & ECHO) == 0) return true;
            ::usleep(10000);
        }
        return false;
    }

    void Type(const std::string& text) {
        if (::write(master_, text.data(), text.size()) < 0) return;
    }

    // Reads to the end and returns the exit code.
    int Finish() {
        while (ReadMore()) {
        }
        finished_ = true;
        return zyk_test::ExitCodeOf(pid_);
    }

    const std::string& Output() const { return output_; }

private:
    bool ReadMore() {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, 30000) <= 0) return false;
        // At the program's end the master reads EIO.
        return zyk_test::ReadSome(master_, output_);
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool finished_ = false;
    std::string output_;
};
