/*
 * Splits and compares paths as plain strings without asking the file system, so links and ".."
 * stay unresolved.
 */
#include "platform/NativePath.h"

std::string NativeFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NativeNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The added slash keeps "/ab" from counting as below "/a"; root must come without a trailing
// slash.
bool IsPathBelow(const std::string& root, const std::string& path) {
    return !root.empty() && (path == root || path.starts_with(root == "/" ? root : root + "/"));
}
