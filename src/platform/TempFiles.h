#pragma once

#include "platform/UniqueFd.h"

#include <string>
#include <sys/stat.h>
#include <vector>

// Creates a new file for reading and writing, readable by the user alone. It
// never opens a file that exists and never follows a link: when anything by
// that name exists the result is an invalid handle.
UniqueFd CreateExclusiveFile(const std::string& path);

// The process's umask, read without changing it, so that it is safe while
// other threads create files.
unsigned ProcessUmask();

// The permissions of a new file the user makes: 0666 less the process's umask. Read
// without changing the umask, so that it is safe while other threads create files.
unsigned NewFileMode();

// Creates a new folder in the temporary directory, private to the user (mode
// 0700), named prefix followed by six random characters. Returns its path
// without a trailing "/", or an empty string when it cannot be made (errno
// tells why). The folder belongs to this process: the caller removes it when
// done, and should the process end without doing so (kill -9, a crash), a
// later MakePrivateTempDir or RemoveStaleTempDirs with the same prefix
// removes it.
std::string MakePrivateTempDir(const std::string& prefix);

// The same, for a folder that is handed to the user and kept: no later run
// removes it.
std::string MakeKeptPrivateDir(const std::string& prefix);

// Removes the folders that MakePrivateTempDir made with prefix for processes
// that are gone, at once however recently they ended; returns their paths.
std::vector<std::string> RemoveStaleTempDirs(const std::string& prefix);

// Whether the process runs (another user's included): working files named
// after one that does not are left over.
bool ProcessRuns(int pid);

// The folders removed as stale so far (also by MakePrivateTempDir) that were
// not taken yet: for telling the user.
std::vector<std::string> TakeRemovedTempDirs();

// The private folder of this process for temporary copies of archive content
// (inner archives of solid archives, working copies): made on first use,
// removed with its contents when the process ends. Empty when it cannot be
// made (errno tells why).
const std::string& ProcessTempDir();

// Removes the folder of ProcessTempDir when nothing is left in it; the next
// ProcessTempDir makes a new one.
void RemoveProcessTempDirIfEmpty();

// Removes what ProcessTempDir left behind in processes that are gone; for
// the start of a program. Returns their paths.
std::vector<std::string> RemoveStaleProcessTempDirs();

// True when path lies in the folder of ProcessTempDir: files there are meant
// for this process alone.
bool IsInProcessTempDir(const std::string& path);

// True when the folder of this status is that of ProcessTempDir (made
// already), however it is reached.
bool IsProcessTempDir(const struct stat& status);
