/*
 * Finds a message's text by language and key: the language becomes a position in Languages.def,
 * that position picks a table function, and a binary search in the table it returns finds the key.
 * The reading and the writing texts share this search through TextIn, each with its own list of
 * table functions.
 */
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

// Holds functions rather than spans, so that the array is a compile-time constant without the
// tables' definitions. Its order has to match the count in PositionOf.
constexpr TMessageTable kTables[] = {
#define MESSAGE_LANGUAGE(member, name) name##MessageTexts,
#include "engine/messages/Languages.def"
#undef MESSAGE_LANGUAGE
};

// The position of a language in Languages.def, or -1.
int PositionOf(TLanguage language) {
    int position = 0;
// Each language expands to a test and an increment, so the third one listed gives 2.
#define MESSAGE_LANGUAGE(member, name)                                                             \
    if (language == TLanguage::member) return position;                                            \
    ++position;
#include "engine/messages/Languages.def"
#undef MESSAGE_LANGUAGE
    return -1;
}

} // namespace

std::optional<std::string_view> TextIn(std::span<const TMessageTable> tables, TLanguage language,
                                       std::string_view key) {
    const int position = PositionOf(language);
    if (position < 0 || position >= static_cast<int>(tables.size())) return std::nullopt;
    const std::span<const TMessageEntry> table = tables[static_cast<std::size_t>(position)]();
    // The search needs a table sorted by key and stops at the first key not below the one sought.
    // UnknownCodec in the Czech table stops at UnknownVersion, which the equality test then
    // rejects.
    const auto found = std::ranges::lower_bound(table, key, {}, &TMessageEntry::key);
    if (found == table.end() || found->key != key) return std::nullopt;
    return found->text;
}

std::optional<std::string_view> MessageText(TLanguage language, std::string_view key) {
    return TextIn(kTables, language, key);
}

std::span<const std::string_view> MessageKeys() {
    return kKeys;
}
