/*
 * Keeps a whole stream in one vector, whose size is the stream's size, with a position that reads
 * and writes share.
 */
#pragma once

#include "platform/Stream.h"

#include <vector>

// A stream over bytes held in memory (archives read from a buffer, tests).
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Position() const override { return position_; }
    void Seek(std::int64_t position) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
    void Truncate() override;

    // Refers to the live storage: a later Write or Truncate changes it and may move its data.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    // Never negative, but may lie past the end of bytes_.
    std::int64_t position_ = 0;
};
