#include "platform/TempFiles.h"

#include "platform/FileInfo.h"

#include <fcntl.h>
#include <stdlib.h>

#include <vector>

UniqueFd CreateExclusiveFile(const std::string& path) {
    // O_EXCL with O_CREAT also refuses a symbolic link, even a dangling one.
    return UniqueFd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
}

std::string MakePrivateTempDir(const std::string& prefix) {
    const std::string pattern = GetTempDirectory() + prefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return {};
    return name.data();
}
