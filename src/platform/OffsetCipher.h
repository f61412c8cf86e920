#pragma once

#include "platform/SecureMemory.h"

#include <cstddef>
#include <cstdint>

// A stream cipher (XChaCha20) whose bytes at any offset are enciphered on
// their own, the block counter taken from the offset: for a temporary file
// written and read in any order. It keeps the bytes from whoever reads the
// disk; it tells no change, since nobody else writes the file. Its key and
// nonce are random, made for one file, and live in locked memory that is
// wiped when the cipher goes.
class TOffsetCipher {
public:
    TOffsetCipher();
    TOffsetCipher(const TOffsetCipher&) = delete;
    TOffsetCipher& operator=(const TOffsetCipher&) = delete;

    // Enciphers (or deciphers: the same) size bytes in place, which stand at
    // offset in the file.
    void Apply(std::uint8_t* data, std::size_t size, std::int64_t offset) const;

private:
    // The key, then the nonce.
    TSecureText secret_;
};
