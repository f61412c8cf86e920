/*
 * Puts one text and name through MatchMask, MatchesFileMask and TMemberPattern and compares each
 * answer with its own expected column, so a change that brings two of the rules closer together
 * fails in the row where they should differ.
 */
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
    // MatchesFileMask takes the name first and the mask second, the reverse of MatchMask. Both
    // arguments are plain C strings here, so swapping them would still compile and show only as
    // wrong answers.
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

} // namespace
