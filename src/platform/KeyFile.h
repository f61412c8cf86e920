#pragma once

#include "platform/SecureMemory.h"

#include <string>

enum class TKeyFileResult { Read, Unreadable, Empty };

// The key of a key file: its first line without the line end (LF or CR LF),
// read straight into locked memory, without stream buffers, so that no copy
// is left behind. "-" is standard input, read up to the end of its first line
// only, leaving the rest for others. Any length.
TKeyFileResult ReadKeyFile(const std::string& path, TSecureText& key);
