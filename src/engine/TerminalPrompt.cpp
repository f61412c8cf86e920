/*
 * Asks the user questions on the controlling terminal, opened apart from standard input and output
 * so that redirecting those leaves the dialogue working. Messages fall back to stderr without a
 * terminal, while questions then return their cancelling answer. Choices and plain text go through
 * ReadLine on the stream; keys go through ReadHidden, which reads the descriptor directly while
 * THiddenInput keeps echo off. The settings to restore are shared with a signal handler through
 * file-level variables, so one hidden input may exist at a time. ReadLine and ReadHidden use tty_
 * unchecked: their callers test HasTerminal first.
 */
#include "engine/TerminalPrompt.h"

#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "platform/Interrupt.h"
#include "platform/SecureMemory.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <termios.h>
#include <unistd.h>

namespace {

// "&Yes" -> "Yes", "是(&Y)" -> "是(Y)"
std::string WithoutAccelerator(const std::string& caption) {
    std::string text;
    for (char c : caption)
        if (c != '&') text += c;
    return text;
}

// Falls back to the caption's first character when there is no "&" or nothing follows it. Only one
// byte is taken, so an accelerator has to be a single-byte character to be matched.
char AcceleratorOf(const std::string& caption) {
    const std::size_t amp = caption.find('&');
    if (amp != std::string::npos && amp + 1 < caption.size())
        return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])));
    return caption.empty() ? '\0' : static_cast<char>(std::tolower(caption[0]));
}

std::string SizeAndDate(std::int64_t size, TDateTime date) {
    return Format(DialogTexts().SizeAndDate, {static_cast<double>(size), FormatIsoDateTime(date)});
}

} // namespace

// The "e" closes the descriptor on exec, so programs started from here do not inherit the terminal
// stream.
TTerminalPrompt::TTerminalPrompt() : tty_(std::fopen("/dev/tty", "r+e")) {}

namespace {

// The terminal settings to give back when a signal comes while echo is off.
int gHiddenFd = -1;
// At file level because a signal handler receives nothing but the signal number.
termios gSaved{};
constexpr int kRestoredSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
// Filled and read by the same index as kRestoredSignals.
struct sigaction gPrevious[std::size(kRestoredSignals)];

// The signal is blocked while its handler runs, so the raised one arrives only on return, and then
// meets the disposition just put back.
void RestoreAndRaise(int signal) {
    if (gHiddenFd >= 0) tcsetattr(gHiddenFd, TCSANOW, &gSaved);
    for (std::size_t i = 0; i < std::size(kRestoredSignals); ++i)
        if (kRestoredSignals[i] == signal) sigaction(signal, &gPrevious[i], nullptr);
    // The program's own handler (Ctrl+C asks to stop) or the default action.
    raise(signal);
}

// Echo off for its lifetime; on, again, also when a signal ends the program.
class THiddenInput {
public:
    // The order matters: settings are saved and handlers installed before echo goes off, so a
    // signal in between finds everything it needs to restore. If fd is no terminal, gHiddenFd
    // stays -1 and the destructor does nothing.
    explicit THiddenInput(int fd) {
        if (tcgetattr(fd, &gSaved) != 0) return;
        gHiddenFd = fd;
        struct sigaction action {};
        // The flags stay zero, without SA_RESTART, so a signal makes the blocked read return EINTR
        // and ReadHidden can look for an interrupt.
        action.sa_handler = RestoreAndRaise;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kRestoredSignals); ++i)
            sigaction(kRestoredSignals[i], &action, &gPrevious[i]);
        termios quiet = gSaved;
        // Only echo is cleared: line editing goes on, and read still delivers the input once Enter
        // is pressed.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH drops what was typed ahead, so it does not become part of the key.
        tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    // Echo returns before the handlers are taken away, so no signal can end the program in between
    // with echo still off.
    ~THiddenInput() {
        if (gHiddenFd < 0) return;
        tcsetattr(gHiddenFd, TCSAFLUSH, &gSaved);
        for (std::size_t i = 0; i < std::size(kRestoredSignals); ++i)
            sigaction(kRestoredSignals[i], &gPrevious[i], nullptr);
        gHiddenFd = -1;
    }
    THiddenInput(const THiddenInput&) = delete;
    THiddenInput& operator=(const THiddenInput&) = delete;
};

} // namespace

