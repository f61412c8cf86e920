#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class TBlowFish;
class TKeyRing;
struct libdeflate_compressor;
struct libdeflate_decompressor;

// What a compressor made of a block: its compressed form (Done), nothing
// because that would not be smaller than the capacity (DoesNotFit), or an error.
enum class TCompressResult { Done, DoesNotFit, Failed };

// The work on one data block, as functions of their inputs only, so that
// blocks can be handled on several threads: each thread owns its own
// deflater, inflater and cipher.

// One complete zlib stream per block (RFC 1950: two-byte header, deflate data,
// Adler-32), made in one call over the whole block. libdeflate does this about
// twice as fast as zlib at every level and compresses at least as well; each
// level's compressor is made once and kept, so no memory is allocated per block.
class TDeflater {
public:
    TDeflater();
    ~TDeflater();
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;

    // level: a zlib level, 0 to 9, or -1 for zlib's default (6).
    // destSize: in, the capacity; out, the bytes produced (Done only).
    TCompressResult Compress(std::uint8_t* dest, std::int32_t& destSize, const std::uint8_t* src,
                             std::int32_t srcSize, int level);

private:
    struct TFreeCompressor {
        void operator()(libdeflate_compressor* c) const;
    };
    std::array<std::unique_ptr<libdeflate_compressor, TFreeCompressor>, 10> compressors_;
};

// Inflates one zlib stream; any reader that follows RFC 1950 (zlib's own
// inflate among them) reads what TDeflater writes, and this reads any stream
// zlib writes.
class TInflater {
public:
    TInflater();
    ~TInflater();
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;

    // True when the stream ends within the capacity and its Adler-32 matches;
    // destSize: in, the capacity; out, the bytes produced.
    bool Uncompress(std::uint8_t* dest, std::int32_t& destSize, const std::uint8_t* src,
                    std::int32_t srcSize);

private:
    struct TFreeDecompressor {
        void operator()(libdeflate_decompressor* d) const;
    };
    std::unique_ptr<libdeflate_decompressor, TFreeDecompressor> decompressor_;
};

// The standard CRC-32 of a block's stored form.
std::uint32_t BlockCrc(const std::uint8_t* data, std::int32_t size);

// Bytes an encrypted block of `size` bytes occupies: padded to a multiple of
// 8, plus one plain byte holding the pad count.
inline std::int32_t EncryptedSize(std::int32_t size) {
    return size + (8 - size % 8) % 8 + 1;
}

// Blowfish for blocks under the key of a ring, keeping the key schedule while
// the ring's key stays the same: the schedule costs as much as enciphering
// 4 KiB, which is a whole small file. The schedule, which is as good as the
// key, lives in locked memory and is wiped; the key text is read from the
// ring and never copied. The results are those of EncipherBlock and
// DecipherBlock below.
class TBlockCipher {
public:
    TBlockCipher();
    ~TBlockCipher();
    TBlockCipher(const TBlockCipher&) = delete;
    TBlockCipher& operator=(const TBlockCipher&) = delete;

    TBlowFish& Cipher() { return *cipher_; }
    std::int32_t Encipher(const TKeyRing& keys, std::uint8_t* data, std::int32_t size);
    std::int32_t Decipher(const TKeyRing& keys, std::uint8_t* data, std::int32_t size);
    // Forgets the key schedule.
    void Wipe() noexcept;

private:
    void UseKey(const TKeyRing& keys);

    struct TFreeCipher {
        void operator()(TBlowFish* cipher) const;
    };
    std::unique_ptr<TBlowFish, TFreeCipher> cipher_;
    std::uint64_t generation_ = 0;
};

// Enciphers `size` bytes in place with Blowfish in ECB under `key`; the room
// behind them must hold EncryptedSize(size) bytes. The pad bytes are zero.
// Returns the encrypted size.
std::int32_t EncipherBlock(TBlowFish& cipher, std::string_view key, std::uint8_t* data,
                           std::int32_t size);

// Deciphers an encrypted block in place; returns the plain size, or -1 when
// the stored form cannot be an encrypted block (damaged archive).
std::int32_t DecipherBlock(TBlowFish& cipher, std::string_view key, std::uint8_t* data,
                           std::int32_t size);
