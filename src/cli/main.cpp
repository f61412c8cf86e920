#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "platform/Interrupt.h"

#include "VelmoraVersion.h"

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    TParsedCommandLine parsed;
    try {
        parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const EUsage& e) {
        std::fprintf(stderr, "zyk: %s\nTry \"zyk help\".\n", e.what());
        return kExitUsage;
    }
    if (parsed.Action == TCliAction::Help) {
        const std::string text = parsed.HelpOn ? CommandHelpText(*parsed.HelpOn) : UsageText();
        std::fputs(text.c_str(), stdout);
        return kExitDone;
    }
    if (parsed.Action == TCliAction::Version) {
        std::printf("zyk %s\n", VELMORA_VERSION);
        return kExitDone;
    }
    InstallInterruptHandler();
    try {
        return RunCommand(parsed.Options);
    } catch (const EUsage& e) {
        std::fprintf(stderr, "zyk: %s\n", e.what());
        return kExitUsage;
    }
}
