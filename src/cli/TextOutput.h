#pragma once

#include "platform/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// Text from an archive made safe for a terminal: decoded as stored names are
// (UTF-8, else Windows-1252) and with every control character shown as "?",
// so that a name cannot move the cursor or change colours. A byte kept from a
// Linux name that no stored name can hold as it is shows as itself ("\\") or,
// when it is not text, in octal ("\\351").
std::string DisplayText(std::string_view text);

// The text cut to at most `columns` characters (UTF-8 code points).
std::string CutToColumns(std::string_view text, int columns);

// Local date and time as ISO 8601 with the local offset of that moment:
// "2024-03-15T12:30:00+01:00".
std::string IsoDateTime(TDateTime moment);

// Local date and time for tables: "2024-03-15 12:30".
std::string ShortDateTime(TDateTime moment);

// The names of the header flags that are set, separated by ", ".
std::string HeaderFlagNames(std::uint8_t flags);
