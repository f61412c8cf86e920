#include "platform/MemoryStream.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cstring>

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
    const auto size = static_cast<std::int64_t>(bytes_.size());
    // Also keeps the subtraction below from going negative when Seek has left the position past
    // the end.
    if (position_ >= size) return 0;
    const std::size_t n = std::min<std::size_t>(count, static_cast<std::size_t>(size - position_));
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += static_cast<std::int64_t>(n);
    return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
    const auto end = static_cast<std::size_t>(position_) + count;
    // After a seek past the end, resize fills the gap with zeros: 2 bytes written at position 10
    // of a 4-byte stream make it 12 long, with bytes 4 to 9 zero.
    if (end > bytes_.size()) bytes_.resize(end);
    std::memcpy(bytes_.data() + position_, buffer, count);
    position_ = static_cast<std::int64_t>(end);
    return count;
}

void TMemoryStream::Seek(std::int64_t position) {
    if (position < 0) throw EStreamError("Seek before the start of a stream");
    position_ = position;
}

void TMemoryStream::Truncate() {
    bytes_.resize(static_cast<std::size_t>(position_));
}
