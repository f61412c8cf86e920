// zyk's own messages in every language of the component.
#include "cli/ZykTexts.h"
#include "engine/Messages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The placeholders of a pattern in order, "%s%d" for "%s has %d".
std::string Placeholders(std::string_view text) {
    std::string found;
    for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 2))
        if (i + 1 < text.size()) found += text.substr(i, 2);
    return found;
}

// A translation with a missing or swapped placeholder would show the wrong
// value in the wrong place, or a bare "%s".
TEST(ZykTexts, EveryLanguageHasEveryTextWithTheEnglishPlaceholders) {
    const TZykTexts& english = ZykTexts(TLanguage::lgEnglish);
    for (int i = 1; i < kLanguageCount; ++i) {
        const TZykTexts& texts = ZykTexts(static_cast<TLanguage>(i));
        for (std::size_t f = 0; f < std::size(kZykTextFields); ++f) {
            const std::string_view text = texts.*kZykTextFields[f];
            EXPECT_FALSE(text.empty()) << "language " << i << ", text " << f;
            EXPECT_EQ(Placeholders(text), Placeholders(english.*kZykTextFields[f]))
                << "language " << i << ": " << text;
        }
    }
}

// Automatic is the language the component's own messages take.
TEST(ZykTexts, AutomaticIsTheLanguageOfTheComponentsMessages) {
    const char* saved = std::getenv("LC_ALL");
    const std::string previous = saved != nullptr ? saved : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    const TArchMessages messages;
    EXPECT_EQ(messages.Yes, "&Ja");
    EXPECT_EQ(&ZykTexts(TLanguage::lgAutomatic), &ZykTexts(TLanguage::lgGerman));
    setenv("LC_ALL", "sv_SE.UTF-8", 1); // no texts for Swedish: English
    EXPECT_EQ(&ZykTexts(TLanguage::lgAutomatic), &ZykTexts(TLanguage::lgEnglish));
    if (saved != nullptr)
        setenv("LC_ALL", previous.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

} // namespace
