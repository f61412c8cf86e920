#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Stepping through UTF-8 text.

// A byte that continues a sequence (10xxxxxx).
bool IsContinuationByte(char c);
// Length of a UTF-8 sequence starting at i when it is well formed, else 0.
// Overlong forms, surrogates and code points above U+10FFFF are not well formed.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);
bool IsValidUtf8(std::string_view text);
// The code point at i of text, i moved past it. A byte that does not begin a
// well-formed sequence stands for itself and takes one byte, as such a byte
// of a stored name stands for one character.
char32_t NextCodePoint(std::string_view text, std::size_t& i);
// Appends a code point below U+10000 as UTF-8.
void AppendUtf8(std::string& out, char32_t code);
