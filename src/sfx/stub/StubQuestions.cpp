/*
 * Turns typed answers into values for the extraction request. Most questions follow one path: a
 * default text goes to the prompt, the user edits or keeps it, and the reply is trimmed and
 * converted. A refused prompt comes back as nullopt, which main.cpp turns into EAbort to end the
 * run. ConfirmRun differs, as any reply but Yes simply means no.
 */
#include "sfx/stub/StubQuestions.h"

#include "engine/Prompt.h"
#include "platform/UniqueFd.h"
#include "sfx/stub/StubCommand.h"

#include <charconv>
#include <fcntl.h>

namespace {

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The number typed, when it is one of 1..count.
std::optional<int> ChoiceOf(const std::string& answer, int count) {
    const std::string text = Trimmed(answer);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole trimmed text must be a number: "3x" stops at x and is refused, as are empty text
    // and, for a count of 6, 0 and 7.
    if (error != std::errc() || stop != end || value < 1 || value > count) return std::nullopt;
    return value;
}

} // namespace

bool CanAskUser() {
    // Opening /dev/tty reaches the controlling terminal even when standard input or output is
    // redirected.
    return UniqueFd(::open("/dev/tty", O_RDWR | O_CLOEXEC)).IsValid();
}

std::optional<std::string> AskFolder(const TStubTexts& texts, const std::string& proposed) {
    std::string folder = proposed;
    if (!CurrentPrompt().QueryString("", std::string(texts.ExtractTo), folder)) return std::nullopt;
    return AbsoluteFolder(Trimmed(folder));
}

std::optional<std::vector<std::string>> AskMasks(const TStubTexts& texts) {
    std::string masks = "*";
    if (!CurrentPrompt().QueryString("", std::string(texts.FilesToExtract), masks))
        return std::nullopt;
    return SplitMasks(masks);
}

std::optional<int> AskOverwriteMode(const TStubTexts& texts, int proposed) {
    const int count = static_cast<int>(texts.Modes.size());
    std::string list(texts.WhenFileExists);
    for (int i = 0; i < count; ++i)
        list += "\n  " + std::to_string(i + 1) + "  " + std::string(texts.Modes[i]);
    for (;;) {
        std::string answer = std::to_string(proposed + 1);
        if (!CurrentPrompt().QueryString(list, std::string(texts.Choice), answer))
            return std::nullopt;
        // The list counts from 1 and the index from 0, so a typed 3 returns 2; an unusable answer
        // asks again.
        if (const auto choice = ChoiceOf(answer, count)) return *choice - 1;
    }
}

bool ConfirmRun(const TStubTexts& texts, const std::string& commandText) {
    const std::string message = std::string(texts.ExecuteFile) + "\n  " + commandText;
    return CurrentPrompt().ShowMessageBox(message, TMsgKind::mkConfirmation,
                                          {TMsgButton::mbYes, TMsgButton::mbNo}) == idYes;
}

std::vector<std::string> SplitMasks(std::string_view text) {
    std::vector<std::string> masks;
    std::size_t start = 0;
    // For "a;" start takes 0, 2 and then 3, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string mask = Trimmed(text.substr(start, end - start));
        // A lone "*" anywhere wins over the other masks: "*.c;*" gives an empty list.
        if (mask == "*") return {};
        if (!mask.empty()) masks.push_back(mask);
        start = end + 1;
    }
    return masks;
}
