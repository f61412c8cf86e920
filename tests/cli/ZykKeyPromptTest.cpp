// The key typed at zyk's prompt, on a real terminal (a pseudo-terminal): it is
// read without echo, and whatever ends zyk meanwhile gives the echo back.
#include "ZykFixture.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace zyk_test;

// zyk on a terminal of its own. Unlike TTerminalRun the test keeps the
// terminal side open too, so that its settings can be read after zyk ended.
class TPromptTerminal {
public:
    // The child calls setsid first because a process can take a controlling terminal only as a
    // session leader without one; TIOCSCTTY then makes slave_ that terminal, and the three dup2
    // calls put standard input, output and errors on it. args[0] must be a path to the program, as
    // execv does not search PATH.
    explicit TPromptTerminal(const std::vector<std::string>& args) {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            dup2(slave_, 0);
            dup2(slave_, 1);
            dup2(slave_, 2);
            // These pointers borrow the strings in args, which stay in place until execv replaces
            // the process. execv needs the closing null pointer to find the end.
            std::vector<char*> argv;
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only if execv failed. _exit ends the forked copy without running the test
            // program's exit handlers or flushing its stdio buffers a second time.
            _exit(127);
        }
    }
    ~TPromptTerminal() {
        // A failed ASSERT leaves the test before Wait, so a zyk still at its prompt is killed and
        // reaped here. After Wait the pid may belong to another process and must not be signalled.
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
        close(slave_);
    }

    // Waits (at most 10 s) until the terminal shows text.
    bool WaitFor(const std::string& text) {
        // Each poll lasts at most 100 ms, so the deadline is checked even when zyk stays silent.
        // Output collects in shown_, so a text that arrives in two reads is still found.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (shown_.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) shown_.append(buffer, static_cast<std::size_t>(n));
        }
        return shown_.find(text) != std::string::npos;
    }
    // The prompt is shown before echo goes off.
    bool WaitForEchoOff() const {
        // 1000 rounds of 10 ms give zyk about 10 s.
        for (int i = 0; i < 1000 && Echoes(); ++i)
            usleep(10000);
        return !Echoes();
    }
    bool Echoes() const {
        // The settings belong to the terminal and not to the process that changed them; slave_ is
        // still open here, so they can be read after zyk has gone.
        termios t{};
        tcgetattr(slave_, &t);
        return (t.c_lflag & ECHO) != 0;
    }
    void Signal(int signal) const { kill(pid_, signal); }
    void Type(const std::string& text) const {
        if (write(master_, text.data(), text.size()) < 0) ADD_FAILURE() << "cannot type";
    }
    // Returns the raw wait status, so that callers can tell an exit from a death by signal. Call
    // it once: the child is reaped here.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return status;
    }
    const std::string& Shown() const { return shown_; }

private:
    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool waited_ = false;
    std::string shown_;
};

class ZykKeyPrompt : public ZykFolderTest {
protected:
    void SetUp() override {
        dir_.Write("src/a.txt", "alpha\n");
        dir_.Write("key", "prompt-key-123\n");
        ASSERT_EQ(Zyk({"add", "k.zyk", "src", "--format", "2", "--encrypt-files", "--key-file",
                       "key", "--kdf-memory", "8M", "--kdf-time", "1"})
                      .code,
                  0);
    }
};

} // namespace

TEST_F(ZykKeyPrompt, TheKeyIsReadWithoutEchoAndASignalGivesTheEchoBack) {
    {
        TPromptTerminal run({ZYK_BINARY, "test", dir_ / "k.zyk"});
        ASSERT_TRUE(run.WaitFor("key:")) << run.Shown();
        ASSERT_TRUE(run.WaitForEchoOff());
        run.Type("prompt-key-123\n");
        ASSERT_TRUE(run.WaitFor("No errors")) << run.Shown();
        // The search comes after "No errors" was shown, so an echo of the typed key would already
        // be in Shown().
        EXPECT_EQ(run.Shown().find("prompt-key-123"), std::string::npos) << run.Shown();
        EXPECT_EQ(WEXITSTATUS(run.Wait()), 0);
    }
    // Each signal gets a fresh zyk and terminal, so echo restored in one round cannot hide a
    // failure in the next.
    for (const int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signal);
        TPromptTerminal run({ZYK_BINARY, "test", dir_ / "k.zyk"});
        ASSERT_TRUE(run.WaitFor("key:")) << run.Shown();
        ASSERT_TRUE(run.WaitForEchoOff());
        run.Signal(signal);
        const int status = run.Wait();
        // zyk must die of the signal itself; an exit with a code such as 128 + 15 for SIGTERM
        // would not pass.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        EXPECT_TRUE(run.Echoes());
    }
    // Ctrl+C cancels at once, as an interrupt.
    TPromptTerminal run({ZYK_BINARY, "test", dir_ / "k.zyk"});
    ASSERT_TRUE(run.WaitFor("key:")) << run.Shown();
    ASSERT_TRUE(run.WaitForEchoOff());
    run.Signal(SIGINT);
    // 130 is 128 + 2, the number of SIGINT. Unlike the signals above, this one must end in a
    // normal exit: a death by SIGINT would leave 0 in WEXITSTATUS.
    EXPECT_EQ(WEXITSTATUS(run.Wait()), 130);
    EXPECT_TRUE(run.Echoes());
}
