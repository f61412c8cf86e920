#pragma once

#include "platform/FaultInjection.h"

#include <exception>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Runs an operation with the file layer's call n stopped: failed with error, or
// with the process ending right there (run in a child). False once the
// operation ran to its end before reaching call n.
inline bool StopAtCall(int n, int error, bool exit, const std::function<void()>& run) {
    if (!exit) {
        ArmFault({n, error, false});
        try {
            run();
        } catch (const std::exception&) {
            // The failure is what is tried here.
        }
        const bool fired = FaultFired();
        DisarmFault();
        return fired;
    }
    const pid_t child = fork();
    if (child == 0) {
        ArmFault({n, 0, true});
        try {
            run();
        } catch (const std::exception&) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == kFaultExitCode;
}
