#include "platform/TempFiles.h"

#include "platform/FileInfo.h"

#include <fcntl.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

UniqueFd CreateExclusiveFile(const std::string& path) {
    // O_EXCL with O_CREAT also refuses a symbolic link, even a dangling one.
    return UniqueFd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
}

unsigned NewFileMode() {
    unsigned mask = 022;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) != 0) continue;
        mask = static_cast<unsigned>(std::stoul(line.substr(6), nullptr, 8));
        break;
    }
    return 0666u & ~mask;
}

std::string MakePrivateTempDir(const std::string& prefix) {
    const std::string pattern = GetTempDirectory() + prefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return {};
    return name.data();
}
