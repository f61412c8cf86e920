#include "sfx/stub/StubCommand.h"

#include "platform/FileInfo.h"
#include "platform/NativePath.h"
#include "platform/TempFiles.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TPlaceholder {
    std::string_view Name;
    std::string Value;
};

// "<TD>": a new folder of the user alone, made when first needed and kept,
// since the files extracted into it are the user's; removed again at the end
// when nothing went into it. The shared temporary folder itself would let
// anyone put files where the archive's are expected.
class TTemporaryFolder {
public:
    ~TTemporaryFolder() {
        if (!path_.empty()) ::rmdir(path_.c_str());
    }
    std::string WithSlash() {
        if (!made_) {
            made_ = true;
            path_ = MakeKeptPrivateDir("zyk-sfx-");
        }
        // Without one the current folder is proposed, never a shared one.
        return path_.empty() ? std::string() : path_ + "/";
    }

private:
    bool made_ = false;
    std::string path_;
};

std::string TemporaryFolder() {
    static TTemporaryFolder folder;
    return folder.WithSlash();
}

std::vector<TPlaceholder> PlaceholderValues(std::string_view text,
                                            const std::optional<std::string>& extractFolder) {
    std::vector<TPlaceholder> values = {
        {"<TD>", text.find("<TD>") != std::string_view::npos ? TemporaryFolder() : std::string()},
        {"<WD>", "/usr/local"},
        {"<SD>", "/usr/local/lib"},
        {"<PF>", "/opt"}};
    if (extractFolder) values.push_back({"<AD>", *extractFolder});
    return values;
}

// "\" as a folder separator; no empty folders in between.
std::string FromWindowsPath(std::string_view path) {
    std::string result;
    for (char c : path) {
        if (c == '\\') c = '/';
        if (c == '/' && !result.empty() && result.back() == '/') continue;
        result += c;
    }
    return result;
}

std::string Unquoted(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> arguments;
    std::string current;
    bool inWord = false;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) arguments.push_back(current);
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord) arguments.push_back(current);
    return arguments;
}

std::string ResolveProgram(const std::string& program, const std::string& extractFolder) {
    if (program.empty() || program.front() == '/') return program;
    const std::string inFolder = extractFolder + "/" + program;
    const bool bareName = program.find('/') == std::string::npos;
    return bareName && !FileExists(inFolder) ? program : inFolder;
}

// Adds the execute right wherever the read right is.
void MakeExecutable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    const mode_t readable = info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
    ::chmod(path.c_str(), (info.st_mode & 07777) | (readable >> 2));
}

// The argument vector of execvp, pointing into command.
std::vector<char*> ArgumentVector(const TCommand& command) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(command.Program.c_str()));
    for (const std::string& argument : command.Arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// In the child, which may only make async-signal-safe calls: never returns.
// An errno that stops the program from starting goes back through the pipe.
[[noreturn]] void StartChild(char* const* argv, const std::string& folder, int report) {
    if (::chdir(folder.c_str()) == 0) ::execvp(argv[0], argv);
    const int error = errno;
    if (::write(report, &error, sizeof error) < 0) {
        // Nothing more can be told.
    }
    ::_exit(127);
}

int WaitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

std::string ExpandPlaceholders(std::string_view text,
                               const std::optional<std::string>& extractFolder) {
    const std::vector<TPlaceholder> values = PlaceholderValues(text, extractFolder);
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        const TPlaceholder* found = nullptr;
        for (const TPlaceholder& placeholder : values)
            if (text.substr(at, placeholder.Name.size()) == placeholder.Name) found = &placeholder;
        if (found != nullptr) {
            result += found->Value;
            at += found->Name.size();
        } else {
            result += text[at++];
        }
    }
    return result;
}

std::string AbsoluteFolder(std::string_view folder) {
    std::string path(folder);
    const char* home = std::getenv("HOME");
    if (home != nullptr && (path == "~" || path.rfind("~/", 0) == 0))
        path = std::string(home) + path.substr(1);
    if (path.empty()) path = ".";
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) absolute = path;
    return WithoutTrailingSlash(absolute.lexically_normal().string());
}

std::string ProposedFolder(std::string_view defaultPath) {
    return AbsoluteFolder(FromWindowsPath(ExpandPlaceholders(defaultPath, std::nullopt)));
}

std::string TCommand::Text() const {
    std::string text = Program;
    for (const std::string& argument : Arguments)
        text += argument.find(' ') == std::string::npos ? " " + argument : " \"" + argument + "\"";
    return text;
}

TCommand ParseCommand(std::string_view commandLine, const std::string& extractFolder) {
    const std::string expanded = ExpandPlaceholders(commandLine, extractFolder);
    const std::size_t bar = expanded.find('|');
    TCommand command;
    command.Program =
        ResolveProgram(FromWindowsPath(Unquoted(expanded.substr(0, bar))), extractFolder);
    if (bar != std::string::npos) command.Arguments = SplitArguments(expanded.substr(bar + 1));
    return command;
}

TCommandOutcome RunCommand(const TCommand& command, const std::string& extractFolder) {
    if (command.Program.rfind(extractFolder + "/", 0) == 0) MakeExecutable(command.Program);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {TCommandOutcome::TKind::NotStarted, errno};
    UniqueFd reading(ends[0]);
    UniqueFd writing(ends[1]);
    const std::vector<char*> argv = ArgumentVector(command);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return {TCommandOutcome::TKind::NotStarted, errno};
    if (child == 0) StartChild(argv.data(), extractFolder, writing.Get());
    writing.Reset();
    int error = 0;
    ssize_t got;
    while ((got = ::read(reading.Get(), &error, sizeof error)) < 0 && errno == EINTR) {
    }
    const int status = WaitFor(child);
    if (got == static_cast<ssize_t>(sizeof error))
        return {TCommandOutcome::TKind::NotStarted, error};
    if (WIFSIGNALED(status)) return {TCommandOutcome::TKind::Killed, WTERMSIG(status)};
    const int code = WEXITSTATUS(status);
    return {code == 0 ? TCommandOutcome::TKind::Done : TCommandOutcome::TKind::Failed, code};
}
