#pragma once

#include "sfx/TagInfo.h"

#include <cstdint>
#include <optional>
#include <string>

// The self-extracting file the stub runs from: the stub itself, then its
// settings record, then the archive.
struct TOwnFile {
    std::string Path;
    TTagInfo Tag;
    // Where the archive starts: the stub's stated code size plus the record's.
    std::int64_t ArchiveStart = 0;
    std::int64_t Size = 0;

    // The file is as large as the record says it was written.
    bool SizeMatches() const { return Size == Tag.FileSize; }
};

// The program file of the running process, read through /proc/self/exe so
// that a renamed or moved file is still the one read.
inline constexpr const char* kOwnPath = "/proc/self/exe";

// Reads the settings record at the code size the file's version record
// states. nullopt when the file cannot be read, states no code size, or ends
// before the record does (the bare stub carries none).
std::optional<TOwnFile> ReadOwnFile(const std::string& path);
