// The self-extractor's numbering of its languages and overwrite modes, kept
// in its settings record's header (sfx/TagInfo.h) for zyk, the window and
// the stub alike.
#include "sfx/TagInfo.h"
#include "sfx/stub/StubOptions.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(SfxNumbering, EveryLanguageHasTheNumberOfItsPlaceInTheTable) {
    for (std::size_t i = 0; i < std::size(kSfxLanguages); ++i)
        EXPECT_EQ(StubLanguageOf(kSfxLanguages[i].Language), i) << kSfxLanguages[i].Code;
    // Simplified Chinese is spoken as Chinese; a language the stub lacks, as English.
    EXPECT_EQ(StubLanguageOf(TLanguage::lgChineseGB), 3);
    EXPECT_EQ(StubLanguageOf(TLanguage::lgDanish), 1);
    EXPECT_EQ(StubLanguageOf(TLanguage::lgCzech), 1);
}

// The stub's own list of mode names is the record's, in the record's order.
TEST(SfxNumbering, TheStubNamesTheOverwriteModesAsTheRecordNumbersThem) {
    EXPECT_TRUE(std::ranges::equal(kOverwriteModeNames, kSfxOverwriteModeNames));
}
