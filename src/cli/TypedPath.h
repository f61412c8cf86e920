#pragma once

#include <string>
#include <string_view>

// The name zyk stores a path under, as tar does: the path as it was typed,
// less what would lead out of the destination when it is extracted.
struct TTypedPath {
    // "/" between folders, without "." parts, repeated or trailing "/"; empty
    // for the top of the archive (".", or a folder whose name was removed).
    std::string Name;
    // What was removed in front, as typed ("/", "../", "a/../"), for the
    // warning; empty when nothing was.
    std::string Removed;
};

// A leading "/" goes, and so does everything up to the last ".." part.
TTypedPath StoredPathAsTyped(std::string_view typed);
