#pragma once

#include "engine/StoredNames.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// The columns the text takes on a terminal: two for a wide (East Asian)
// character, one for any other.
std::size_t DisplayWidth(std::string_view utf8);

// The text cut to at most `columns` characters (UTF-8 code points).
std::string CutToColumns(std::string_view text, int columns);

// Local date and time as ISO 8601 with the local offset of that moment:
// "2024-03-15T12:30:00+01:00".
std::string IsoDateTime(TDateTime moment);

// Local date and time for tables: "2024-03-15 12:30".
std::string ShortDateTime(TDateTime moment);

// The names of the header flags that are set, separated by ", ".
std::string HeaderFlagNames(std::uint8_t flags);
