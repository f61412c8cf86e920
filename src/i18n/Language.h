#pragma once

#include "engine/ArchiveTypes.h"
#include "engine/LanguageDetection.h" // DetectUserLanguage: the engine's mapping, shared

// Switches the interface to language: lgAutomatic becomes DetectUserLanguage(), then the
// table of that language is loaded and every registered form re-applied and notified.
void ApplyLanguage(TLanguage language);
