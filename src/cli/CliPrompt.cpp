/*
 * Answers the engine's questions on the terminal, or as cancelled when there is none. Whether
 * there is one is found out once, in the constructor. Each question then either goes through
 * Terminal(), which first runs BeforeAsking, or leaves a reason with NoTerminalFor and returns the
 * cancelling answer.
 */
#include "cli/CliPrompt.h"

#include "engine/TextFormat.h"
#include "platform/UniqueFd.h"

#include <fcntl.h>

namespace {

// Opening /dev/tty fails for a process without a controlling terminal, but works when standard
// input or output is redirected. The descriptor is closed again on return.
bool TerminalCanOpen() {
    const UniqueFd tty(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    return tty.IsValid();
}

} // namespace

TCliPrompt::TCliPrompt(const TZykTexts& texts) : texts_(texts), hasTerminal_(TerminalCanOpen()) {}

TTerminalPrompt& TCliPrompt::Terminal() {
    if (BeforeAsking) BeforeAsking();
    return terminal_;
}

void TCliPrompt::NoTerminalFor(const std::string& what) {
    // Only the first reason is kept; later questions do not replace it.
    if (unanswered_.empty()) unanswered_ = what;
}

int TCliPrompt::ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons) {
    // Without a terminal the message still goes to standard error.
    const int answer = Terminal().ShowMessageBox(msg, kind, buttons);
    // A box with nothing but OK asks nothing, so it leaves no reason behind.
    if (!hasTerminal_ && ButtonStyleFor(buttons) != TButtonStyle::OK)
        NoTerminalFor(Format(texts_.QuestionNoTerminal, {msg}));
    return answer;
}

bool TCliPrompt::QueryString(const std::string& caption, const std::string& prompt,
                             std::string& value) {
    if (hasTerminal_) return Terminal().QueryString(caption, prompt, value);
    NoTerminalFor(Format(texts_.QuestionNoTerminal, {prompt}));
    return false;
}

bool TCliPrompt::QueryPassword(const std::string& caption, const std::string& prompt,
                               std::string& value) {
    if (hasTerminal_) return Terminal().QueryPassword(caption, prompt, value);
    NoTerminalFor(std::string(texts_.KeyNoTerminal));
    return false;
}

bool TCliPrompt::QueryKey(const std::string& caption, const std::string& prompt, TSecureText& key) {
    if (hasTerminal_) return Terminal().QueryKey(caption, prompt, key);
    NoTerminalFor(std::string(texts_.KeyNoTerminal));
    return false;
}

int TCliPrompt::QueryOverwrite(const std::string& fileName1, const std::string& fileName2,
                               std::int64_t size1, std::int64_t size2, TDateTime date1,
                               TDateTime date2) {
    if (hasTerminal_)
        return Terminal().QueryOverwrite(fileName1, fileName2, size1, size2, date1, date2);
    NoTerminalFor(Format(texts_.OverwriteNoTerminal, {fileName1}));
    return idCancel;
}

int TCliPrompt::QueryContinue(const std::string& msg, const std::string& fileName,
                              std::int64_t size, TDateTime date) {
    // Starts as cancelled, so the case without a terminal also counts as stopped below.
    int answer = idCancel;
    if (hasTerminal_)
        answer = Terminal().QueryContinue(msg, fileName, size, date);
    else
        NoTerminalFor(std::string(texts_.ErrorNoTerminal));
    // Set anew by each error question, so the last answer decides. A plain No counts as stopping
    // too.
    stoppedAfterError_ = answer != idYes && answer != idYesToAll;
    return answer;
}

bool TCliPrompt::SelectFolder(const std::string& title, std::string& folder) {
    if (hasTerminal_) return Terminal().SelectFolder(title, folder);
    NoTerminalFor(Format(texts_.FolderNoTerminal, {title}));
    return false;
}

bool TCliPrompt::SelectFile(const std::string& title, std::string& fileName) {
    if (hasTerminal_) return Terminal().SelectFile(title, fileName);
    NoTerminalFor(Format(texts_.FileNoTerminal, {title}));
    return false;
}
