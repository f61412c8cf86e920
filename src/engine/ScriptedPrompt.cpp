/*
 * Plays the user from answers queued in advance and logs every question. Each method writes its
 * log line first and then takes the front answer of its own queue; an empty queue yields a default
 * instead of waiting. TPromptGuard installs such a prompt for a scope and puts the previous one
 * back.
 */
#include "engine/ScriptedPrompt.h"

namespace {

// With idNo as the only queued answer, the first call returns it and the second returns the
// fallback.
template <typename T>
T Next(std::deque<T>& answers, T fallback) {
    if (answers.empty()) return fallback;
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

bool Answer(std::deque<std::optional<std::string>>& answers, std::string& value) {
    std::optional<std::string> answer = Next(answers, std::optional<std::string>{});
    // An empty queue and a queued nullopt both mean cancelled and leave value untouched; a queued
    // empty string is a confirmed empty text.
    if (!answer) return false;
    value = std::move(*answer);
    return true;
}

int FirstButtonOf(TMsgButtons buttons) {
    // Goes by the style shown, not the set requested: mbYes alone is shown as OK and so gives
    // idOk.
    switch (ButtonStyleFor(buttons)) {
    case TButtonStyle::YesNo:
    case TButtonStyle::YesNoCancel:
        return idYes;
    case TButtonStyle::RetryCancel:
        return idRetry;
    case TButtonStyle::AbortRetryIgnore:
        return idAbort;
    case TButtonStyle::OK:
    case TButtonStyle::OKCancel:
        break;
    }
    return idOk;
}

const char* KindName(TMsgKind kind) {
    // Indexed by the enum's value, so the names must keep the order of TMsgKind and a new kind
    // needs its name here.
    static const char* const names[] = {"Warning", "Error", "Information", "Confirmation",
                                        "Custom"};
    return names[static_cast<int>(kind)];
}

} // namespace

int TScriptedPrompt::ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons) {
    Log.push_back(std::string("MessageBox ") + KindName(kind) + ": " + msg);
    return Next(MessageBoxAnswers, FirstButtonOf(buttons));
}

bool TScriptedPrompt::QueryString(const std::string& caption, const std::string& prompt,
                                  std::string& value) {
    Log.push_back("QueryString " + caption + ": " + prompt);
    return Answer(StringAnswers, value);
}

bool TScriptedPrompt::QueryPassword(const std::string& caption, const std::string& prompt,
                                    std::string& value) {
    // Logs the question only; the password answered does not appear.
    Log.push_back("QueryPassword " + caption + ": " + prompt);
    return Answer(PasswordAnswers, value);
}

int TScriptedPrompt::QueryOverwrite(const std::string& fileName1, const std::string& fileName2,
                                    std::int64_t, std::int64_t, TDateTime, TDateTime) {
    Log.push_back("QueryOverwrite: " + fileName1 + " <- " + fileName2);
    // Without a scripted answer the question is cancelled, so nothing is overwritten by default.
    return Next(OverwriteAnswers, idCancel);
}

int TScriptedPrompt::QueryContinue(const std::string& msg, const std::string& fileName,
                                   std::int64_t, TDateTime) {
    Log.push_back("QueryContinue: " + msg + " [" + fileName + "]");
    // Cancel is the "No" of this question: an unscripted error stops the operation.
    return Next(ContinueAnswers, idCancel);
}

bool TScriptedPrompt::SelectFolder(const std::string& title, std::string& folder) {
    Log.push_back("SelectFolder: " + title);
    return Answer(FolderAnswers, folder);
}

bool TScriptedPrompt::SelectFile(const std::string& title, std::string& fileName) {
    Log.push_back("SelectFile: " + title);
    return Answer(FileAnswers, fileName);
}

// The previous prompt is read in the initialiser, before the body replaces it. The new prompt is
// not owned and must outlive the guard.
TPromptGuard::TPromptGuard(TPrompt& prompt) : previous_(&CurrentPrompt()) {
    SetPrompt(&prompt);
}

TPromptGuard::~TPromptGuard() {
    // Nested guards have to end in reverse order, as scopes do, or an outer prompt would be
    // restored too early.
    SetPrompt(previous_);
}
