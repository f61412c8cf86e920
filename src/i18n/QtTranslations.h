#pragma once

#include "engine/ArchiveTypes.h"

#include <QString>

// Qt's own texts (file and font choosers, standard buttons) in the interface language,
// from the translations of the system's Qt (Debian: qt6-translations-l10n).

// The Qt locale name whose translations go with language ("de", "zh_TW"); empty for
// English and for a value without a table.
QString QtLocaleName(TLanguage language);

// Replaces the installed Qt translation by that of language; English and a language
// whose translation is not installed leave Qt's built-in English. False when one was
// wanted but could not be loaded.
bool LoadQtTranslations(TLanguage language);