// False only when input ends before any character; an empty line is true with line empty, and a
// last line without its newline still counts.
bool TTerminalPrompt::ReadLine(std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(tty_.get())) != EOF && c != '\n')
        line += static_cast<char>(c);
    return c != EOF || !line.empty();
}

// Returns true for an empty key confirmed with Enter; false when input ends with nothing typed or
// an interrupt cancels it.
bool TTerminalPrompt::ReadHidden(TSecureText& key) {
    key.Clear();
    // Reading past the stdio stream keeps the key out of that stream's buffer.
    const int fd = fileno(tty_.get());
    bool ended = false;
    {
        const THiddenInput hidden(fd);
        for (;;) {
            char c = 0;
            const ssize_t n = ::read(fd, &c, 1);
            // Ctrl+C cancels the question; other signals that return do not.
            if (n < 0 && errno == EINTR && !InterruptRequested()) continue;
            if (n <= 0) break;
            if (c == '\n') {
                ended = true;
                break;
            }
            key.Append(c);
            c = 0;
        }
    }
    // The user's Enter was not echoed, so the line break is written here.
    std::fputc('\n', tty_.get());
    std::fflush(tty_.get());
    // A partly typed key is dropped on interrupt, which also makes the result false.
    if (!ended && InterruptRequested()) key.Clear();
    return ended || !key.Empty();
}

// Repeats the menu until the first letter of an answer matches, ignoring case: "&Abort" and
// "&Retry" show as "Abort [a] / Retry [r] ? ", and "Retry" or "r" picks the second. End of input
// counts as cancelled.
int TTerminalPrompt::Choose(std::initializer_list<Choice> choices, int cancelled) {
    if (!HasTerminal()) return cancelled;
    std::string menu;
    for (const Choice& choice : choices)
        menu += (menu.empty() ? "" : " / ") + WithoutAccelerator(*choice.caption) + " [" +
                AcceleratorOf(*choice.caption) + "]";
    for (;;) {
        std::fprintf(tty_.get(), "%s ? ", menu.c_str());
        // Besides showing the prompt, the flush is required by C between writing to a stream and
        // reading from it.
        std::fflush(tty_.get());
        std::string answer;
        if (!ReadLine(answer)) return cancelled;
        const char key =
            answer.empty() ? '\0'
                           : static_cast<char>(std::tolower(static_cast<unsigned char>(answer[0])));
        for (const Choice& choice : choices)
            if (key == AcceleratorOf(*choice.caption)) return choice.result;
    }
}

int TTerminalPrompt::ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons) {
    const TDialogTexts& t = DialogTexts();
    std::FILE* out = HasTerminal() ? tty_.get() : stderr;
    std::fprintf(out, "%s: %s\n", t.CaptionFor(kind).c_str(), DisplayLines(msg).c_str());
    std::fflush(out);
    // Choice holds a pointer to its caption, so these need to be named strings.
    static const std::string retry = "&Retry", abort = "&Abort", ignore = "&Ignore";
    switch (ButtonStyleFor(buttons)) {
    case TButtonStyle::OK:
        return idOk;
    case TButtonStyle::OKCancel:
        return Choose({{&t.Ok, idOk}, {&t.Cancel, idCancel}}, idCancel);
    // With no Cancel button, a missing answer counts as No.
    case TButtonStyle::YesNo:
        return Choose({{&t.Yes, idYes}, {&t.No, idNo}}, idNo);
    case TButtonStyle::YesNoCancel:
        return Choose({{&t.Yes, idYes}, {&t.No, idNo}, {&t.Cancel, idCancel}}, idCancel);
    case TButtonStyle::RetryCancel:
        return Choose({{&retry, idRetry}, {&t.Cancel, idCancel}}, idCancel);
    case TButtonStyle::AbortRetryIgnore:
        return Choose({{&abort, idAbort}, {&retry, idRetry}, {&ignore, idIgnore}}, idAbort);
    }
    return idOk;
}

