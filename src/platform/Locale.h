#pragma once

#include <string>

// The language part of the process locale ("fr" for LANG=fr_FR.UTF-8), taken
// from LC_ALL, LC_MESSAGES and LANG in that order, lower-cased; empty when none
// of them names a language ("C" and "POSIX" name none).
std::string UserLocaleLanguage();
