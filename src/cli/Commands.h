#pragma once

#include "cli/CommandLine.h"

// Runs the command and returns zyk's exit code; every failure has been
// reported on standard error. Raises EUsage when an option's value turns out
// unusable (the key file).
int RunCommand(const TCliOptions& options);
