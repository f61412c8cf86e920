/*
 * Splits a typed path in one pass into the front that is dropped and the name that is kept.
 */
#include "cli/TypedPath.h"

#include <vector>

TTypedPath StoredPathAsTyped(std::string_view typed) {
    TTypedPath result;
    std::size_t start = typed.find_first_not_of('/');
    // A path of slashes alone is removed whole and leaves an empty name.
    if (start == std::string_view::npos) start = typed.size();
    // The removed part runs to the end of the last ".." and the "/" after it.
    std::size_t removedEnd = start;
    std::vector<std::string_view> parts;
    for (std::size_t i = start; i < typed.size();) {
        std::size_t end = typed.find('/', i);
        if (end == std::string_view::npos) end = typed.size();
        const std::string_view part = typed.substr(i, end - i);
        i = end;
        while (i < typed.size() && typed[i] == '/')
            ++i;
        if (part == "..") {
            // All parts so far go, not just the one before: "/a/../b//./c/" gives Removed "/a/../"
            // and Name "b/c".
            parts.clear();
            removedEnd = i;
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
    }
    result.Removed = std::string(typed.substr(0, removedEnd));
    for (const std::string_view part : parts)
        result.Name += (result.Name.empty() ? "" : "/") + std::string(part);
    return result;
}
