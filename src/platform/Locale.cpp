/*
 * Finds the user's language from the leading letters of the first locale variable that is set and
 * not empty. That variable alone decides: LC_ALL=C gives an empty result even when LANG=fr_FR.
 */
#include "platform/Locale.h"

#include <cctype>
#include <cstdlib>

std::string UserLocaleLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        std::string language;
        for (const char* p = value; std::isalpha(static_cast<unsigned char>(*p)); ++p)
            language += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        if (language == "c" || language == "posix") return {};
        return language;
    }
    return {};
}
