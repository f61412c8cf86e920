/*
 * Keeps one status line up to date in place on a terminal. Progress, Timing and Status each store
 * their part and call Draw, which rebuilds the line from all parts and writes it when it differs
 * from drawn_. Clear must come before other output to the same terminal; it empties drawn_, so the
 * next update paints again.
 */
#include "cli/ProgressDisplay.h"

#include "cli/TextOutput.h"
#include "engine/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int kBarWidth = 20;

int TerminalColumns(std::FILE* out) {
    winsize size{};
    if (::ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

} // namespace

std::string FormatDuration(std::int64_t seconds) {
    char text[32];
    // 3723 seconds give 1:02:03, and 65 give 1:05.
    if (seconds >= 3600)
        std::snprintf(
            text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
            static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return text;
}

TProgressDisplay::TMode TProgressDisplay::ModeFor(std::FILE* out, bool quiet) {
    if (quiet || !::isatty(fileno(out))) return TMode::Quiet;
    // The bar is redrawn with escape codes, which a dumb terminal shows as they are.
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0' || std::string_view(term) == "dumb") return TMode::Quiet;
    return TMode::Bar;
}

void TProgressDisplay::Progress(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    Draw();
}

void TProgressDisplay::Timing(TDateTime elapsed, TDateTime remaining) {
    constexpr double kSecond = 1.0 / 86400.0;
    // Times are fractions of a day, so 0.01 is 864 seconds. Zero makes Draw leave the time out.
    remainingSeconds_ = elapsed < kSecond ? 0 : std::llround(std::max(0.0, remaining) * 86400.0);
    Draw();
}

void TProgressDisplay::Status(const std::string& text) {
    status_ = DisplayText(text);
    Draw();
}

void TProgressDisplay::Clear() {
    if (drawn_.empty()) return;
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
    drawn_.clear();
}

void TProgressDisplay::Draw() {
    if (mode_ != TMode::Bar) return;
    // Rounds down, so 99% fills 19 of 20 cells. The clamp in Progress keeps both cell counts from
    // going negative.
    const int filled = percent_ * kBarWidth / 100;
    std::string line = (percent_ < 10    ? "  "
                        : percent_ < 100 ? " "
                                         : "") +
                       std::to_string(percent_) + "% [" + std::string(filled, '#') +
                       std::string(kBarWidth - filled, '-') + "]";
    if (remainingSeconds_ > 0) line += " " + Format(timeLeft_, {FormatDuration(remainingSeconds_)});
    line += "  " + status_;
    // One column stays free so that the line does not wrap; "\r" returns just to the start of the
    // current row.
    line = CutToColumns(line, TerminalColumns(out_) - 1);
    if (line == drawn_) return;
    std::fprintf(out_, "\r\033[K%s", line.c_str());
    std::fflush(out_);
    drawn_ = line;
}
