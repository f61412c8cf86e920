/*
 * Counts file operations while armed and makes the one whose number equals FailAt fail or end the
 * process. ArmFault resets the state before setting armed.
 */
#include "platform/FaultInjection.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

std::atomic<bool> armed{false};
std::atomic<int> calls{0};
std::atomic<bool> fired{false};
TFaultPlan plan;

} // namespace

void ArmFault(const TFaultPlan& newPlan) {
    plan = newPlan;
    calls = 0;
    fired = false;
    armed = true;
}

void DisarmFault() {
    armed = false;
}

int FaultCallCount() {
    return calls;
}

bool FaultFired() {
    return fired;
}

int CheckFault(TFaultCall) {
    if (!armed) return 0;
    const int n = ++calls;
    // Equality makes the fault fire once: with FailAt 3, calls 1, 2 and 4 all return 0.
    if (n != plan.FailAt) return 0;
    fired = true;
    if (plan.Exit) ::_exit(kFaultExitCode);
    return plan.Error;
}

bool RenameFile(const std::string& from, const std::string& to) {
    if (const int error = CheckFault(TFaultCall::Rename)) {
        errno = error;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}
