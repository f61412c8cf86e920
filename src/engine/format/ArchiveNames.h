#pragma once

#include <string>

// The parts of an archive's file name from which segment names are built.
struct TArchiveNameParts {
    std::string Folder;    // with a trailing "/" when not empty
    std::string BaseName;  // the name without extension
    std::string Extension; // with its dot
};

// The parts of the name of segment 1: the name the user gave, whatever it ends in.
TArchiveNameParts SplitArchiveName(const std::string& fileName);

// The parts of the archive whose segment `segment` (read from its header) is
// fileName: a later segment's "-00n" suffix is not part of the archive's name.
TArchiveNameParts SplitSegmentName(const std::string& fileName, int segment);

// Segment 1 keeps its own extension; segment n >= 2 is BaseName-00n.zyk.
std::string SegmentFileName(const TArchiveNameParts& parts, int segment);

// The file a rebuild of the archive is renamed over: the archive itself, or
// what its symbolic link leads to, so that the link stays and its target gets
// the result, as tar and zip do.
std::string ReplacedFileName(const std::string& archive);

// The working files of a writer beside an archive carry the writer's process:
// "~<pid>~name", or "~<pid>.<k>~name" when that name is taken.
std::string WorkingFileName(const std::string& fileName, int pid, int k);

// The process that owns item (a name in the archive's folder) when it is a
// working file of the archive whose name parts are given, for the archive
// itself, one of its segments or its self-extracting copy; 0 otherwise.
int WorkingFileOwner(const std::string& item, const TArchiveNameParts& archive);
