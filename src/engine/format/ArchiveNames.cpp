/*
 * Takes archive file names apart and builds the names of segments and working files from the
 * parts. SplitArchiveName is the base of the other splits; SplitSegmentName undoes what
 * SegmentFileName adds, and WorkingFileOwner recognizes what WorkingFileName makes. These work on
 * the text alone, while ReplacedFileName asks the file system.
 */
#include "engine/format/ArchiveNames.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

TArchiveNameParts SplitArchiveName(const std::string& fileName) {
    TArchiveNameParts parts;
    const std::size_t slash = fileName.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    parts.Folder = fileName.substr(0, nameStart);
    std::string name = fileName.substr(nameStart);
    const std::size_t dot = name.rfind('.');
    // A dot in first place starts no extension: ".zyk" is all BaseName. The last dot decides, so
    // "a.b.zyk" gives "a.b" and ".zyk".
    if (dot != std::string::npos && dot > 0) {
        parts.Extension = name.substr(dot);
        name.resize(dot);
    }
    parts.BaseName = name;
    return parts;
}

TArchiveNameParts SplitSegmentName(const std::string& fileName, int segment) {
    TArchiveNameParts parts = SplitArchiveName(fileName);
    if (segment <= 1) return parts;
    // Empty parts leave just the suffix, "-003.zyk" for segment 3, so building and splitting share
    // one format.
    const std::string suffix = SegmentFileName({"", "", ""}, segment);
    const std::string name = parts.BaseName + parts.Extension;
    // "-00n.zyk" as segments are named; a file renamed otherwise keeps its name.
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        parts.BaseName = name.substr(0, name.size() - suffix.size());
        parts.Extension = ".zyk";
    }
    return parts;
}

std::string SegmentFileName(const TArchiveNameParts& parts, int segment) {
    if (segment <= 1) return parts.Folder + parts.BaseName + parts.Extension;
    // Just enough for the largest int: "-2147483647.zyk" is 15 characters, and the closing zero
    // makes 16.
    char number[16];
    std::snprintf(number, sizeof number, "-%03d.zyk", segment);
    return parts.Folder + parts.BaseName + number;
}

std::string WorkingFileName(const std::string& fileName, int pid, int k) {
    const TArchiveNameParts parts = SplitArchiveName(fileName);
    std::string tag = "~" + std::to_string(pid);
    if (k > 0) tag += "." + std::to_string(k);
    return parts.Folder + tag + "~" + parts.BaseName + parts.Extension;
}

int WorkingFileOwner(const std::string& item, const TArchiveNameParts& archive) {
    if (item.size() < 3 || item[0] != '~') return 0;
    std::size_t i = 1;
    long pid = 0;
    // The bound ends the number once pid reaches 4194304, long before it could overflow; a digit
    // left over then fails the test for "~" below.
    while (i < item.size() && std::isdigit(static_cast<unsigned char>(item[i])) && pid < 1 << 22)
        pid = pid * 10 + (item[i++] - '0');
    if (i == 1 || pid <= 0) return 0;
    if (i < item.size() && item[i] == '.') {
        const std::size_t digits = ++i;
        while (i < item.size() && std::isdigit(static_cast<unsigned char>(item[i])))
            ++i;
        if (i == digits) return 0;
    }
    if (i >= item.size() || item[i] != '~') return 0;
    const std::string rest = item.substr(i + 1);
    // The archive, or its self-extracting copy beside it.
    if (rest == archive.BaseName + archive.Extension || rest == archive.BaseName + ".exe")
        return static_cast<int>(pid);
    // A segment: BaseName-ddd.zyk
    const std::string prefix = archive.BaseName + "-";
    // Seven characters are the least a segment's number and ".zyk" take; longer numbers such as
    // "1000" pass too.
    if (rest.size() >= prefix.size() + 7 && rest.compare(0, prefix.size(), prefix) == 0 &&
        rest.compare(rest.size() - 4, 4, ".zyk") == 0) {
        for (std::size_t k = prefix.size(); k < rest.size() - 4; ++k)
            if (!std::isdigit(static_cast<unsigned char>(rest[k]))) return 0;
        return static_cast<int>(pid);
    }
    return 0;
}

std::string ReplacedFileName(const std::string& archive) {
    struct stat status {};
    if (::lstat(archive.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return archive;
    // A link that cannot be resolved, such as a dangling one, sets error, and the link's own name
    // is returned.
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(archive, error);
    return error ? archive : target.string();
}
