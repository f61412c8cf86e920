#pragma once

#include "engine/ArchiveTypes.h"

#include <string_view>

// The language chosen for lgAutomatic: the process locale's language mapped to
// the languages that have texts, English for any other. Never lgChineseGB.
TLanguage DetectUserLanguage();

// The same mapping for a given ISO 639 language code ("fr", "zh", ...).
TLanguage LanguageForLocaleCode(std::string_view code);
