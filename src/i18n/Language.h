#pragma once

#include "engine/ArchiveTypes.h"
#include "engine/LanguageDetection.h" // DetectUserLanguage: the engine's mapping, shared

// Switches the interface to language: lgAutomatic becomes DetectInterfaceLanguage(), then
// the table of that language and Qt's translation for it are loaded, dates and numbers take
// that language's formats, and every registered form is re-applied and notified.
void ApplyLanguage(TLanguage language);

// The language lgAutomatic shows: the engine's mapping of the process locale, with the
// Simplified table for a Chinese locale that writes Simplified characters (zh_CN, zh_SG).
TLanguage DetectInterfaceLanguage();
