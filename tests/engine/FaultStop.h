#pragma once

#include "engine/Archiver.h"
#include "platform/FaultInjection.h"

#include <csignal>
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

// Runs an operation on a component of its own in a child process, and kills
// the child (SIGKILL) once stopHere, asked at each progress event, says so.
// False when the operation ended before that.
inline bool KillWhen(const std::function<void(TArchiver&)>& run,
                     const std::function<bool(TArchiverRoot&)>& stopHere) {
    int ready[2];
    if (pipe(ready) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        TArchiver a;
        a.OnFileProgress = [&](TArchiverRoot& sender, int) {
            if (!stopHere(sender)) return;
            (void)!write(ready[1], "x", 1);
            for (;;)
                pause();
        };
        run(a);
        _exit(1);
    }
    close(ready[1]);
    char signal = 0;
    const bool reached = read(ready[0], &signal, 1) == 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    return reached && WIFSIGNALED(status);
}
