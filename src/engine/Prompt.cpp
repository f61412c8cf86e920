/*
 * Passes the engine's questions to the installed prompt, or to the terminal one when none is
 * installed. Text queries go through QueryText, which shields the caller's value and limits the
 * length, while keys take a separate path that wipes the typed text. The captions and the
 * installed prompt are shared by the whole process.
 */
#include "engine/Prompt.h"

#include "engine/TerminalPrompt.h"
#include "platform/SecureMemory.h"

// Larger sets are tested first, since a smaller one would match them too: Yes, No and Cancel would
// end as YesNo if that test came earlier. A set that fits no style, such as mbYes alone, becomes
// OK.
TButtonStyle ButtonStyleFor(TMsgButtons b) {
    using enum TMsgButton;
    if (b.Contains(mbAbort) && b.Contains(mbRetry) && b.Contains(mbIgnore))
        return TButtonStyle::AbortRetryIgnore;
    if (b.Contains(mbYes) && b.Contains(mbNo) && b.Contains(mbCancel))
        return TButtonStyle::YesNoCancel;
    if (b.Contains(mbYes) && b.Contains(mbNo)) return TButtonStyle::YesNo;
    if (b.Contains(mbRetry) && b.Contains(mbCancel)) return TButtonStyle::RetryCancel;
    if (b.Contains(mbOK) && b.Contains(mbCancel)) return TButtonStyle::OKCancel;
    return TButtonStyle::OK;
}

const std::string& TDialogTexts::CaptionFor(TMsgKind kind) const {
    switch (kind) {
    case TMsgKind::mkWarning:
        return Warning;
    case TMsgKind::mkError:
        return Error;
    case TMsgKind::mkConfirmation:
        return Confirmation;
    case TMsgKind::mkInformation:
    case TMsgKind::mkCustom:
        break;
    }
    return Information;
}

TDialogTexts& DialogTexts() {
    static TDialogTexts texts;
    return texts;
}

namespace {
TPrompt* gPrompt = nullptr;
}

TPrompt& CurrentPrompt() {
    static TTerminalPrompt terminal;
    // SetPrompt(nullptr) therefore brings the terminal prompt back.
    return gPrompt != nullptr ? *gPrompt : terminal;
}

void SetPrompt(TPrompt* prompt) {
    gPrompt = prompt;
}

int ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons) {
    return CurrentPrompt().ShowMessageBox(msg, kind, buttons);
}

namespace {

// The prompt works on a copy that starts as the current value, so a cancelled query leaves the
// caller's text alone. Of 600 bytes typed, the first 511 are kept.
template <typename Ask>
bool QueryText(Ask ask, std::string& value) {
    std::string typed = value;
    if (!ask(typed)) return false;
    if (typed.size() > kMaxQueryLength) typed.resize(kMaxQueryLength);
    value = std::move(typed);
    return true;
}

} // namespace

bool QueryString(const std::string& caption, const std::string& prompt, std::string& value) {
    return QueryText(
        [&](std::string& v) { return CurrentPrompt().QueryString(caption, prompt, v); }, value);
}

bool QueryPassword(const std::string& caption, const std::string& prompt, std::string& value) {
    return QueryText(
        [&](std::string& v) { return CurrentPrompt().QueryPassword(caption, prompt, v); }, value);
}

bool QueryKey(const std::string& caption, const std::string& prompt, TSecureText& key) {
    return CurrentPrompt().QueryKey(caption, prompt, key);
}

// This calls the prompt's own QueryPassword, not the free function, so the key is not cut to
// kMaxQueryLength. The wipe comes after Assign has read the text, and also runs when the query was
// cancelled.
bool TPrompt::QueryKey(const std::string& caption, const std::string& prompt, TSecureText& key) {
    std::string typed;
    typed.reserve(1024); // a key typed in one piece is never moved, so never left behind
    const bool ok = QueryPassword(caption, prompt, typed);
    if (ok) key.Assign(typed);
    SecureWipe(typed);
    return ok;
}

// The answer is passed on unchanged, so callers must also handle 0.
int QueryOverwrite(const std::string& fileName1, const std::string& fileName2, std::int64_t size1,
                   std::int64_t size2, TDateTime date1, TDateTime date2) {
    return CurrentPrompt().QueryOverwrite(fileName1, fileName2, size1, size2, date1, date2);
}

int QueryContinue(const std::string& msg, const std::string& fileName, std::int64_t size,
                  TDateTime date) {
    return CurrentPrompt().QueryContinue(msg, fileName, size, date);
}
