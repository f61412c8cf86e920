/*
 * Checks UTF-8 decoding, encoding and validation against each other. The table drives single steps
 * of NextCodePoint, which returns a code and moves the index past the bytes it took; the last test
 * encodes four codes and steps through the result to get them back.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

struct StepCase {
    const char* text;
    char32_t code;
    // How far the index must move, in bytes: 3 for the euro sign, 1 for a byte that stands for
    // itself.
    std::size_t length;
};

class Utf8Step : public testing::TestWithParam<StepCase> {};

// A well-formed sequence is one code point; any other byte stands for itself.
TEST_P(Utf8Step, TakesOneCodePointOrOneByte) {
    const StepCase& c = GetParam();
    std::size_t i = 0;
    EXPECT_EQ(NextCodePoint(c.text, i), c.code);
    EXPECT_EQ(i, c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Step,
    testing::Values(StepCase{"a", U'a', 1}, StepCase{"\xC3\xA9x", 0xE9, 2},
                    StepCase{"\xE2\x82\xAC", 0x20AC, 3}, StepCase{"\xF0\x9F\x98\x80", 0x1F600, 4},
                    // Overlong, a surrogate, above U+10FFFF, cut short, a lone continuation.
                    StepCase{"\xC0\x80", 0xC0, 1}, StepCase{"\xED\xA0\x80", 0xED, 1},
                    StepCase{"\xF4\x90\x80\x80", 0xF4, 1}, StepCase{"\xE2\x82", 0xE2, 1},
                    StepCase{"\x80", 0x80, 1}, StepCase{"\xE9t\xE9", 0xE9, 1}));

TEST(Utf8, ValidityAndAppendingAgreeWithTheStepper) {
    std::string text;
    for (char32_t code : {U'A', char32_t{0xE9}, char32_t{0x20AC}, char32_t{0xF0FF}})
        AppendUtf8(text, code);
    EXPECT_TRUE(IsValidUtf8(text));
    std::vector<char32_t> codes;
    // The loop has no step of its own, as NextCodePoint moves i: by 1, 2, 3 and 3 bytes here.
    for (std::size_t i = 0; i < text.size();)
        codes.push_back(NextCodePoint(text, i));
    EXPECT_EQ(codes, (std::vector<char32_t>{U'A', 0xE9, 0x20AC, 0xF0FF}));
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));
    EXPECT_FALSE(IsValidUtf8("ab\xE2\x82"));
}

} // namespace
