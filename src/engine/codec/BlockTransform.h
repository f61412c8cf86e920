#pragma once

#include "engine/codec/BlockCodec.h"
#include "engine/codec/BlockCompression.h"
#include "engine/crypto/BlockSealing.h"
#include "engine/crypto/KeyRing.h"

#include <cstdint>
#include <span>

// The one way a block takes between a file's bytes and its stored form, the
// same on the caller's thread and on a worker: only the steps differ. A
// worker uses the built-in steps (TBlockTools); the caller's thread uses its
// component's virtual steps, which fire the block events when they are
// assigned.

enum class TBlockStatus {
    Done,
    CompressFailed,   // the compressor reported an error
    Damaged,          // the stored form cannot be an encrypted block
    BadCrc,           // the CRC of the stored form does not match
    UncompressFailed, // the stream does not inflate within the block size
};

struct TBlockJob {
    enum class TKind { Pack, Unpack };

    TKind Kind = TKind::Pack;
    // In: the source bytes (Pack) or the stored bytes (Unpack). Out: room for
    // the result; both hold the block buffer size. The buffers belong to
    // whoever fills the job: a pipeline's jobs or the component's own two.
    std::span<std::uint8_t> In;
    std::span<std::uint8_t> Out;
    std::int32_t InSize = 0;
    // Blowfish: the ring whose key enciphers the block, read by the worker
    // and never copied. Null for a block that is not encrypted.
    const TKeyRing* Keys = nullptr;
    bool Encrypted = false;
    // Format 2: the key that seals an encrypted block (Keys unused) and the
    // place it is bound to (Place.Compressed is filled in by the job). Null
    // for Blowfish; the Prepare calls reset it.
    const TArchiveKey* Sealing = nullptr;
    TBlockPlace Place;

    // The archive's codec (both kinds); Pack: its level, and whether the
    // archive keeps compressed blocks.
    TBlockCoding Coding;
    bool CompressArchive = false;
    // Unpack: the stored block's flag and CRC, and the most bytes it may inflate to.
    bool Compressed = false;
    std::uint32_t Crc = 0;
    std::int32_t OutLimit = 0;

    // Results. Pack: Result holds the stored form (Compressed and Crc as
    // written). Unpack: Result holds the block's uncompressed bytes.
    TBlockStatus Status = TBlockStatus::Done;
    const std::uint8_t* Result = nullptr;
    std::int32_t ResultSize = 0;

    // keys: the ring of an encrypted block (Blowfish, or format 2's when
    // Sealing is set afterwards), null for a block that is not encrypted.
    void PreparePack(std::int32_t n, TBlockCoding coding, bool compressArchive,
                     const TKeyRing* keys);
    void PrepareUnpack(std::int32_t stored, TCodec codec, bool compressed, std::uint32_t crc,
                       bool encrypted, const TKeyRing& keys, std::int32_t outLimit);
};

// The steps of packing a block that a component's events may replace.
class TPackSteps {
public:
    // Compresses job.In's InSize bytes into dest; destSize: in, the capacity;
    // out, the bytes produced. Only a result smaller than the block is kept.
    virtual bool Compress(const TBlockJob& job, std::uint8_t* dest, std::int32_t& destSize) = 0;
    // Enciphers size bytes in place with Blowfish; returns the encrypted size.
    virtual std::int32_t Encipher(const TBlockJob& job, std::uint8_t* data, std::int32_t size) = 0;

protected:
    ~TPackSteps() = default;
};

// The steps of unpacking a block that a component's events may replace.
class TUnpackSteps {
public:
    // Uncompresses srcSize bytes at src, a block of job's codec, into dest;
    // the conventions of TPackSteps::Compress.
    virtual bool Uncompress(const TBlockJob& job, std::uint8_t* dest, std::int32_t& destSize,
                            const std::uint8_t* src, std::int32_t srcSize) = 0;
    // Deciphers in place; returns the plain size, or -1 for a stored form
    // that cannot be an encrypted block.
    virtual std::int32_t Decipher(const TBlockJob& job, std::uint8_t* data, std::int32_t size) = 0;

protected:
    ~TUnpackSteps() = default;
};

// The built-in steps: one zlib stream or zstd frame per block, and Blowfish.
// One set per thread: nothing of it may be shared.
class TBlockTools final : public TPackSteps, public TUnpackSteps {
public:
    bool Compress(const TBlockJob& job, std::uint8_t* dest, std::int32_t& destSize) override;
    std::int32_t Encipher(const TBlockJob& job, std::uint8_t* data, std::int32_t size) override;
    bool Uncompress(const TBlockJob& job, std::uint8_t* dest, std::int32_t& destSize,
                    const std::uint8_t* src, std::int32_t srcSize) override;
    std::int32_t Decipher(const TBlockJob& job, std::uint8_t* data, std::int32_t size) override;

    // The component's steps without their events. Compressing gives a
    // stream smaller than the block, or destSize at least srcSize when it
    // would not be smaller (stored as read).
    bool CompressWith(TBlockCoding coding, std::uint8_t* dest, std::int32_t& destSize,
                      const std::uint8_t* src, std::int32_t srcSize);
    bool UncompressWith(TCodec codec, std::uint8_t* dest, std::int32_t& destSize,
                        const std::uint8_t* src, std::int32_t srcSize);
    TBlockCipher& Cipher() { return cipher_; }
    // Forgets the key schedule.
    void Wipe() noexcept { cipher_.Wipe(); }

private:
    TBlockCompressor compressor_;
    TBlockDecompressor decompressor_;
    TBlockCipher cipher_;
};

// Compress (keeping the stream only when it is smaller than the block), CRC
// of the stored form, encrypt or seal: the stored form is what the writer
// writes. Status tells whether it worked.
void PackBlock(TPackSteps& steps, TBlockJob& job);
// Decrypt or open, check the CRC, inflate: nothing of a block that fails a
// check comes out. Status tells whether it worked.
void UnpackBlock(TUnpackSteps& steps, TBlockJob& job);
