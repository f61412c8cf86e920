#pragma once

// What zyk tells the shell.
enum ExitCode : int {
    kExitDone = 0,
    kExitEntriesFailed = 1,
    kExitUsage = 2,
    kExitArchiveUnusable = 3,
    kExitAborted = 130,
};
