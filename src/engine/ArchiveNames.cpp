/*
 * Splits an archive's file name into folder, base name and extension, and builds segment names
 * from those parts. Splitting any segment's name gives the same folder and base name, so one
 * segment leads to the others.
 */
#include "engine/ArchiveNames.h"

#include <cctype>
#include <cstdio>

TArchiveNameParts SplitArchiveName(const std::string& fileName) {
    TArchiveNameParts parts;
    const std::size_t slash = fileName.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    parts.Folder = fileName.substr(0, nameStart);
    std::string name = fileName.substr(nameStart);
    const std::size_t dot = name.rfind('.');
    // A leading dot starts no extension: ".zyk" is all base name.
    if (dot != std::string::npos && dot > 0) {
        parts.Extension = name.substr(dot);
        name.resize(dot);
    }
    // A trailing "-digits" is a segment suffix, not part of the base name.
    std::size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1])))
        --end;
    // "Backup-002" becomes "Backup"; "Photos2024" keeps its digits, having no hyphen before them.
    if (end > 0 && name[end - 1] == '-') name.resize(end - 1);
    parts.BaseName = name;
    return parts;
}

std::string SegmentFileName(const TArchiveNameParts& parts, int segment) {
    if (segment <= 1) return parts.Folder + parts.BaseName + parts.Extension;
    char number[16];
    std::snprintf(number, sizeof number, "-%03d.zyk", segment);
    return parts.Folder + parts.BaseName + number;
}
