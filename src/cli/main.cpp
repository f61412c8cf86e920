#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "zyk " << VELMORA_VERSION << '\n';
        return 0;
    }
    std::cout << "Usage: zyk COMMAND ARCHIVE [OPTIONS]\n"
                 "Velmora File Encryption command-line archiver.\n";
    return argc > 1 && std::strcmp(argv[1], "--help") != 0 ? 2 : 0;
}
