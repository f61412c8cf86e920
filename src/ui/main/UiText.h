#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <string>

// A number rounded to a whole number (halves away from zero) with the thousands
// separators of the user's locale: "%.0n".
QString FormatNumber(double value);

// Fills the placeholders of an interface text in order: "%s" a text, "%d" an integer,
// "%.0n" a number as FormatNumber gives it, "%%" a percent sign. A placeholder without an
// argument stays as it is.
QString FormatText(const QString& pattern, std::initializer_list<QVariant> args);

// The date of a TDateTime in the locale's short date format, and its time of day in the
// locale's long time format (without a time zone).
QString FormatShortDate(double moment);
QString FormatLongTime(double moment);

// A file dialog's name filters from a table text of "description|pattern" pairs
// ("Velmora File Encryption files (*.zyk)|*.zyk"): one "description (pattern)" per pair,
// separated by ";;"; a description that shows its pattern already is kept as it is.
QString FileDialogFilters(const QString& tableText);

// A stored name as zyk prints it: "/" between folders, a "\\" or ":" kept from a Linux name
// as itself, any other byte that is not text in octal ("\\351"), control characters as "?".
QString ShownStoredName(std::string stored);
