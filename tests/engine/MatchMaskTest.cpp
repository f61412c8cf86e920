#include "engine/Masks.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* mask;
    const char* name;
    bool matches;
};

class MatchMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(MatchMaskTest, MatchesAsDescribed) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(MatchMask(c.mask, c.name), c.matches) << "mask " << c.mask << ", name " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchMaskTest,
    testing::Values(
        // Without wildcards: the whole name, letter case included.
        MaskCase{"readme", "readme", true}, MaskCase{"readme", "README", false},
        MaskCase{"readme", "readme.txt", false}, MaskCase{"readme", "my readme", false},
        // A lone "*" takes every name; a lone "?" every name that has a character.
        MaskCase{"*", "", true}, MaskCase{"*", "any.thing", true}, MaskCase{"?", "", false},
        MaskCase{"?", "x", true}, MaskCase{"?", "xyz", true},
        // Case is ignored once there is a wildcard.
        MaskCase{"*.TXT", "notes.txt", true}, MaskCase{"*.txt", "NOTES.TXT", true},
        // Only a beginning of the name has to match.
        MaskCase{"*.TXT", "notes.txt.bak", true}, MaskCase{"*.TXT", "txt", false},
        MaskCase{"*.*", "a.b", true}, MaskCase{"*.*", "README", false},
        // A literal not after "*" must start right where the walk stands.
        MaskCase{"A?B*", "axbcd", true}, MaskCase{"A?B*", "AXB", true},
        MaskCase{"A?B*", "xab", false}, MaskCase{"A?B*", "abxb", false},
        MaskCase{"*?B", "aab", false}, MaskCase{"*B", "abc", true},
        // "?" at the end of the name stays there instead of failing.
        MaskCase{"a?", "a", true},
        // "?" takes one whole UTF-8 character.
        MaskCase{"?b",
                 "\xC3\xA9"
                 "b",
                 true},
        MaskCase{"caf?.txt", "caf\xC3\xA9.txt", true}));

// The Filter property's rule, MatchesFileMask, on the same kind of table.
class FileMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(FileMaskTest, MatchesTheWholeNameWithoutRegardToCase) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(MatchesFileMask(c.name, c.mask), c.matches)
        << "mask " << c.mask << ", name " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileMaskTest,
    testing::Values(
        // "*" and "*.*" take every name, also an empty one and one without a dot.
        MaskCase{"*", "", true}, MaskCase{"*.*", "", true}, MaskCase{"*.*", "Makefile", true},
        // "?" is one character, never none.
        MaskCase{"a?c", "abc", true}, MaskCase{"a?c", "ac", false},
        // The whole name, not a beginning of it; case is ignored.
        MaskCase{"*.TXT", "notes.txt", true}, MaskCase{"*.txt", "notes.txt.bak", false},
        MaskCase{"notes", "NOTES", true}, MaskCase{"notes", "notes2", false},
        // A "*" may give back what it took: the last ".txt" decides.
        MaskCase{"*.txt", "a.txt.txt", true}, MaskCase{"a*b*c", "abxbxc", true},
        MaskCase{"a*b*c", "abxbx", false},
        // The segment search: the base name and a run before ".zyk".
        MaskCase{"backup*.zyk", "backup.z02.zyk", true},
        MaskCase{"backup*.zyk", "other.zyk", false}));

} // namespace
