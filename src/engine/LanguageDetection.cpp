/*
 * Resolves the automatic setting in steps: EffectiveLanguage asks DetectUserLanguage, which hands
 * the locale's code to the table lookup in LanguageForLocaleCode.
 */
#include "engine/LanguageDetection.h"

#include "platform/Locale.h"

#include <string>

TLanguage LanguageForLocaleCode(std::string_view code) {
    struct Mapping {
        std::string_view code;
        TLanguage language;
    };
    static constexpr Mapping kMappings[] = {
        {"zh", TLanguage::lgChinese},    {"cs", TLanguage::lgCzech},   {"da", TLanguage::lgDanish},
        {"de", TLanguage::lgGerman},     {"en", TLanguage::lgEnglish}, {"es", TLanguage::lgSpanish},
        {"fr", TLanguage::lgFrench},     {"it", TLanguage::lgItalian}, {"nl", TLanguage::lgDutch},
        {"pt", TLanguage::lgPortuguese}, {"ru", TLanguage::lgRussian},
    };
    // The match is exact, case included, so "FR" or "fr_CA" finds no row and ends as English, just
    // as an empty code does.
    for (const Mapping& m : kMappings)
        if (m.code == code) return m.language;
    return TLanguage::lgEnglish;
}

TLanguage DetectUserLanguage() {
    return LanguageForLocaleCode(UserLocaleLanguage());
}

TLanguage EffectiveLanguage(TLanguage language) {
    return language == TLanguage::lgAutomatic ? DetectUserLanguage() : language;
}
