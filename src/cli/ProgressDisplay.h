#pragma once

#include "platform/DateTime.h"

#include <cstdio>
#include <string>
#include <string_view>

// Shows an operation as it runs: on a terminal one line that is redrawn (a
// bar with percentage, remaining time and the current file); nothing
// elsewhere, on a dumb terminal, nor when quiet (files are named with
// --verbose instead).
class TProgressDisplay {
public:
    enum class TMode { Bar, Quiet };

    // timeLeft: the pattern of the remaining time, "%s left".
    TProgressDisplay(TMode mode, std::FILE* out, std::string_view timeLeft)
        : mode_(mode), out_(out), timeLeft_(timeLeft) {}
    ~TProgressDisplay() { Clear(); }
    TProgressDisplay(const TProgressDisplay&) = delete;
    TProgressDisplay& operator=(const TProgressDisplay&) = delete;

    // Bar on a terminal that takes escape codes, Quiet elsewhere and when asked.
    static TMode ModeFor(std::FILE* out, bool quiet);

    TMode Mode() const { return mode_; }
    void Progress(int percent);
    // Remaining time is shown once a second of work has been measured; before
    // that the estimate is mostly noise.
    void Timing(TDateTime elapsed, TDateTime remaining);
    void Status(const std::string& text);
    // Erases the bar, so that another line can be written; the next update
    // draws it again.
    void Clear();

private:
    void Draw();

    TMode mode_;
    std::FILE* out_;
    std::string_view timeLeft_;
    int percent_ = 0;
    std::int64_t remainingSeconds_ = 0;
    std::string status_;
    std::string drawn_;
};

// "1:05" or "2:03:04".
std::string FormatDuration(std::int64_t seconds);
