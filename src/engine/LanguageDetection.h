#pragma once

#include "engine/ArchiveTypes.h"

#include <string_view>

// The language chosen for lgAutomatic: the process locale's language mapped to
// the languages that have texts, English for any other. Never lgChineseGB.
TLanguage DetectUserLanguage();

// The language whose texts a component set to `language` shows: the detected
// one for lgAutomatic, any other as it is.
TLanguage EffectiveLanguage(TLanguage language);

// The same mapping for a given ISO 639 language code ("fr", "zh", ...).
TLanguage LanguageForLocaleCode(std::string_view code);
