/*
 * Turns one command line into one process exit code. Help and version are answered at once;
 * everything else goes to RunCommand after the interrupt and temporary-directory setup. A usage
 * error, from parsing or from the command itself, goes to stderr and ends in kExitUsage. The other
 * results pass through OutputChecked, so lost output is noticed before the process ends.
 */
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "platform/Interrupt.h"
#include "platform/TempFiles.h"

#include "VelmoraVersion.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A listing that did not reach its reader (a full disk, a closed pipe) is a
// failure like any other.
int OutputChecked(int code) {
    // Cleared first because ferror may report an earlier failed write while this fflush succeeds;
    // the message then falls back to "write error" instead of naming an unrelated errno.
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return code;
    const int error = errno;
    std::fprintf(stderr, "zyk: standard output: %s\n",
                 error != 0 ? std::strerror(error) : "write error");
    // Only success is overridden; a code that already tells of a failure is kept.
    return code == kExitDone ? kExitEntriesFailed : code;
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    TParsedCommandLine parsed;
    try {
        parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const EUsage& e) {
        std::fprintf(stderr, "zyk: %s\n%s\n", e.what(), std::string(UsageTexts().TryHelp).c_str());
        return kExitUsage;
    }
    if (parsed.Action == TCliAction::Help) {
        const std::string text = parsed.HelpOn ? CommandHelpText(*parsed.HelpOn) : UsageText();
        std::fputs(text.c_str(), stdout);
        return OutputChecked(kExitDone);
    }
    if (parsed.Action == TCliAction::Version) {
        std::printf("zyk %s\n", VELMORA_VERSION);
        return OutputChecked(kExitDone);
    }
    InstallInterruptHandler();
    RemoveStaleProcessTempDirs();
    try {
        return OutputChecked(RunCommand(parsed.Options));
    } catch (const EUsage& e) {
        std::fprintf(stderr, "zyk: %s\n", e.what());
        return kExitUsage;
    }
}
