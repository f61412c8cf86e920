#pragma once

#include "engine/ArchiveTypes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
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

// The tables, sorted by key: in texts/ those of the core and reading keys,
// in writing/ those of the writing keys, so that a program that only reads
// links none of the writer's texts.
#define MESSAGE_LANGUAGE(member, name)                                                             \
    std::span<const TMessageEntry> name##MessageTexts();                                           \
    std::span<const TMessageEntry> name##WritingTexts();
#include "engine/messages/Languages.def"
#undef MESSAGE_LANGUAGE

using TMessageTable = std::span<const TMessageEntry> (*)();

// The text of key in the table of language among tables, which lists one
// table per language in the order of Languages.def; nothing for lgAutomatic.
std::optional<std::string_view> TextIn(std::span<const TMessageTable> tables, TLanguage language,
                                       std::string_view key);
