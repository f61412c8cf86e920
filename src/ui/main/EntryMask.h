#pragma once

#include <QString>

#include <string>

// The one rule by which the window picks entries with a typed mask: extracting, deleting
// and the add filters alike, and the same as zyk's member patterns. The whole name counts
// and letter case counts ("*.c" takes "a.c" and "sub/y.c", never "main.cpp", "notes.C" or
// "x.c.bak"), and a folder that matches takes everything under it.
bool EntryMatchesMask(const QString& mask, const std::string& storedName);

// The entry's name as zyk shows it ("/" between folders), for the output log.
QString EntryMemberName(const std::string& storedName);
