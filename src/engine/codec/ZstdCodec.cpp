#include "engine/codec/ZstdCodec.h"

#include <zstd.h>
#include <zstd_errors.h>

void TZstdCompressor::TFreeContext::operator()(ZSTD_CCtx_s* c) const {
    ZSTD_freeCCtx(c);
}

TZstdCompressor::TZstdCompressor() = default;
TZstdCompressor::~TZstdCompressor() = default;

TCompressResult TZstdCompressor::Compress(std::uint8_t* dest, std::int32_t& destSize,
                                          const std::uint8_t* src, std::int32_t srcSize,
                                          int level) {
    if (level < 1 || level > MaxCodecLevel(TCodec::cdZstd) || srcSize < 0 || destSize < 0)
        return TCompressResult::Failed;
    if (!context_) context_.reset(ZSTD_createCCtx());
    if (!context_) return TCompressResult::Failed;
    // The one-call form takes the level's parameters, sized for this block
    // (so its window never exceeds the block), the content size in the frame
    // and no checksum.
    const std::size_t produced =
        ZSTD_compressCCtx(context_.get(), dest, static_cast<std::size_t>(destSize), src,
                          static_cast<std::size_t>(srcSize), level);
    if (ZSTD_isError(produced))
        return ZSTD_getErrorCode(produced) == ZSTD_error_dstSize_tooSmall
                   ? TCompressResult::DoesNotFit
                   : TCompressResult::Failed;
    destSize = static_cast<std::int32_t>(produced);
    return TCompressResult::Done;
}

void TZstdDecompressor::TFreeContext::operator()(ZSTD_DCtx_s* d) const {
    ZSTD_freeDCtx(d);
}

TZstdDecompressor::TZstdDecompressor() : context_(ZSTD_createDCtx()) {}
TZstdDecompressor::~TZstdDecompressor() = default;

bool TZstdDecompressor::Uncompress(std::uint8_t* dest, std::int32_t& destSize,
                                   const std::uint8_t* src, std::int32_t srcSize) {
    if (!context_ || srcSize < 0 || destSize < 0) return false;
    const auto stored = static_cast<std::size_t>(srcSize);
    // One frame and nothing else: a second frame, a skippable frame or any
    // byte past the first frame is damage.
    if (ZSTD_findFrameCompressedSize(src, stored) != stored) return false;
    // The declared size bounds the output before anything is decoded.
    const unsigned long long declared = ZSTD_getFrameContentSize(src, stored);
    if (declared == ZSTD_CONTENTSIZE_UNKNOWN || declared == ZSTD_CONTENTSIZE_ERROR ||
        declared > static_cast<unsigned long long>(destSize))
        return false;
    const std::size_t produced = ZSTD_decompressDCtx(context_.get(), dest, declared, src, stored);
    if (ZSTD_isError(produced) || produced != declared) return false;
    destSize = static_cast<std::int32_t>(produced);
    return true;
}
