#pragma once

#include "platform/Stream.h"

// Standard output as a stream that only goes forward, for extract --stdout.
// A failed write raises EWriteError with the system's reason.
class TStandardOutput : public TStream {
public:
    std::size_t Read(void*, std::size_t) override { return 0; }
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Position() const override { return written_; }
    // Only to where it stands.
    void Seek(std::int64_t position) override;
    std::int64_t Size() override { return written_; }
    void Truncate() override {}

private:
    std::int64_t written_ = 0;
};
