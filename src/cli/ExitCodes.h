#pragma once

// What zyk tells the shell, in the manner of tar and 7z.
enum ExitCode : int {
    kExitDone = 0,
    // Done, but files failed or were left out; each was named on standard error.
    kExitEntriesFailed = 1,
    // A fatal error: the command did not do what it was asked.
    kExitFatal = 2,
    kExitUsage = kExitFatal,
    kExitArchiveUnusable = 3,
    // A question had no answer: nobody to ask, or it was cancelled.
    kExitUnanswered = 4,
    // Interrupted (Ctrl+C), and only that.
    kExitAborted = 130,
};
