#pragma once

#include "engine/ArchiveTypes.h"
#include "engine/LanguageDetection.h" // DetectUserLanguage: the engine's mapping, shared

// Switches the interface to language: lgAutomatic becomes DetectUserLanguage(), then the
// table of that language and Qt's translation for it are loaded, and every registered form
// is re-applied and notified.
void ApplyLanguage(TLanguage language);
