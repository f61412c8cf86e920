#pragma once

#include <string_view>

// The masks users type to pick entries by file name: "*" any run of
// characters, "?" one character. A mask without either compares exactly, case
// included; otherwise letters compare without regard to case and the mask only
// has to match a beginning of the name ("*.TXT" matches "notes.txt.bak").
bool MatchMask(std::string_view mask, std::string_view name);
