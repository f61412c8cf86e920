#pragma once

#include "engine/ArchiveTypes.h"

#include <optional>
#include <string_view>

// MessageText of the writing keys (ARCH_MESSAGE): kept apart, so that a
// program that only reads carries none of these texts.
std::optional<std::string_view> WritingMessageText(TLanguage language, std::string_view key);
