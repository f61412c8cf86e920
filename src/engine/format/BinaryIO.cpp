/*
 * Moves integers, floating-point values and length-prefixed strings between a stream and memory.
 * Integers are assembled and split by shifts, so the stored bytes don't depend on the host's byte
 * order. Strings build on the Int32 functions, and doubles pass through a 10-byte extended form.
 * Nothing marks a value's type in the stream, so reads must follow the order and widths of the
 * writes.
 */
#include "engine/format/BinaryIO.h"

#include "engine/format/Extended.h"
#include "platform/Exceptions.h"

#include <limits>

namespace {

template <typename T>
T ReadLittleEndian(TStream& stream) {
    std::uint8_t bytes[sizeof(T)];
    stream.ReadBuffer(bytes, sizeof bytes);
    std::uint64_t value = 0;
    // Starts from the last, most significant byte: 34 12 gives 0x12, then 0x1234.
    for (std::size_t i = sizeof(T); i-- > 0;)
        value = (value << 8) | bytes[i];
    return static_cast<T>(value);
}

template <typename T>
void WriteLittleEndian(TStream& stream, T value) {
    std::uint8_t bytes[sizeof(T)];
    auto v = static_cast<std::uint64_t>(value);
    for (std::uint8_t& b : bytes) {
        // The cast keeps the low 8 bits, so 0x1234 goes out as 34 12.
        b = static_cast<std::uint8_t>(v);
        v >>= 8;
    }
    stream.WriteBuffer(bytes, sizeof bytes);
}

} // namespace

std::int32_t ReadInteger(TStream& stream) {
    return static_cast<std::int32_t>(ReadLittleEndian<std::uint32_t>(stream));
}
void WriteInteger(TStream& stream, std::int32_t value) {
    WriteLittleEndian(stream, static_cast<std::uint32_t>(value));
}
std::int64_t ReadInt64(TStream& stream) {
    return static_cast<std::int64_t>(ReadLittleEndian<std::uint64_t>(stream));
}
void WriteInt64(TStream& stream, std::int64_t value) {
    WriteLittleEndian(stream, static_cast<std::uint64_t>(value));
}
std::uint16_t ReadWord(TStream& stream) {
    return ReadLittleEndian<std::uint16_t>(stream);
}
void WriteWord(TStream& stream, std::uint16_t value) {
    WriteLittleEndian(stream, value);
}
std::uint8_t ReadByte(TStream& stream) {
    return ReadLittleEndian<std::uint8_t>(stream);
}
void WriteByte(TStream& stream, std::uint8_t value) {
    WriteLittleEndian(stream, value);
}

double ReadExtended(TStream& stream) {
    std::uint8_t bytes[10];
    stream.ReadBuffer(bytes, sizeof bytes);
    // The stored form is wider than double: extra significand bits are rounded and too large a
    // magnitude becomes infinity.
    return DecodeExtended(bytes);
}

void WriteExtended(TStream& stream, double value) {
    std::uint8_t bytes[10];
    EncodeExtended(value, bytes);
    stream.WriteBuffer(bytes, sizeof bytes);
}

void ReadString(TStream& stream, std::string& s, std::int64_t maxLength) {
    // A short string may simply be read: a stream that ends before it fails
    // the read the same way. Only a longer one is measured against the bytes
    // left before its memory is taken (asking a file's size is a system call).
    constexpr std::int32_t kReadWithoutCheck = 4096;
    const std::int32_t length = ReadInteger(stream);
    // A negative length must be refused here, since the cast to size_t below would make it huge.
    if (length < 0 || length > maxLength ||
        (length > kReadWithoutCheck && length > stream.Size() - stream.Position()))
        throw EReadError("Stream read error: bad string length");
    // If the read then fails, s already has its new size and has lost its old content.
    s.resize(static_cast<std::size_t>(length));
    stream.ReadBuffer(s.data(), s.size());
}

void WriteString(TStream& stream, const std::string& s) {
    // Checked before the length goes out, so a refused string writes nothing.
    if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EWriteError("Stream write error: string too long");
    WriteInteger(stream, static_cast<std::int32_t>(s.size()));
    stream.WriteBuffer(s.data(), s.size());
}
