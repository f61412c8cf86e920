// Switching the language of the engine's message set.
#include "engine/Messages.h"
#include "engine/Archiver.h"
#include "engine/Prompt.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Setting the language that is already current loads nothing, so the edited text survives;
// switching to another language does load texts and replaces it.
TEST(Messages, SettingTheCurrentLanguageAgainKeepsEditedTexts) {
    TArchMessages m;
    m.SetLanguage(TLanguage::lgEnglish);
    m.BadCRC = "edited";
    m.SetLanguage(TLanguage::lgEnglish);
    EXPECT_EQ(m.BadCRC, "edited");
    m.SetLanguage(TLanguage::lgGerman);
    EXPECT_NE(m.BadCRC, "edited");
}

// Loading a language overwrites just the keys it has a text for. English is set first to give the
// missing Chinese ones a known text to fall back on, and AskOverwrite, which neither language
// fills, stays empty.
TEST(Messages, KeysWithoutTextKeepTheirPreviousText) {
    TArchMessages m;
    m.SetLanguage(TLanguage::lgEnglish);
    m.SetLanguage(TLanguage::lgChinese);
    EXPECT_EQ(m.ExtractingFile, "Extracting %s (%d)");
    EXPECT_EQ(m.Warning, "警告");
    EXPECT_EQ(m.AskOverwrite, "");
}

TEST(Messages, SwitchingPublishesTheDialogCaptions) {
    TArchMessages m;
    m.SetLanguage(TLanguage::lgEnglish);
    m.SetLanguage(TLanguage::lgGerman);
    // DialogTexts() is reached without m: the switch copies the captions to a place shared by the
    // whole process.
    EXPECT_EQ(DialogTexts().Yes, "&Ja");
    EXPECT_EQ(DialogTexts().Warning, "Warnung");
    EXPECT_EQ(DialogTexts().ConfirmFileOverwrite, m.ConfirmFileOverwrite);
    m.SetLanguage(TLanguage::lgEnglish);
    EXPECT_EQ(DialogTexts().Yes, "&Yes");
}

TEST(Messages, AutomaticFollowsTheLocale) {
    const char* saved = std::getenv("LC_ALL");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    TArchMessages m;
    m.SetLanguage(TLanguage::lgEnglish);
    m.SetLanguage(TLanguage::lgAutomatic);
    EXPECT_EQ(m.Yes, "&Oui");
    EXPECT_EQ(m.Language(), TLanguage::lgAutomatic);
    setenv("LC_ALL", "sv_SE.UTF-8", 1); // no texts for Swedish: English
    // Leaving lgAutomatic first matters: setting it while it is current would change nothing, and
    // the new locale would not be read.
    m.SetLanguage(TLanguage::lgEnglish);
    m.SetLanguage(TLanguage::lgAutomatic);
    EXPECT_EQ(m.Yes, "&Yes");
    // A variable that was unset is removed again, not left behind as an empty one.
    if (saved != nullptr)
        setenv("LC_ALL", previous.c_str(), 1);
    else
        unsetenv("LC_ALL");
    m.SetLanguage(TLanguage::lgEnglish);
}

TEST(Messages, KeysByNameAndCopies) {
    TArchMessages m;
    m.SetLanguage(TLanguage::lgEnglish);
    ASSERT_NE(m.Find("CouldNotCompressBlock"), nullptr);
    EXPECT_EQ(*m.Find("BadSignature"), "Bad signature: file \"%s\" is not a valid archive");
    EXPECT_EQ(m.Find("NoSuchKey"), nullptr);

    TMessages base;
    base.SetLanguage(TLanguage::lgEnglish);
    base.BadSignature = "custom";
    // Assign copies the texts as they stand, edits included, from the TMessages object.
    m.Assign(base);
    EXPECT_EQ(m.BadSignature, "custom");

    TArchiver archiver;
    archiver.SetLanguage(TLanguage::lgRussian);
    EXPECT_EQ(archiver.Messages().Yes, "&Да");
    // Puts the shared dialog captions back to English for the tests that follow.
    archiver.SetLanguage(TLanguage::lgEnglish);
}

// A key looked up by name has its texts in every language, not an English
// fallback of the caller's.
TEST(Messages, TheKeyNeededForAWholeArchiveIsTranslated) {
    TArchMessages m;
    m.SetLanguage(TLanguage::lgFrench);
    ASSERT_NE(m.Find("ArchiveKeyNeeded"), nullptr);
    EXPECT_EQ(m.ArchiveKeyNeeded,
              "L'archive est chiffrée en entier : elle ne peut pas être ouverte sans sa clé");
    m.SetLanguage(TLanguage::lgEnglish);
    EXPECT_EQ(*m.Find("ArchiveKeyNeeded"),
              "The archive is encrypted as a whole: it cannot be opened without its key");
}
