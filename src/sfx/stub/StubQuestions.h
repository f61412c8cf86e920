#pragma once

#include "sfx/stub/StubTexts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The stub's own questions, asked through the process-wide prompt (the
// terminal, like the archive component's questions about keys and existing
// files). Each answer is nullopt when the user cancelled: end of input,
// Ctrl+C, or no terminal to ask on.

// True when the process has a terminal to ask on.
bool CanAskUser();

// The extraction folder, proposed is shown as the default; absolute.
std::optional<std::string> AskFolder(const TStubTexts& texts, const std::string& proposed);

// The masks of the files to extract; empty for all files.
std::optional<std::vector<std::string>> AskMasks(const TStubTexts& texts);

// The overwrite mode's index, proposed being the default.
std::optional<int> AskOverwriteMode(const TStubTexts& texts, int proposed);

// True when the user agrees to run the command shown.
bool ConfirmRun(const TStubTexts& texts, const std::string& commandText);

// Masks separated by ";"; "*" alone, or no mask at all, means every file.
std::vector<std::string> SplitMasks(std::string_view text);
