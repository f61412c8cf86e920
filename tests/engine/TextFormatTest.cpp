/*
 * Checks Format, which fills %s, %d, %x and %.0n from a list of typed arguments. Each recognised
 * placeholder uses up one argument, even if its kind does not fit; the placeholder then stays in
 * the text as written.
 */
#include "engine/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

TEST(TextFormatTest, FillsPlaceholdersInOrder) {
    EXPECT_EQ(Format("Adding %s (%.0n)", {"file.txt", 1234567}), "Adding file.txt (1,234,567)");
    EXPECT_EQ(Format("%s~Archiv-%x.tmp", {"/tmp/", 0x1A2Bu}), "/tmp/~Archiv-1A2B.tmp");
    EXPECT_EQ(Format("Segment %d of %d", {3, 12}), "Segment 3 of 12");
    EXPECT_EQ(Format("%.0n bytes  %s", {1536.0, "03/15/23 12:00:00"}),
              "1,536 bytes  03/15/23 12:00:00");
    EXPECT_EQ(Format("100%% of %s", {"x"}), "100% of x");
}

TEST(TextFormatTest, Integers) {
    EXPECT_EQ(Format("%d", {-42}), "-42");
    EXPECT_EQ(Format("%d", {4000000000u}), "4000000000");
    EXPECT_EQ(Format("%x", {255}), "FF");
    // The width follows the argument's type: an int of -1 gives eight digits, while 64-bit values
    // may give up to sixteen.
    EXPECT_EQ(Format("%x", {-1}), "FFFFFFFF");
    EXPECT_EQ(Format("%x", {std::int64_t{0x123456789AB}}), "123456789AB");
    EXPECT_EQ(Format("%x", {INT64_MIN}), "8000000000000000");
}

TEST(TextFormatTest, NumbersWithThousandsSeparators) {
    // The smallest 64-bit value has no positive counterpart, so its sign needs care. A value that
    // rounds to zero loses its minus: -0.4 gives "0".
    const std::pair<TFormatArg, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1234567, "-1,234,567"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
        {1234567.5, "1,234,568"},
        {2.5, "3"}, // halves away from zero
        {-2.5, "-3"},
        {0.4, "0"},
        {-0.4, "0"},
        {1e20, "100,000,000,000,000,000,000"},
    };
    for (const auto& [arg, expected] : cases)
        EXPECT_EQ(Format("%.0n", {arg}), expected);
}

TEST(TextFormatTest, LeavesPlaceholdersItCannotFill) {
    EXPECT_EQ(Format("%s and %s", {"a"}), "a and %s");
    EXPECT_EQ(Format("%d then %s", {"a", "b"}),
              "%d then b"); // the wrong kind still uses its argument
    EXPECT_EQ(Format("%x %.0n %s", {1.5, "x", 7}), "%x %.0n %s");
    EXPECT_EQ(Format("%.0n", {std::numeric_limits<double>::infinity()}), "%.0n");
    EXPECT_EQ(Format("%d", {}), "%d");
}

TEST(TextFormatTest, OtherPercentSignsAreText) {
    EXPECT_EQ(Format("50% off %s", {"x"}), "50% off x");
    // Unknown forms use up no argument and are copied unchanged.
    EXPECT_EQ(Format("%5d %q %", {1}), "%5d %q %");
    EXPECT_EQ(Format("%.1n", {1.0}), "%.1n");
}

} // namespace
