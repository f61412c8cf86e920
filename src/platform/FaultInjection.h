#pragma once

#include <string>

// A seam for tests of failure handling: the file layer counts its writes,
// truncations, renames, syncs and the items extraction creates or removes, and
// a test can make the Nth of them fail with an error number or end the process
// right there. Nothing is counted or failed unless a test armed it.
enum class TFaultCall { Write, Truncate, Rename, Sync, Create, Remove };

struct TFaultPlan {
    int FailAt = 0;    // the 1-based call that fails; 0: none
    int Error = 0;     // errno the failing call reports
    bool Exit = false; // end the process with _exit(kFaultExitCode) instead
};

inline constexpr int kFaultExitCode = 86;

// Arms the plan and clears the count.
void ArmFault(const TFaultPlan& plan);
void DisarmFault();
// Calls counted since ArmFault.
int FaultCallCount();
// True once the armed fault has fired.
bool FaultFired();

// Called before each counted call: 0 to go on, else the errno to fail with.
int CheckFault(TFaultCall call);

// rename(2) through the seam; false with errno set when it fails.
bool RenameFile(const std::string& from, const std::string& to);
