#pragma once

#include <string>

// A seam for tests of failure handling: the file layer counts its writes,
// truncations, renames, syncs and the files and folders the engine creates or
// removes, and a test can make the Nth of them fail with an error number or end the process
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

// The engine's own calls that change names on disk go through the seam. Each
// is false with errno set when it fails.
// rename(2).
bool RenameFile(const std::string& from, const std::string& to);
// remove(3): a file or link, or an empty folder where one came instead (a
// hostile entry can make one where a file was to be).
bool RemoveFile(const std::string& path);
// unlinkat(2): a file or link in an open folder.
bool RemoveFileAt(int folder, const std::string& name);
// mkdir(2), mode less the umask.
bool MakeFolder(const std::string& path, unsigned mode = 0777);
// Makes every folder of the path that is missing, each as MakeFolder does (a
// link to a folder counts as one). 0, or the errno of the level that failed.
int MakeFolders(const std::string& path);
// rmdir(2): an empty folder.
bool RemoveFolder(const std::string& path);
