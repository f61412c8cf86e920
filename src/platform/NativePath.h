#pragma once

#include <string>

// Parts of native paths ("/" between folders), by text alone.

// The folder part of path: "." for a bare name, "/" for a name in the root.
std::string NativeFolderOf(const std::string& path);
// The last name of path.
std::string NativeNameOf(const std::string& path);
// path without the "/" it ends with ("/" itself stays).
std::string WithoutTrailingSlash(std::string path);
// Whether path is root or lies below it, by its text.
bool IsPathBelow(const std::string& root, const std::string& path);
