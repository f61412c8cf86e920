#pragma once

#include "cli/ZykTexts.h"
#include "engine/TerminalPrompt.h"

#include <functional>
#include <string>

// The questions of the engine for zyk: asked on the terminal when there is
// one. Without a terminal nobody can answer, so each question is answered as
// cancelled at once and the reason is kept for the one line zyk ends with.
class TCliPrompt : public TPrompt {
public:
    explicit TCliPrompt(const TZykTexts& texts);

    bool HasTerminal() const { return hasTerminal_; }
    // Called before anything is written on the terminal, so that a progress
    // line can make room.
    std::function<void()> BeforeAsking;
    // What could not be asked, as a line for the user; empty when nothing was.
    const std::string& Unanswered() const { return unanswered_; }
    // The error question was answered with anything but Yes or Yes to all.
    bool StoppedAfterError() const { return stoppedAfterError_; }

    int ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons) override;
    bool QueryString(const std::string& caption, const std::string& prompt,
                     std::string& value) override;
    bool QueryPassword(const std::string& caption, const std::string& prompt,
                       std::string& value) override;
    bool QueryKey(const std::string& caption, const std::string& prompt, TSecureText& key) override;
    int QueryOverwrite(const std::string& fileName1, const std::string& fileName2,
                       std::int64_t size1, std::int64_t size2, TDateTime date1,
                       TDateTime date2) override;
    int QueryContinue(const std::string& msg, const std::string& fileName, std::int64_t size,
                      TDateTime date) override;
    bool SelectFolder(const std::string& title, std::string& folder) override;
    bool SelectFile(const std::string& title, std::string& fileName) override;

private:
    void NoTerminalFor(const std::string& what);
    // The terminal prompt, after BeforeAsking.
    TTerminalPrompt& Terminal();

    const TZykTexts& texts_;
    bool hasTerminal_;
    TTerminalPrompt terminal_;
    std::string unanswered_;
    bool stoppedAfterError_ = false;
};
