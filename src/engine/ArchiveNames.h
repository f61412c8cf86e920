#pragma once

#include <string>

// The parts of an archive's file name from which segment names are built.
struct TArchiveNameParts {
    std::string Folder;    // with a trailing "/" when not empty
    std::string BaseName;  // the name without extension and without a "-digits" segment suffix
    std::string Extension; // with its dot
};

TArchiveNameParts SplitArchiveName(const std::string& fileName);

// Segment 1 keeps its own extension; segment n >= 2 is BaseName-00n.zyk.
std::string SegmentFileName(const TArchiveNameParts& parts, int segment);
