// The name a typed path is stored under, and what is removed from it.
#include "cli/TypedPath.h"

#include <gtest/gtest.h>

namespace {

// Runs typed paths through StoredPathAsTyped and checks both results: the cleaned relative name,
// and the leading part taken off so that the name cannot lead out.
TEST(StoredPathAsTyped, KeepsWhatWasTypedLessWhatLeadsOut) {
    struct Case {
        const char* typed;
        const char* name;
        // Reaches through the last ".." and its slash, so "/a/../../b/c" gives "/a/../../" here. A
        // "." or a doubled slash vanishes from the name without being reported.
        const char* removed;
    };
    const Case cases[] = {
        {"t/a.txt", "t/a.txt", ""},
        {"./t//sub/./b.c/", "t/sub/b.c", ""},
        {".", "", ""},
        {"/etc/hosts", "etc/hosts", "/"},
        {"//srv", "srv", "//"},
        {"/", "", "/"},
        {"../x/y", "x/y", "../"},
        {"../../x", "x", "../../"},
        {"a/../b", "b", "a/../"},
        {"/a/../../b/c", "b/c", "/a/../../"},
        {"a/b/..", "", "a/b/.."},
        {"..foo/..bar", "..foo/..bar", ""},
    };
    for (const Case& c : cases) {
        const TTypedPath typed = StoredPathAsTyped(c.typed);
        EXPECT_EQ(typed.Name, c.name) << c.typed;
        EXPECT_EQ(typed.Removed, c.removed) << c.typed;
    }
}

} // namespace
