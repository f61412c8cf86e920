#pragma once

#include "engine/ArchiveTypes.h"
#include "engine/codec/BlockCodec.h"

#include <cstdint>
#include <memory>

struct ZSTD_CCtx_s;
struct ZSTD_DCtx_s;

// One complete zstd frame per block, made in one call over the whole block:
// the frame names its content size, carries no checksum (the block's CRC is
// beside it) and no dictionary, so a block is read alone, on any thread. The
// context is made once and kept; the output depends only on the bytes and
// the level, never on the thread that makes it.
class TZstdCompressor {
public:
    TZstdCompressor();
    ~TZstdCompressor();
    TZstdCompressor(const TZstdCompressor&) = delete;
    TZstdCompressor& operator=(const TZstdCompressor&) = delete;

    // level: 1 to MaxCodecLevel(TCodec::cdZstd).
    // destSize: in, the capacity; out, the bytes produced (Done only).
    TCompressResult Compress(std::uint8_t* dest, std::int32_t& destSize, const std::uint8_t* src,
                             std::int32_t srcSize, int level);

private:
    struct TFreeContext {
        void operator()(ZSTD_CCtx_s* c) const;
    };
    std::unique_ptr<ZSTD_CCtx_s, TFreeContext> context_;
};

// Reads one frame as TZstdCompressor writes it, taking the bytes as hostile:
// exactly one frame that fills the stored bytes, with its content size
// declared and within the capacity, and nothing before or after it.
class TZstdDecompressor {
public:
    TZstdDecompressor();
    ~TZstdDecompressor();
    TZstdDecompressor(const TZstdDecompressor&) = delete;
    TZstdDecompressor& operator=(const TZstdDecompressor&) = delete;

    // True when the frame is whole and gives its declared size within the
    // capacity; destSize: in, the capacity; out, the bytes produced.
    bool Uncompress(std::uint8_t* dest, std::int32_t& destSize, const std::uint8_t* src,
                    std::int32_t srcSize);

private:
    struct TFreeContext {
        void operator()(ZSTD_DCtx_s* d) const;
    };
    std::unique_ptr<ZSTD_DCtx_s, TFreeContext> context_;
};
