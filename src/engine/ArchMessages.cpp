// The writing set, apart from the others: its texts come with it, and a
// program that only reads links neither.
#include "engine/Messages.h"
#include "engine/messages/WritingTexts.h"

TArchMessages::TArchMessages() {
    Initialise();
}

void TArchMessages::ForEachKey(const KeyVisitor& visit) {
    TExtrMessages::ForEachKey(visit);
#define CORE_MESSAGE(key)
#define EXTR_MESSAGE(key)
#define ARCH_MESSAGE(key) visit(#key, key);
#include "engine/messages/MessageKeys.def"
#undef CORE_MESSAGE
#undef EXTR_MESSAGE
#undef ARCH_MESSAGE
}

std::optional<std::string_view> TArchMessages::BuiltInText(TLanguage language,
                                                           std::string_view key) const {
    if (auto found = TExtrMessages::BuiltInText(language, key)) return found;
    return WritingMessageText(language, key);
}
