#pragma once

#include "engine/ArchiveTypes.h"

#include <QString>

// The texts of the current interface language, kept in ascending id order. Code that
// composes texts at run time asks GetTranslation directly; the translation registry
// uses it to re-apply the texts of the forms.

// The text of id in the current table; the empty text when the table has none.
QString GetTranslation(int id);

// Inserts the pair keeping the table ordered; a repeated id lands after its earlier entries.
void AddTranslation(int id, const QString& text);

// Clears the table and registers the texts of language: lgChinese the Traditional table,
// lgChineseGB the Simplified one; lgAutomatic (or any value without a table) leaves the table
// empty.
void LoadLanguageTable(TLanguage language);
