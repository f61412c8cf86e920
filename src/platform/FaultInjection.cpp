/*
 * Runs the calls that change names on disk through one fault plan that a test can arm. Each
 * wrapper asks CheckFault, by way of Allowed, before its system call, so an injected failure
 * leaves the disk untouched and sets errno as a real one would.
 */
#include "platform/FaultInjection.h"

#include "platform/NativePath.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> armed{false};
std::atomic<int> calls{0};
std::atomic<bool> fired{false};
TFaultPlan plan;

// False with errno set when the armed fault takes this call.
bool Allowed(TFaultCall call) {
    const int error = CheckFault(call);
    if (error != 0) errno = error;
    return error == 0;
}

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

// The kind of call is ignored: all kinds share one count. The count runs on past FailAt, so with
// FailAt 3 calls 1 and 2 pass, the third fails and the fourth passes again. FailAt 0 never
// matches, since n starts at 1.
int CheckFault(TFaultCall) {
    if (!armed) return 0;
    const int n = ++calls;
    if (n != plan.FailAt) return 0;
    fired = true;
    if (plan.Exit) ::_exit(kFaultExitCode);
    return plan.Error;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return Allowed(TFaultCall::Rename) && std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
    return Allowed(TFaultCall::Remove) && std::remove(path.c_str()) == 0;
}

bool MakeFolder(const std::string& path, unsigned mode) {
    return Allowed(TFaultCall::Create) && ::mkdir(path.c_str(), mode) == 0;
}

bool RemoveFileAt(int folder, const std::string& name) {
    return Allowed(TFaultCall::Remove) && ::unlinkat(folder, name.c_str(), 0) == 0;
}

int MakeFolders(const std::string& path) {
    const auto isFolder = [](const std::string& name) {
        struct stat status {};
        return ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    };
    const std::string folder = WithoutTrailingSlash(path);
    if (folder.empty() || isFolder(folder)) return 0;
    const std::size_t slash = folder.rfind('/');
    // Parents come first: for "/a/b/c" with only "/a" there, the recursion makes "/a/b" and then
    // "/a/b/c". A slash at index 0 is the root, which needs no making.
    if (slash != std::string::npos && slash > 0)
        if (const int error = MakeFolders(folder.substr(0, slash))) return error;
    if (MakeFolder(folder)) return 0;
    // Made by another meanwhile: what counts is that it is a folder now.
    const int error = errno;
    return error == EEXIST && isFolder(folder) ? 0 : error;
}

bool RemoveFolder(const std::string& path) {
    return Allowed(TFaultCall::Remove) && ::rmdir(path.c_str()) == 0;
}