// Enter alone keeps value, which is shown in brackets as the default; value is also untouched when
// false is returned.
bool TTerminalPrompt::QueryString(const std::string& caption, const std::string& prompt,
                                  std::string& value) {
    if (!HasTerminal()) return false;
    std::fprintf(tty_.get(), "%s\n%s%s%s%s ", DisplayLines(caption).c_str(),
                 DisplayLines(prompt).c_str(), value.empty() ? "" : " [",
                 DisplayLines(value).c_str(), value.empty() ? "" : "]");
    std::fflush(tty_.get());
    std::string typed;
    if (!ReadLine(typed)) return false;
    if (!typed.empty()) value = typed;
    return true;
}

bool TTerminalPrompt::QueryPassword(const std::string& caption, const std::string& prompt,
                                    std::string& value) {
    TSecureText typed;
    if (!QueryKey(caption, prompt, typed)) return false;
    // Wiped first, since assigning a shorter password could leave the tail of the old one in
    // memory.
    SecureWipe(value);
    value.assign(typed.View());
    return true;
}

bool TTerminalPrompt::QueryKey(const std::string& caption, const std::string& prompt,
                               TSecureText& key) {
    if (!HasTerminal()) return false;
    std::fprintf(tty_.get(), "%s\n%s ", DisplayLines(caption).c_str(),
                 DisplayLines(prompt).c_str());
    std::fflush(tty_.get());
    return ReadHidden(key);
}

int TTerminalPrompt::QueryOverwrite(const std::string& fileName1, const std::string& fileName2,
                                    std::int64_t size1, std::int64_t size2, TDateTime date1,
                                    TDateTime date2) {
    const TDialogTexts& t = DialogTexts();
    if (HasTerminal())
        std::fprintf(tty_.get(), "%s\n%s %s\n   %s\n%s %s\n   %s\n", t.ConfirmFileOverwrite.c_str(),
                     t.ReplaceFile.c_str(), DisplayLines(fileName1).c_str(),
                     SizeAndDate(size1, date1).c_str(), t.WithFile.c_str(),
                     DisplayLines(fileName2).c_str(), SizeAndDate(size2, date2).c_str());
    // "No" gives idNoToThis, not the idNo of the message boxes.
    return Choose(
        {{&t.Yes, idYes}, {&t.No, idNoToThis}, {&t.YesToAll, idYesToAll}, {&t.Cancel, idCancel}},
        idCancel);
}

int TTerminalPrompt::QueryContinue(const std::string& msg, const std::string& fileName,
                                   std::int64_t size, TDateTime date) {
    const TDialogTexts& t = DialogTexts();
    std::FILE* out = HasTerminal() ? tty_.get() : stderr;
    std::fprintf(out, "%s : %s\n%s : %s\n   %s\n", t.Error.c_str(), DisplayLines(msg).c_str(),
                 t.AFile.c_str(), DisplayLines(fileName).c_str(), SizeAndDate(size, date).c_str());
    if (HasTerminal()) std::fprintf(out, "%s\n", t.CanContinue.c_str());
    std::fflush(out);
    // "No" means stop here and gives idCancel, the same as no terminal or no answer.
    return Choose({{&t.Yes, idYes}, {&t.YesToAll, idYesToAll}, {&t.No, idCancel}}, idCancel);
}

bool TTerminalPrompt::SelectFolder(const std::string& title, std::string& folder) {
    return QueryString(title, "", folder);
}

bool TTerminalPrompt::SelectFile(const std::string& title, std::string& fileName) {
    return QueryString(title, "", fileName);
}
