/*
 * Looks up the writing keys' texts by handing TextIn its own list of table functions, one per
 * language in Languages.def order.
 */
#include "engine/messages/WritingTexts.h"

#include "engine/messages/MessageTable.h"

namespace {

constexpr TMessageTable kTables[] = {
#define MESSAGE_LANGUAGE(member, name) name##WritingTexts,
#include "engine/messages/Languages.def"
#undef MESSAGE_LANGUAGE
};

} // namespace

std::optional<std::string_view> WritingMessageText(TLanguage language, std::string_view key) {
    return TextIn(kTables, language, key);
}
