#include "engine/messages/MessageTexts.h"

#include "engine/messages/MessageTable.h"

#include <algorithm>
#include <span>

namespace {

constexpr std::string_view kKeys[] = {
#define CORE_MESSAGE(key) #key,
#define EXTR_MESSAGE(key) #key,
#define ARCH_MESSAGE(key) #key,
#include "engine/messages/MessageKeys.def"
#undef CORE_MESSAGE
#undef EXTR_MESSAGE
#undef ARCH_MESSAGE
};

std::span<const TMessageEntry> IndexOf(TLanguage language) {
    switch (language) {
    case TLanguage::lgAutomatic:
        return {};
    case TLanguage::lgEnglish:
        return EnglishMessageTexts();
    case TLanguage::lgFrench:
        return FrenchMessageTexts();
    case TLanguage::lgChinese:
        return ChineseMessageTexts();
    case TLanguage::lgChineseGB:
        return ChineseSimplifiedMessageTexts();
    case TLanguage::lgPortuguese:
        return PortugueseMessageTexts();
    case TLanguage::lgGerman:
        return GermanMessageTexts();
    case TLanguage::lgItalian:
        return ItalianMessageTexts();
    case TLanguage::lgRussian:
        return RussianMessageTexts();
    case TLanguage::lgSpanish:
        return SpanishMessageTexts();
    case TLanguage::lgDanish:
        return DanishMessageTexts();
    case TLanguage::lgDutch:
        return DutchMessageTexts();
    case TLanguage::lgCzech:
        return CzechMessageTexts();
    }
    return {};
}

} // namespace

std::optional<std::string_view> MessageText(TLanguage language, std::string_view key) {
    const std::span<const TMessageEntry> index = IndexOf(language);
    const auto found = std::ranges::lower_bound(index, key, {}, &TMessageEntry::key);
    if (found == index.end() || found->key != key) return std::nullopt;
    return found->text;
}

std::span<const std::string_view> MessageKeys() {
    return kKeys;
}
