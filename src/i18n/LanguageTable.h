#pragma once

#include <span>

// One (string id, text) pair of an interface language table. Texts are UTF-8;
// a CR ("\r") separates the lines of an item list.
struct TTranslationEntry {
    int Id;
    const char* Text;
};

// The lines of the language list (id 1018) after its first, "Automatic": each language in
// its own words, the same in every table, in the order of TLanguage.
#define VELMORA_LANGUAGE_NAMES                                                                              \
    "English\rFrançais\r中文 (繁體)\r中文 (简体)\rPortuguês\rDeutsch\rItaliano\rРусский\r" \
    "Español\rDansk\rNederlands\rČeština"

// The tables, each in ascending id order.
std::span<const TTranslationEntry> EnglishTable();
std::span<const TTranslationEntry> FrenchTable();
std::span<const TTranslationEntry> GermanTable();
std::span<const TTranslationEntry> ChineseTable();           // Traditional, lgChinese
std::span<const TTranslationEntry> ChineseSimplifiedTable(); // lgChineseGB
std::span<const TTranslationEntry> PortugueseTable();
std::span<const TTranslationEntry> ItalianTable();
std::span<const TTranslationEntry> RussianTable();
std::span<const TTranslationEntry> SpanishTable();
std::span<const TTranslationEntry> DanishTable();
std::span<const TTranslationEntry> DutchTable();
std::span<const TTranslationEntry> CzechTable();
