#pragma once

#include <cstddef>
#include <cstdint>

// A seekable byte stream. ReadBuffer and WriteBuffer raise EReadError and
// EWriteError when not every byte could be moved.
class TStream {
public:
    virtual ~TStream() = default;

    // Move up to count bytes; return how many were moved.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;

    virtual std::int64_t Position() const = 0;
    virtual void Seek(std::int64_t position) = 0;
    virtual std::int64_t Size() = 0;
    // Cut or extend the stream at the current position.
    virtual void Truncate() = 0;
    // Push buffered bytes to the file system.
    virtual void Flush() {}

    void ReadBuffer(void* buffer, std::size_t count);
    void WriteBuffer(const void* buffer, std::size_t count);
    void SeekBy(std::int64_t delta) { Seek(Position() + delta); }
};
