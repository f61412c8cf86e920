// Per-block costs of the codec's parts, one thread: Blowfish (ours against
// OpenSSL's), deflate and inflate (zlib against libdeflate) and zstd at the
// levels the compression levels map to, the probe that stores random blocks
// without the level's work, and CRC-32. Blocks are 64 KiB, the default block
// size; the samples are generated text and this program's own machine code.
#include "cipher/BlowFish.h"
#include "engine/codec/BlockCodec.h"
#include "engine/codec/BlockCompression.h"
#include "engine/format/Crc32.h"

// OpenSSL 3 keeps Blowfish in its deprecated low-level interface.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Each buffer below holds at least this much, and it is a multiple of 8, so an 8-byte cipher
// covers it without a remainder.
constexpr std::size_t kBlock = 65536;
// Both Blowfish benchmarks use this key, which is what lets their cipher texts be compared.
const std::string kKey = "benchmark key 2026";

// Draws are reduced with a plain modulo instead of a standard distribution. The output of mt19937
// is fixed by the standard, so the same seed gives the same text with every library.
std::vector<std::uint8_t> TextSample() {
    std::mt19937 random(14);
    static const char* syllables[] = {"ar", "be", "co", "da", "el", "fi", "ga", "ho", "in",
                                      "ju", "ka", "lo", "me", "no", "op", "pa", "re", "si"};
    std::vector<std::string> words(1500);
    // The count is drawn once per word: a draw with remainder 2 gives n = 3, so three syllables or
    // six letters.
    for (std::string& w : words)
        for (unsigned i = 0, n = 1 + random() % 4; i < n; ++i)
            w += syllables[random() % std::size(syllables)];
    static const char* glue[] = {" = ", "(", ");\n", " + ", "->", ", ", " == ", ";\n    "};
    std::string text;
    // The small vocabulary and few separators keep repeating, which gives the compressors matches
    // to find.
    while (text.size() < kBlock) {
        text += words[random() % words.size()];
        text += glue[random() % std::size(glue)];
    }
    // The loop ends at kBlock characters or a little more, so this range is always valid and cuts
    // off the overshoot.
    return {text.begin(), text.begin() + kBlock};
}

// The sample is the running executable, so it changes with every build, and ratios on it compare
// only within one build.
std::vector<std::uint8_t> BinarySample() {
    std::ifstream self("/proc/self/exe", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(self),
                                    std::istreambuf_iterator<char>()};
    // Past the headers, into the code.
    const std::size_t from = bytes.size() > 4 * kBlock ? 2 * kBlock : 0;
    // This guarantees that the range below exists. A file of 300000 bytes starts at 131072 and
    // needs 196608, so nothing changes; a file that cannot be read leaves an empty vector, which
    // becomes 65536 zero bytes.
    bytes.resize(std::max(bytes.size(), from + kBlock));
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + kBlock)};
}

