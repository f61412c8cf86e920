#pragma once

#include "engine/ArchiveTypes.h"
#include "engine/codec/BlockCodec.h"
#include "engine/codec/ZstdCodec.h"

#include <cstdint>

// How a block is compressed: the archive's codec and the level in that
// codec's own numbers (deflate 0 to 9 or -1, zstd 1 to 19).
struct TBlockCoding {
    TCodec Codec = TCodec::cdDeflate;
    int Level = 0;

    bool operator==(const TBlockCoding&) const = default;
};

// The codec's level for a compression level.
int CodecLevelOf(TCodec codec, TCompressionLevel level);

// Compresses blocks with either codec; one per thread. A deflate block whose
// samples do not shrink at deflate's fastest level is not given to the level
// at all (DoesNotFit): compressed or random data would cost its full work for
// nothing (zstd gives up on such data by itself, as fast). The probe looks
// only at the block's bytes, so the result is the same on every thread.
class TBlockCompressor {
public:
    TCompressResult Compress(std::uint8_t* dest, std::int32_t& destSize, const std::uint8_t* src,
                             std::int32_t srcSize, TBlockCoding coding);

private:
    bool Shrinks(const std::uint8_t* src, std::int32_t srcSize);

    TDeflater deflater_;
    TZstdCompressor zstd_;
};

// Uncompresses blocks of either codec into at most the capacity; one per thread.
class TBlockDecompressor {
public:
    // destSize: in, the capacity; out, the bytes produced.
    bool Uncompress(std::uint8_t* dest, std::int32_t& destSize, const std::uint8_t* src,
                    std::int32_t srcSize, TCodec codec);

private:
    TInflater inflater_;
    TZstdDecompressor zstd_;
};
