// Writes a program's own file size into the "SFXCodeSize" field of its
// version record, so that it finds its settings record behind itself.
#include "engine/VersionInfo.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velmora-patch-stub PROGRAM\n";
        return 2;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(argv[1], error);
    if (error || !PatchVersionValue(argv[1], "SFXCodeSize", std::to_string(size))) {
        std::cerr << "velmora-patch-stub: " << argv[1] << " has no version record to patch\n";
        return 1;
    }
    return 0;
}
