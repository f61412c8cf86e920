#pragma once

#include <span>

// One (string id, text) pair of an interface language table. Texts are UTF-8;
// a CR ("\r") separates the lines of an item list.
struct TTranslationEntry {
    int Id;
    const char* Text;
};

// The tables, each in ascending id order.
std::span<const TTranslationEntry> EnglishTable();
std::span<const TTranslationEntry> FrenchTable();
std::span<const TTranslationEntry> GermanTable();
std::span<const TTranslationEntry> ChineseTable(); // for lgChinese and lgChineseGB
std::span<const TTranslationEntry> PortugueseTable();
std::span<const TTranslationEntry> ItalianTable();
std::span<const TTranslationEntry> RussianTable();
std::span<const TTranslationEntry> SpanishTable();
std::span<const TTranslationEntry> DanishTable();
std::span<const TTranslationEntry> DutchTable();
std::span<const TTranslationEntry> CzechTable();