std::vector<std::uint8_t> RandomSample() {
    std::mt19937 random(15);
    std::vector<std::uint8_t> bytes(kBlock);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

// 0 text, 1 machine code, 2 random bytes.
const std::vector<std::uint8_t>& Sample(int which) {
    // All three samples are built on the first call, whichever is asked for. Callers fetch their
    // sample before the timed loop, so building it is not measured.
    static const std::vector<std::uint8_t> text = TextSample();
    static const std::vector<std::uint8_t> binary = BinarySample();
    static const std::vector<std::uint8_t> noise = RandomSample();
    return which == 0 ? text : which == 1 ? binary : noise;
}

// The block is enciphered in place, so each round works on the result of the last; Blowfish does
// the same work for any data.
void BlowfishEngine(benchmark::State& state) {
    TBlowFish cipher;
    std::vector<std::uint8_t> block(kBlock + 16, 7);
    for (auto _ : state) {
        // Per block as the engine does it: key schedule, then every 8 bytes.
        benchmark::DoNotOptimize(EncipherBlock(cipher, kKey, block.data(), kBlock));
    }
    // Bytes are counted on the uncompressed side here and in the other benchmarks, so their
    // throughputs can be compared directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

void BlowfishOpenSSL(benchmark::State& state) {
    BF_KEY key;
    std::vector<std::uint8_t> block(kBlock, 7);
    for (auto _ : state) {
        // The key schedule is repeated inside the loop to match the per-block work of
        // BlowfishEngine; moving it out would favour OpenSSL.
        BF_set_key(&key, static_cast<int>(kKey.size()),
                   reinterpret_cast<const unsigned char*>(kKey.data()));
        // One block takes 65536 / 8 = 8192 calls, each replacing its 8 bytes in place.
        for (std::size_t i = 0; i < kBlock; i += 8)
            BF_ecb_encrypt(block.data() + i, block.data() + i, &key, BF_ENCRYPT);
        // Makes the compiler assume that the cipher text is read, so the writes count as needed.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
    // Both must be the same cipher: the same key gives the same cipher text.
    std::vector<std::uint8_t> ours(16, 0), theirs(16, 0);
    // This runs after the timed loop. One block of 8 zero bytes is enciphered by each side, and
    // only those 8 bytes are compared.
    TBlowFish cipher;
    EncipherBlock(cipher, kKey, ours.data(), 8);
    BF_set_key(&key, static_cast<int>(kKey.size()),
               reinterpret_cast<const unsigned char*>(kKey.data()));
    BF_ecb_encrypt(theirs.data(), theirs.data(), &key, BF_ENCRYPT);
    // Reported as 1 or 0 beside the timings; a mismatch does not stop the run.
    state.counters["same_cipher"] = std::memcmp(ours.data(), theirs.data(), 8) == 0;
}

void ZlibDeflate(benchmark::State& state) {
    const auto& src = Sample(static_cast<int>(state.range(1)));
    // compressBound is zlib's worst case, so even data that does not shrink fits.
    std::vector<std::uint8_t> dest(compressBound(kBlock));
    uLongf size = 0;
    for (auto _ : state) {
        // compress2 takes the capacity in size and replaces it with the length written, so it must
        // be set again every round.
        size = dest.size();
        compress2(dest.data(), &size, src.data(), kBlock, static_cast<int>(state.range(0)));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
    // Compressed over original size, taken from the last round: 16384 bytes give 0.25, and smaller
    // is better.
    state.counters["ratio"] = static_cast<double>(size) / kBlock;
}

void LibdeflateDeflate(benchmark::State& state) {
    const auto& src = Sample(static_cast<int>(state.range(1)));
    // One deflater serves all rounds, so its construction stays out of the measurement.
    TDeflater deflater;
    std::vector<std::uint8_t> dest(kBlock + 1024);
    std::int32_t size = 0;
    for (auto _ : state) {
        // The size goes in as the capacity and comes back as the compressed length, which the
        // ratio below uses.
        size = static_cast<std::int32_t>(dest.size());
        deflater.Compress(dest.data(), size, src.data(), kBlock, static_cast<int>(state.range(0)));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
    state.counters["ratio"] = static_cast<double>(size) / kBlock;
}

// Makes the zlib stream that both inflate benchmarks read, at level 6 for either sample, so a
// difference between them comes from the decoder.
std::vector<std::uint8_t> Compressed(int sample) {
    std::vector<std::uint8_t> stream(compressBound(kBlock));
    uLongf size = stream.size();
    compress2(stream.data(), &size, Sample(sample).data(), kBlock, 6);
    // Cuts the worst-case buffer down to the real stream, because callers pass stream.size() as
    // the input length.
    stream.resize(size);
    return stream;
}

void ZlibInflate(benchmark::State& state) {
    const auto stream = Compressed(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> dest(kBlock);
    for (auto _ : state) {
        // uncompress overwrites size too. The capacity is exactly one block because the stream
        // expands back to kBlock bytes.
        uLongf size = kBlock;
        benchmark::DoNotOptimize(uncompress(dest.data(), &size, stream.data(), stream.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

void LibdeflateInflate(benchmark::State& state) {
    const auto stream = Compressed(static_cast<int>(state.range(0)));
    TInflater inflater;
    std::vector<std::uint8_t> dest(kBlock);
    for (auto _ : state) {
        std::int32_t size = kBlock;
        benchmark::DoNotOptimize(inflater.Uncompress(dest.data(), size, stream.data(),
                                                     static_cast<std::int32_t>(stream.size())));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

void ZstdCompress(benchmark::State& state) {
    const auto& src = Sample(static_cast<int>(state.range(1)));
    // Kept across rounds like the deflater above, so only compression itself is timed.
    TZstdCompressor compressor;
    std::vector<std::uint8_t> dest(kBlock + 1024);
    std::int32_t size = 0;
    for (auto _ : state) {
        size = static_cast<std::int32_t>(dest.size());
        compressor.Compress(dest.data(), size, src.data(), kBlock,
                            static_cast<int>(state.range(0)));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
    state.counters["ratio"] = static_cast<double>(size) / kBlock;
}

void ZstdDecompress(benchmark::State& state) {
    const auto& src = Sample(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> frame(kBlock + 1024);
    std::int32_t stored = static_cast<std::int32_t>(frame.size());
    // Runs once before timing, at level 3. It turns stored from the capacity into the frame's
    // length, which every round then reads.
    TZstdCompressor().Compress(frame.data(), stored, src.data(), kBlock, 3);
    TZstdDecompressor decompressor;
    std::vector<std::uint8_t> dest(kBlock);
    for (auto _ : state) {
        std::int32_t size = kBlock;
        benchmark::DoNotOptimize(decompressor.Uncompress(dest.data(), size, frame.data(), stored));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

// A block as the workers pack it (capacity one byte less than the block),
// through the probe or straight to the codec (0 deflate, 1 zstd), at the
// normal level; samples 0 text, 2 random bytes.
void PackBlock(benchmark::State& state) {
    const TCodec codec = state.range(0) == 0 ? TCodec::cdDeflate : TCodec::cdZstd;
    const bool probe = state.range(1) == 1;
    const auto& src = Sample(static_cast<int>(state.range(2)));
    const int level = CodecLevelOf(codec, TCompressionLevel::clNormal);
    // All three are constructed whichever path is chosen, but outside the loop, so the unused ones
    // cost no measured time.
    TBlockCompressor probing;
    TDeflater deflater;
    TZstdCompressor zstd;
    std::vector<std::uint8_t> dest(kBlock);
    for (auto _ : state) {
        // With 65535 bytes of room a result must be smaller than the block to fit, which random
        // bytes cannot achieve. Reset each round because the call may change it.
        std::int32_t size = kBlock - 1;
        // The choice is the same for a whole run, so the branch costs next to nothing beside a 64
        // KiB block.
        if (probe)
            benchmark::DoNotOptimize(
                probing.Compress(dest.data(), size, src.data(), kBlock, {codec, level}));
        else if (codec == TCodec::cdDeflate)
            benchmark::DoNotOptimize(
                deflater.Compress(dest.data(), size, src.data(), kBlock, level));
        else
            benchmark::DoNotOptimize(zstd.Compress(dest.data(), size, src.data(), kBlock, level));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

// Both CRC benchmarks read the machine code sample, so they checksum identical bytes.
void ZlibCrc32(benchmark::State& state) {
    const auto& src = Sample(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32_z(0, src.data(), kBlock));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

void EngineCrc32(benchmark::State& state) {
    const auto& src = Sample(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32Of(src.data(), kBlock));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

// Levels: clMaximum 9, clNormal 6, clFast 5, clSuperFast 1; samples: 0 text, 1 machine code.
void Levels(benchmark::internal::Benchmark* b) {
    // The order matters: the level is read as range(0) and the sample as range(1).
    b->ArgNames({"level", "binary"});
    // Two samples by four levels register eight runs for each benchmark this is applied to.
    for (int sample : {0, 1})
        for (int level : {1, 5, 6, 9})
            b->Args({level, sample});
}

// zstd levels: clSuperFast 1, clFast 2, clNormal 3, clMaximum 19.
void ZstdLevels(benchmark::internal::Benchmark* b) {
    // Same argument order as in Levels, since ZstdCompress reads its ranges the same way.
    b->ArgNames({"level", "binary"});
    for (int sample : {0, 1})
        for (int level : {1, 2, 3, 19})
            b->Args({level, sample});
}

} // namespace

BENCHMARK(BlowfishEngine);
BENCHMARK(BlowfishOpenSSL);
BENCHMARK(ZlibDeflate)->Apply(Levels);
BENCHMARK(LibdeflateDeflate)->Apply(Levels);
// The inflate benchmarks take only the sample, as range(0); the level is fixed in Compressed.
BENCHMARK(ZlibInflate)->ArgName("binary")->Arg(0)->Arg(1);
BENCHMARK(LibdeflateInflate)->ArgName("binary")->Arg(0)->Arg(1);
BENCHMARK(ZstdCompress)->Apply(ZstdLevels);
BENCHMARK(ZstdDecompress)->ArgName("binary")->Arg(0)->Arg(1);
// The product gives 2 x 2 x 2 = 8 runs, in the order PackBlock reads its ranges. Sample 1 is left
// out, leaving text and noise as the two extremes for the probe.
BENCHMARK(PackBlock)->ArgNames({"zstd", "probe", "sample"})->ArgsProduct({{0, 1}, {0, 1}, {0, 2}});
BENCHMARK(ZlibCrc32);
BENCHMARK(EngineCrc32);
BENCHMARK_MAIN();
