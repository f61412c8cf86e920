#include "engine/codec/BlockCompression.h"

#include <array>

int CodecLevelOf(TCodec codec, TCompressionLevel level) {
    const bool zstd = codec == TCodec::cdZstd;
    switch (level) {
    case TCompressionLevel::clMaximum:
        return MaxCodecLevel(codec);
    case TCompressionLevel::clNormal:
        return zstd ? 3 : -1;
    case TCompressionLevel::clFast:
        return zstd ? 2 : 5;
    case TCompressionLevel::clSuperFast:
        return 1;
    case TCompressionLevel::clNone:
        break;
    }
    return 0;
}

namespace {

// Blocks below this are compressed without a probe: the probe would cost
// about as much as the work it saves.
constexpr std::int32_t kProbeFrom = 16 * 1024;
constexpr std::int32_t kSampleSize = 4 * 1024;

} // namespace

bool TBlockCompressor::Shrinks(const std::uint8_t* src, std::int32_t srcSize) {
    // The start, the middle and the end: one part of the block that shrinks
    // is enough to try the whole block.
    const std::array<std::int32_t, 3> starts{0, (srcSize - kSampleSize) / 2, srcSize - kSampleSize};
    std::array<std::uint8_t, kSampleSize> room;
    for (const std::int32_t start : starts) {
        std::int32_t produced = kSampleSize - 1;
        if (deflater_.Compress(room.data(), produced, src + start, kSampleSize, 1) !=
            TCompressResult::DoesNotFit)
            return true;
    }
    return false;
}

TCompressResult TBlockCompressor::Compress(std::uint8_t* dest, std::int32_t& destSize,
                                           const std::uint8_t* src, std::int32_t srcSize,
                                           TBlockCoding coding) {
    if (coding.Level == 0) return TCompressResult::DoesNotFit;
    // zstd finds such data out by itself about as fast as the probe would.
    if (coding.Codec == TCodec::cdZstd)
        return zstd_.Compress(dest, destSize, src, srcSize, coding.Level);
    if (srcSize >= kProbeFrom && !Shrinks(src, srcSize)) return TCompressResult::DoesNotFit;
    return deflater_.Compress(dest, destSize, src, srcSize, coding.Level);
}

bool TBlockDecompressor::Uncompress(std::uint8_t* dest, std::int32_t& destSize,
                                    const std::uint8_t* src, std::int32_t srcSize, TCodec codec) {
    if (codec == TCodec::cdZstd) return zstd_.Uncompress(dest, destSize, src, srcSize);
    return inflater_.Uncompress(dest, destSize, src, srcSize);
}
