#pragma once

#include "platform/Stream.h"
#include "platform/UniqueFd.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TOffsetCipher;

enum class TFileMode {
    Create,        // create a file that must not exist yet, read and write
    CreateNew,     // create a file that must not exist yet, readable by the user alone
    OpenRead,      // read only, others may read and write
    OpenReadWrite, // read and write an existing file
};

// A file stream with one buffer for reads and writes, so that the many small
// reads of record fields cost no system call each. Raises EFOpenError when the
// file cannot be opened.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& fileName, TFileMode mode);
    // Takes a file opened for writing (and reading) by the caller; with a
    // cipher, the file holds the bytes enciphered by it (a temporary file).
    TFileStream(UniqueFd fd, const std::string& fileName,
                std::shared_ptr<const TOffsetCipher> cipher = nullptr);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Position() const override { return position_; }
    void Seek(std::int64_t position) override;
    std::int64_t Size() override;
    void Truncate() override;
    void Flush() override;
    // Flush and make the bytes durable on the device.
    void Sync();
    // Takes the room for the first size bytes on the device (the file grows
    // to size when shorter), so that writes below size cannot then fail for
    // a full disk. Raises EWriteError when there is no room.
    void Reserve(std::int64_t size);

    const std::string& FileName() const { return fileName_; }
    // What a failed write, sync or truncation raises, naming the file in the
    // user's language (the system's reason is added); "Cannot write "NAME""
    // until set.
    void SetWriteFailureText(std::string text) { cannotWrite_ = std::move(text); }
    int Fd() const { return fd_.Get(); }

private:
    void FillReadBuffer();
    [[noreturn]] void RaiseWrite(int error) const;
    std::size_t ReadDirect(void* buffer, std::size_t count);
    // Writes count bytes at position (enciphered for a file that is); returns
    // how many went, with errno telling why when not all did.
    std::size_t WriteDirect(const std::uint8_t* data, std::size_t count, std::int64_t position);

    std::string fileName_;
    std::string cannotWrite_;
    UniqueFd fd_;
    std::int64_t position_ = 0;
    std::vector<std::uint8_t> buffer_;
    // Read cache: bytes [cacheStart_, cacheStart_ + cacheLength_) of the file.
    std::int64_t cacheStart_ = 0;
    std::size_t cacheLength_ = 0;
    // Pending writes: bytes [pendingStart_, pendingStart_ + pendingLength_).
    std::int64_t pendingStart_ = 0;
    std::size_t pendingLength_ = 0;
    // A stream that writes holds the file for itself (the archive is locked),
    // so its size is asked once and then follows its own writes; -1: not known.
    bool writes_ = false;
    std::int64_t knownSize_ = -1;
    std::shared_ptr<const TOffsetCipher> cipher_;
    // The enciphered bytes on their way to the file.
    std::vector<std::uint8_t> sealed_;
};
