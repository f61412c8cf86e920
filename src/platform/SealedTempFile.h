#pragma once

#include "platform/FileStream.h"
#include "platform/OffsetCipher.h"
#include "platform/UniqueFd.h"

#include <memory>
#include <string>

// A temporary file without a name whose bytes are enciphered under a random
// key of its own (TOffsetCipher): what it holds never reaches a disk in the
// clear, and it is gone when the process ends, however it ends. An unnamed
// file in the temporary folder (O_TMPFILE), or one in memory where that folder's
// file system has none. Bytes never written read as noise, not as zeros.
class TSealedTempFile {
public:
    // Raises EFOpenError with the system's reason when it cannot be made.
    TSealedTempFile();
    TSealedTempFile(const TSealedTempFile&) = delete;
    TSealedTempFile& operator=(const TSealedTempFile&) = delete;

    // A name of the file (/proc/self/fd/N) for its status and its date; its
    // bytes are read and written only through Open.
    const std::string& Path() const { return path_; }
    // A stream over the plain bytes, for reading and writing.
    std::unique_ptr<TFileStream> Open() const;
    // other takes the place of this file, its bytes and key under this
    // file's Path; the bytes this file had are gone. No stream of either may
    // be open. Raises EFOpenError when it cannot.
    void Replace(TSealedTempFile&& other);

private:
    UniqueFd fd_;
    std::shared_ptr<const TOffsetCipher> cipher_;
    std::string path_;
    // Where it is, for messages: the folder, or memory.
    std::string place_;
};
