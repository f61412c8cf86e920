#pragma once

#include "engine/ArchiveTypes.h"

#include <optional>
#include <span>
#include <string_view>

// The built-in texts of the archive component's messages, keyed by message
// name ("BadCRC", "KeyTooShort", ...), in UTF-8. Returns nothing when the
// language has no text for the key (such a key keeps its previous text) and
// for lgAutomatic.
std::optional<std::string_view> MessageText(TLanguage language, std::string_view key);

// Every message key, in property order (messages/MessageKeys.def).
std::span<const std::string_view> MessageKeys();
