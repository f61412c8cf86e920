#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TBlowFish;

// The work on one data block, as functions of their inputs only, so that
// blocks can later be handled on several threads.

// One complete zlib stream per block (window bits 15, memory level 8, default
// strategy), one call with Z_FINISH. The stream is kept and reset between
// blocks, so no memory is allocated per block.
class TZlibDeflater {
public:
    TZlibDeflater();
    ~TZlibDeflater();
    TZlibDeflater(const TZlibDeflater&) = delete;
    TZlibDeflater& operator=(const TZlibDeflater&) = delete;

    enum class TResult { Done, DoesNotFit, Failed };
    // destSize: in, the capacity; out, the bytes produced (Done only).
    TResult Compress(std::uint8_t* dest, std::int32_t& destSize, const std::uint8_t* src,
                     std::int32_t srcSize, int level);

private:
    struct State;
    std::unique_ptr<State> state_;
};

class TZlibInflater {
public:
    TZlibInflater();
    ~TZlibInflater();
    TZlibInflater(const TZlibInflater&) = delete;
    TZlibInflater& operator=(const TZlibInflater&) = delete;

    // True when the stream ends within the capacity; destSize: in, the
    // capacity; out, the bytes produced.
    bool Uncompress(std::uint8_t* dest, std::int32_t& destSize, const std::uint8_t* src,
                    std::int32_t srcSize);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The standard CRC-32 of a block's stored form.
std::uint32_t BlockCrc(const std::uint8_t* data, std::int32_t size);

// Bytes an encrypted block of `size` bytes occupies: padded to a multiple of
// 8, plus one plain byte holding the pad count.
inline std::int32_t EncryptedSize(std::int32_t size) {
    return size + (8 - size % 8) % 8 + 1;
}

// Enciphers `size` bytes in place with Blowfish in ECB under `key`; the room
// behind them must hold EncryptedSize(size) bytes. The pad bytes are zero.
// Returns the encrypted size.
std::int32_t EncipherBlock(TBlowFish& cipher, const std::string& key, std::uint8_t* data,
                           std::int32_t size);

// Deciphers an encrypted block in place; returns the plain size, or -1 when
// the stored form cannot be an encrypted block (damaged archive).
std::int32_t DecipherBlock(TBlowFish& cipher, const std::string& key, std::uint8_t* data,
                           std::int32_t size);
