// Shell-like patterns for archive members.
#include "engine/Masks.h"

#include <gtest/gtest.h>

namespace {

struct GlobCase {
    const char* pattern;
    const char* text;
    bool matches;
};

TEST(GlobMatch, FollowsTheShellWithinOneName) {
    const GlobCase cases[] = {
        {"*.c", "main.c", true},
        {"*.c", "main.cpp", false},
        {"*.c", ".c", true},
        {"*", "", true},
        {"?", "", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"*.C", "main.c", false},              // letter case counts
        {"caf?.txt", "caf\xC3\xA9.txt", true}, // "?" is one character, not one byte
        {"[a-c]x", "bx", true},
        {"[a-c]x", "dx", false},
        {"[!a-c]x", "dx", true},
        {"[^a]x", "ax", false},
        {"[]]x", "]x", true},
        {"[\xC3\xA0-\xC3\xBF]", "\xC3\xA9", true},
        {"[ab", "[ab", true}, // an unclosed set is plain text
        {"\\*", "*", true},
        {"\\*", "a", false},
        {"a\\?", "a?", true},
        {"*", "a/b", false}, // nothing but "/" matches "/"
        {"a?b", "a/b", false},
        {"a[/]b", "a/b", false},
        {"a/*", "a/b", true},
        {"not utf8 \xE9", "not utf8 \xE9", true},
    };
    for (const GlobCase& c : cases)
        EXPECT_EQ(GlobMatch(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
}

struct MemberCase {
    const char* pattern;
    const char* member;
    bool matches;
};

TEST(MemberPattern, MatchesTheWholeNameByItsRules) {
    const MemberCase cases[] = {
        // Without "/": the name of the file or of a folder holding it, at any depth.
        {"*.c", "main.c", true},
        {"*.c", "src/lib/util.c", true},
        {"*.c", "src/main.cpp", false},
        {"*.c", "notes.csv", false},
        {"*.c", "app.conf", false},
        {"build*", "build2/out/x.o", true},
        {"?rc", "src/main.c", true},
        // A plain name: that member, or everything below it as a folder.
        {"src", "src", true},
        {"src", "src/main.c", true},
        {"src", "srcs/main.c", false},
        {"main.c", "src/main.c", false},
        {"src/", "src/main.c", true},
        {"./src/main.c", "src/main.c", true},
        {"/src/main.c", "src/main.c", true},
        {"a\\*b", "a*b", true},
        // With "/": from the root, each part within its own name.
        {"src/*.c", "src/main.c", true},
        {"src/*.c", "src/lib/util.c", false},
        {"src/*", "src/lib/util.c", true},
        {"*/util.c", "src/lib/util.c", false},
        {"*/*/util.c", "src/lib/util.c", true},
        {"lib/*.c", "src/lib/util.c", false},
        // The archive's root names no member: deleting everything takes "*".
        {".", "anything/at/all", false},
        {"./", "x", false},
        {"/", "x", false},
        {"//", "dir/x", false},
        {"./.", "x", false},
    };
    for (const MemberCase& c : cases)
        EXPECT_EQ(TMemberPattern(c.pattern).Matches(c.member), c.matches)
            << c.pattern << " / " << c.member;
}

TEST(MemberName, UsesSlashesAndNamesAFolderEntryByItsFolder) {
    EXPECT_EQ(MemberName("docs\\guide.txt"), "docs/guide.txt");
    EXPECT_EQ(MemberName("docs\\empty\\."), "docs/empty");
    EXPECT_EQ(MemberName("caf\xE9.txt"), "caf\xC3\xA9.txt"); // Windows-1252, as shown
}

} // namespace
