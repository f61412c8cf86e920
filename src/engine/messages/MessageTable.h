#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// One built-in text of a message: its key (the message set's property name)
// and its text in UTF-8.
struct TMessageEntry {
    std::string_view key;
    std::string_view text;
};

// Each language's table (texts/<Language>.cpp) lists its keys in the message
// set's property order, so that a translator can compare it line by line with
// the English one; a key missing from a table has no text in that language.
// Lookups go through a copy sorted by key, built at compile time.
template <std::size_t N>
constexpr std::array<TMessageEntry, N> SortedByKey(const TMessageEntry (&entries)[N]) {
    std::array<TMessageEntry, N> sorted{};
    std::ranges::copy(entries, sorted.begin());
    std::ranges::sort(sorted, {}, &TMessageEntry::key);
    return sorted;
}

template <std::size_t N>
constexpr bool HasUniqueKeys(const std::array<TMessageEntry, N>& sorted) {
    return std::ranges::adjacent_find(sorted, {}, &TMessageEntry::key) == sorted.end();
}

// The tables, sorted by key.
std::span<const TMessageEntry> EnglishMessageTexts();
std::span<const TMessageEntry> FrenchMessageTexts();
std::span<const TMessageEntry> ChineseMessageTexts();
std::span<const TMessageEntry> ChineseSimplifiedMessageTexts();
std::span<const TMessageEntry> PortugueseMessageTexts();
std::span<const TMessageEntry> GermanMessageTexts();
std::span<const TMessageEntry> ItalianMessageTexts();
std::span<const TMessageEntry> RussianMessageTexts();
std::span<const TMessageEntry> SpanishMessageTexts();
std::span<const TMessageEntry> DanishMessageTexts();
std::span<const TMessageEntry> DutchMessageTexts();
std::span<const TMessageEntry> CzechMessageTexts();
