#include "engine/Masks.h"

#include <gtest/gtest.h>

namespace {

// The table of Masks.h: the same text and name under the three rules.
struct RuleCase {
    const char* text;
    const char* name;
    bool matchMask;
    bool fileMask;
    bool memberPattern;
};

class MaskRulesTest : public testing::TestWithParam<RuleCase> {};

TEST_P(MaskRulesTest, EachRuleDecidesAsItsTableSays) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(MatchMask(c.text, c.name), c.matchMask) << "MatchMask";
    EXPECT_EQ(MatchesFileMask(c.name, c.text), c.fileMask) << "MatchesFileMask";
    EXPECT_EQ(TMemberPattern(c.text).Matches(c.name), c.memberPattern) << "TMemberPattern";
}

INSTANTIATE_TEST_SUITE_P(SideBySide, MaskRulesTest,
                         testing::Values(RuleCase{"readme", "README", false, true, false},
                                         RuleCase{"*.txt", "Notes.TXT", true, true, false},
                                         RuleCase{"*.txt", "notes.txt.bak", true, false, false},
                                         RuleCase{"*.*", "README", false, true, false},
                                         RuleCase{"*.c", "src/main.c", true, true, true},
                                         RuleCase{"src/*.c", "src/lib/util.c", true, true, false},
                                         RuleCase{"docs", "docs/a.txt", false, false, true},
                                         RuleCase{"[ab]*", "beta", false, false, true}));

struct FileMaskCase {
    const char* mask;
    const char* name;
    bool matches;
};

class FileMaskTest : public testing::TestWithParam<FileMaskCase> {};

TEST_P(FileMaskTest, MatchesTheWholeNameWithoutRegardToCase) {
    const FileMaskCase& c = GetParam();
    EXPECT_EQ(MatchesFileMask(c.name, c.mask), c.matches)
        << "mask " << c.mask << ", name " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileMaskTest,
    testing::Values(
        // "*" and "*.*" take every name, also an empty one and one without a dot.
        FileMaskCase{"*", "", true}, FileMaskCase{"*.*", "", true},
        FileMaskCase{"*.*", "Makefile", true},
        // "?" is one character, never none.
        FileMaskCase{"a?c", "abc", true}, FileMaskCase{"a?c", "ac", false},
        // The whole name, not a beginning of it; case is ignored.
        FileMaskCase{"*.TXT", "notes.txt", true}, FileMaskCase{"*.txt", "notes.txt.bak", false},
        FileMaskCase{"notes", "NOTES", true}, FileMaskCase{"notes", "notes2", false},
        // A "*" may give back what it took: the last ".txt" decides.
        FileMaskCase{"*.txt", "a.txt.txt", true}, FileMaskCase{"a*b*c", "abxbxc", true},
        FileMaskCase{"a*b*c", "abxbx", false},
        // The segment search: the base name and a run before ".zyk".
        FileMaskCase{"backup*.zyk", "backup.z02.zyk", true},
        FileMaskCase{"backup*.zyk", "other.zyk", false}));

} // namespace
