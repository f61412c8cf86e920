#pragma once

#include "platform/Stream.h"

#include <cstdint>
#include <string>

// The primitive encodings of every archive record, little-endian. Each raises
// the stream's read or write error when not all bytes can be moved.
std::int32_t ReadInteger(TStream& stream);
void WriteInteger(TStream& stream, std::int32_t value);
std::int64_t ReadInt64(TStream& stream);
void WriteInt64(TStream& stream, std::int64_t value);
std::uint16_t ReadWord(TStream& stream);
void WriteWord(TStream& stream, std::uint16_t value);
std::uint8_t ReadByte(TStream& stream);
void WriteByte(TStream& stream, std::uint8_t value);
double ReadExtended(TStream& stream);
void WriteExtended(TStream& stream, double value);

// Reads an Int32 length, then that many bytes. A length below 0 or above
// maxLength, or beyond the end of the stream, raises EReadError before
// anything is allocated.
void ReadString(TStream& stream, std::string& s, std::int64_t maxLength);
void WriteString(TStream& stream, const std::string& s);
