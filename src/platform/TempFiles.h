#pragma once

#include "platform/UniqueFd.h"

#include <string>

// Creates a new file for reading and writing, readable by the user alone. It
// never opens a file that exists and never follows a link: when anything by
// that name exists the result is an invalid handle.
UniqueFd CreateExclusiveFile(const std::string& path);

// The permissions of a new file the user makes: 0666 less the process's umask. Read
// without changing the umask, so that it is safe while other threads create files.
unsigned NewFileMode();

// Creates a new folder in the temporary directory, private to the user (mode
// 0700), named prefix followed by six random characters. Returns its path
// without a trailing "/", or an empty string when it cannot be made.
std::string MakePrivateTempDir(const std::string& prefix);
