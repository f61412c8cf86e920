#pragma once

#include "engine/Prompt.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Answers every question from prepared queues and records what was asked, so
// that tests can drive and observe the engine's questions. An empty queue
// answers as cancelled (a message box with its first button).
class TScriptedPrompt : public TPrompt {
public:
    std::deque<int> MessageBoxAnswers;
    std::deque<std::optional<std::string>> StringAnswers;   // nullopt: cancelled
    std::deque<std::optional<std::string>> PasswordAnswers; // nullopt: cancelled
    std::deque<int> OverwriteAnswers;
    std::deque<int> ContinueAnswers;
    std::deque<std::optional<std::string>> FolderAnswers;
    std::deque<std::optional<std::string>> FileAnswers;

    // One line per question: "MessageBox <kind>: <msg>", "QueryPassword: <prompt>", ...
    std::vector<std::string> Log;

    int ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons) override;
    bool QueryString(const std::string& caption, const std::string& prompt,
                     std::string& value) override;
    bool QueryPassword(const std::string& caption, const std::string& prompt,
                       std::string& value) override;
    int QueryOverwrite(const std::string& fileName1, const std::string& fileName2,
                       std::int64_t size1, std::int64_t size2, TDateTime date1,
                       TDateTime date2) override;
    int QueryContinue(const std::string& msg, const std::string& fileName, std::int64_t size,
                      TDateTime date) override;
    bool SelectFolder(const std::string& title, std::string& folder) override;
    bool SelectFile(const std::string& title, std::string& fileName) override;
};

// Installs a prompt for the lifetime of the guard and restores the previous one.
class TPromptGuard {
public:
    explicit TPromptGuard(TPrompt& prompt);
    ~TPromptGuard();
    TPromptGuard(const TPromptGuard&) = delete;
    TPromptGuard& operator=(const TPromptGuard&) = delete;

private:
    TPrompt* previous_;
};
