#pragma once

#include <string_view>

// File-name masks as users know them: "*" any run, "?" one character, letter
// case ignored; "*.*" matches every name, also one without a dot.
bool MatchesFileMask(std::string_view name, std::string_view mask);
