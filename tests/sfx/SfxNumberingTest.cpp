// The self-extractor's numbering of its languages and overwrite modes, kept
// in its settings record's header (sfx/TagInfo.h) for zyk, the window and
// the stub alike.
#include "sfx/TagInfo.h"

#include <gtest/gtest.h>

TEST(SfxNumbering, EveryLanguageHasTheNumberOfItsPlaceInTheTable) {
    for (std::size_t i = 0; i < std::size(kSfxLanguages); ++i)
        EXPECT_EQ(StubLanguageOf(kSfxLanguages[i].Language), i) << kSfxLanguages[i].Code;
    // Simplified Chinese is spoken as Chinese; a language the stub lacks, as English.
    EXPECT_EQ(StubLanguageOf(TLanguage::lgChineseGB), 3);
    EXPECT_EQ(StubLanguageOf(TLanguage::lgDanish), 1);
    EXPECT_EQ(StubLanguageOf(TLanguage::lgCzech), 1);
}
