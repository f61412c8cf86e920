// The codec of format-2 blocks: zstd or deflate, chosen when the archive is
// created and named by its header; the blocks are the same on every thread
// count, and a reader takes a zstd block's bytes as hostile.
#include "ArchiveBytes.h"
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"

#include <zlib.h>
#include <zstd.h>

#include <cstring>
#include <typeinfo>

namespace {

// Offsets into the header of a format-2 file. The tests expect the flag afCodec and the codec byte
// to agree: flag set and 1 for zstd, flag clear and 0 for deflate.
constexpr std::size_t kWideFlagsAt = 28;
constexpr std::size_t kCodecByteAt = 241;
constexpr int kManyThreads = 4;

// One block as it lies in the file. Comparing all members makes two archives equal only if their
// blocks match in entry, order, sign, CRC and bytes.
struct TBlock {
    std::string Name; // of the entry
    std::int32_t Length;
    std::uint32_t Crc;
    std::vector<std::uint8_t> Payload;
    bool operator==(const TBlock&) const = default;
};

// Every block of a plain format-2 archive file, in file order.
std::vector<TBlock> BlocksOf(const std::vector<std::uint8_t>& b) {
    // Follows the stored sizes without checking them, so it suits only whole, unencrypted archives
    // that the writer made.
    std::vector<TBlock> blocks;
    const auto end = static_cast<std::size_t>(Int64At(b, kEndOffsetAt));
    // The first record follows the fixed header and as many further bytes as the count at 315
    // gives.
    std::size_t at = kWideHeaderFixedSize + static_cast<std::size_t>(Int32At(b, 315));
    while (at < end) {
        // A record starts with the length of its name and the name itself; fields behind them are
        // found by adding that length, as for the part size below.
        const auto name = static_cast<std::size_t>(Int32At(b, at));
        const std::string entry(b.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                b.begin() + static_cast<std::ptrdiff_t>(at + 4 + name));
        const auto part = static_cast<std::size_t>(Int64At(b, at + 61 + name));
        const std::size_t partEnd = at + kWideEntryFixedSize + name + part;
        // The part size covers the 8 bytes before each block as well as its payload, so the loop
        // ends with at on the next record. An entry without data has a part of 0 and adds no
        // block.
        for (at += kWideEntryFixedSize + name; at < partEnd;) {
            const std::int32_t length = Int32At(b, at);
            const auto stored = static_cast<std::size_t>(std::abs(length));
            const auto payload = b.begin() + static_cast<std::ptrdiff_t>(at + 8);
            blocks.push_back({entry,
                              length,
                              static_cast<std::uint32_t>(Int32At(b, at + 4)),
                              {payload, payload + static_cast<std::ptrdiff_t>(stored)}});
            at += 8 + stored;
        }
    }
    return blocks;
}

// Tests for the magic number 0xFD2FB528, stored low byte first. A skippable frame starts with
// another number and does not count.
bool IsZstdFrame(const std::vector<std::uint8_t>& p) {
    return p.size() >= 4 && p[0] == 0x28 && p[1] == 0xB5 && p[2] == 0x2F && p[3] == 0xFD;
}

std::vector<std::uint8_t> ZstdFrame(const std::vector<std::uint8_t>& data,
                                    bool contentSize = true) {
    // The bound is the largest size a single pass can need, so compression cannot fail for lack of
    // room; the frame is cut to its real size at the end.
    std::vector<std::uint8_t> frame(ZSTD_compressBound(data.size()));
    ZSTD_CCtx* context = ZSTD_createCCtx();
    // zstd writes the content size by default when it knows it. Turning the flag off gives a valid
    // frame that does not say how much it holds.
    ZSTD_CCtx_setParameter(context, ZSTD_c_contentSizeFlag, contentSize ? 1 : 0);
    const std::size_t size =
        ZSTD_compress2(context, frame.data(), frame.size(), data.data(), data.size());
    ZSTD_freeCCtx(context);
    // A fatal assertion returns without a value, which a function returning a vector does not
    // allow, so this check only records the failure.
    EXPECT_FALSE(ZSTD_isError(size));
    frame.resize(size);
    return frame;
}

struct TCoding {
    const char* What;
    TCodec Codec;
    TCompressionLevel Level;
    int CodecLevel; // 0: the one Level names
};

class Codec : public ::testing::Test {
protected:
    // Sizes are chosen against blocks of 65536 bytes: noise.bin takes 4 blocks, text.txt 5, and
    // empty.txt has no data to put in one.
    void SetUp() override {
        MakeTree(source.Path(), {{"mixed.bin", MixedBytes(600'000)},
                                 {"noise.bin", RandomBytes(200'000, 7)},
                                 {"text.txt", TextBytes(300'000)},
                                 {"small.txt", TextBytes(100)},
                                 {"empty.txt", {}},
                                 {"folder/", {}}});
        // Noise at the start of a block, text after it: still worth compressing.
        auto head = RandomBytes(4096, 9);
        // With the 4096 bytes of noise this makes 64096, just under 65536, so the noise and the
        // text share one block.
        const auto text = TextBytes(60'000);
        head.insert(head.end(), text.begin(), text.end());
        WriteAll(source / "noisy head.bin", head);
    }

    // Adds the whole source tree under one coding. An archive already at name would be continued
    // with the codec it has, so callers that want a new one remove it first.
    void Make(const std::string& name, const TCoding& c, int threads) {
        TArchiver a;
        a.SetArchiveFormat(2);
        a.SetCodec(c.Codec);
        a.SetCompressionLevel(c.Level);
        a.SetCodecLevel(c.CodecLevel);
        a.SetThreads(threads);
        a.SetBlockSize(64 * 1024); // several blocks a file, for the workers
        a.SetFileName(name);
        a.AddDirectory(source.Path());
        a.Close();
        EXPECT_EQ(a.ProblemCount(), 0);
    }

    // The name of the first error each block-reading thread count meets, or "".
    std::string ErrorReading(const std::string& name, int threads) {
        TArchiver a;
        std::string error;
        a.SetThreads(threads);
        // Errors arrive in two ways: through this callback, or thrown out of ExtractFiles. Both
        // store a type name only while error is empty, so the first one wins.
        a.OnError = [&](TArchiverRoot&, const std::exception& e, const TFileEntry&,
                        TErrorAction& action) {
            if (error.empty()) error = typeid(e).name();
            // Continuing lets the other entries be extracted after one has failed.
            action = TErrorAction::eaContinue;
        };
        a.SetFileName(name);
        // Each thread count gets its own folder, so one run's files cannot hide what another
        // failed to write.
        a.SetExtractPath(out / std::to_string(threads));
        try {
            a.ExtractFiles();
        } catch (const std::exception& e) {
            if (error.empty()) error = typeid(e).name();
        }
        a.Close();
        return error;
    }

    TempFolder source;
    TempFolder dir;
    TempFolder out;
};

} // namespace

TEST_F(Codec, EveryCodecAndLevelReadsBackAndIsTheSameOnEveryThreadCount) {
    const TCoding codings[] = {
        {"zstd normal", TCodec::cdZstd, TCompressionLevel::clNormal, 0},
        {"zstd superfast", TCodec::cdZstd, TCompressionLevel::clSuperFast, 0},
        {"zstd max", TCodec::cdZstd, TCompressionLevel::clMaximum, 0},
        {"zstd level 7", TCodec::cdZstd, TCompressionLevel::clNormal, 7},
        {"zstd none", TCodec::cdZstd, TCompressionLevel::clNone, 0},
        {"deflate normal", TCodec::cdDeflate, TCompressionLevel::clNormal, 0},
        {"deflate max", TCodec::cdDeflate, TCompressionLevel::clMaximum, 0},
        {"deflate level 19 (its 9)", TCodec::cdDeflate, TCompressionLevel::clNormal, 19},
    };
    for (const TCoding& c : codings) {
        SCOPED_TRACE(c.What);
        const std::string one = dir / "one.zyk";
        const std::string many = dir / "many.zyk";
        // Left in place, the archives of the previous coding would be added to and keep their old
        // codec.
        std::filesystem::remove(one);
        std::filesystem::remove(many);
        Make(one, c, 1);
        Make(many, c, kManyThreads);
        const auto bytes = ReadAll(one);
        const auto blocks = BlocksOf(bytes);
        // The single-threaded archive is the reference: workers may finish in any order, but the
        // blocks must come out in the same order with the same bytes.
        EXPECT_EQ(BlocksOf(ReadAll(many)), blocks);
        const bool zstd = c.Codec == TCodec::cdZstd;
        EXPECT_EQ((bytes[kWideFlagsAt] & afCodec) != 0, zstd);
        EXPECT_EQ(bytes[kCodecByteAt], zstd ? 1 : 0);
        int compressed = 0;
        for (const TBlock& b : blocks) {
            // Blocks stored as read hold file data, so their first bytes say nothing about the
            // codec.
            if (b.Length <= 0) continue;
            ++compressed;
            EXPECT_EQ(IsZstdFrame(b.Payload), zstd);
            if (!zstd) {
                EXPECT_EQ(b.Payload[0], 0x78); // a zlib stream
            }
        }
        // Guards the loop above, which would pass without checking anything if no block were
        // compressed. At clNone there must be none.
        EXPECT_EQ(compressed > 0, c.Level != TCompressionLevel::clNone);
        for (const int threads : {1, kManyThreads}) {
            EXPECT_EQ(ErrorReading(one, threads), "");
            EXPECT_EQ(ReadTree(out / std::to_string(threads)), ReadTree(source.Path()));
            // The next coding extracts to the same folders, and its comparison must not be met by
            // files from this one.
            std::filesystem::remove_all(out / std::to_string(threads));
        }
    }
}

// A block that does not shrink is stored without the work of the level, and
// the probe leaves every block that does shrink compressed: the archive is
// as small as without it.
TEST_F(Codec, OnlyBlocksThatDoNotShrinkAreStored) {
    for (const TCodec codec : {TCodec::cdZstd, TCodec::cdDeflate}) {
        SCOPED_TRACE(CodecName(codec));
        const std::string name = dir / "probe.zyk";
        // Both codecs use the same path, and an existing archive would keep the first one's codec.
        std::filesystem::remove(name);
        Make(name, {"", codec, TCompressionLevel::clNormal, 0}, 1);
        std::map<std::string, std::vector<bool>> compressed;
        // Collects one flag per block, in file order, under the bare file name, whatever folder
        // the entry's name carries.
        for (const TBlock& b : BlocksOf(ReadAll(name)))
            compressed[std::filesystem::path(b.Name).filename().string()].push_back(b.Length > 0);
        // 200000 bytes fill three blocks of 65536 and leave 3392 for a fourth; all four are
        // expected as read.
        EXPECT_EQ(compressed["noise.bin"], std::vector<bool>(4, false));
        // One block only. A decision made from its noisy start alone would store it, though the
        // 60000 bytes of text make it shrink.
        EXPECT_EQ(compressed["noisy head.bin"], std::vector<bool>{true});
        EXPECT_EQ(compressed["text.txt"], std::vector<bool>(5, true));
    }
}

TEST_F(Codec, HostileZstdBlocksFailCleanlyOnEveryThreadCount) {
    const auto text = TextBytes(700);
    // Together the frames hold 900 bytes, which fit the block size of 1024, so only the presence
    // of a second frame is wrong.
    auto twoFrames = ZstdFrame(TextBytes(500));
    const auto second = ZstdFrame(TextBytes(400));
    twoFrames.insert(twoFrames.end(), second.begin(), second.end());
    auto trailing = ZstdFrame(text);
    trailing.push_back(0);
    // A complete skippable frame: magic number, a length of 4 stored low byte first, and four
    // bytes of content. zstd's own decoder would pass over it.
    std::vector<std::uint8_t> skippable = {0x50, 0x2A, 0x4D, 0x18, 4, 0, 0, 0, 1, 2, 3, 4};
    const auto frame = ZstdFrame(text);
    skippable.insert(skippable.end(), frame.begin(), frame.end());
    auto shortSize = ZstdFrame(TextBytes(200)); // one byte of content size, after the descriptor
    // Byte 4, behind the magic number, is the frame's descriptor. These top bits mean a single
    // segment with a one-byte content size, which puts that size at byte 5; 200 still fits in a
    // byte.
    ASSERT_EQ(shortSize[4] & 0xE0, 0x20);
    // The frame now promises 100 bytes but still decodes to 200.
    shortSize[5] = 100;
    auto cut = ZstdFrame(text);
    cut.resize(cut.size() - 3);
    const struct {
        const char* what;
        std::vector<std::uint8_t> payload;
    } cases[] = {
        {"content beyond the block size", ZstdFrame(TextBytes(2048))},
        {"a second frame after the first", twoFrames},
        {"a byte after the frame", trailing},
        {"a skippable frame before it", skippable},
        {"no content size", ZstdFrame(text, false)},
        {"a content size below the data", shortSize},
        {"a cut frame", cut},
        {"no frame at all", RandomBytes(300, 5)},
    };
    const std::string name = dir / "hostile.zyk";
    {
        TestArchiver a;
        a.SetArchiveFormat(2);
        a.SetBlockSize(1024);
        a.SetFileName(name);
        a.Open();
        a.AddBytes("f", text);
        a.Close();
    }
    const auto good = ReadAll(name);
    // Empty comment, one entry named "f": its one block follows the record.
    const std::size_t blockAt = kWideHeaderFixedSize + kWideEntryFixedSize + 1;
    // The block being replaced must be a compressed one, so that the archive is an ordinary zstd
    // archive before its payload is exchanged.
    ASSERT_GT(Int32At(good, blockAt), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = good;
        bytes.resize(blockAt);
        std::vector<std::uint8_t> head(8);
        // The positive length sends the payload to the decompressor; a negative one would have it
        // taken as stored data.
        PutInt32(head, 0, static_cast<std::int32_t>(c.payload.size()));
        // The CRC fits the hostile payload, so the reader cannot reject it as EArchiverBadCRC and
        // has to judge the frame itself.
        PutInt32(head, 4, static_cast<std::int32_t>(crc32(0, c.payload.data(), c.payload.size())));
        bytes.insert(bytes.end(), head.begin(), head.end());
        bytes.insert(bytes.end(), c.payload.begin(), c.payload.end());
        const auto part = static_cast<std::int64_t>(8 + c.payload.size());
        // Writes the part size and the end offset as 64-bit values, low byte first. For the 300
        // random bytes the part is 308, or 0x134, giving 0x34, 0x01 and six zeros. Both must match
        // the new block so that nothing but the frame is wrong.
        for (int i = 0; i < 8; ++i) {
            bytes[kWideHeaderFixedSize + 61 + 1 + i] = static_cast<std::uint8_t>(part >> (8 * i));
            bytes[kEndOffsetAt + i] = static_cast<std::uint8_t>(bytes.size() >> (8 * i));
        }
        WriteAll(name, bytes);
        // Decoding on the calling thread and on workers must report the same type of error.
        for (const int threads : {1, kManyThreads})
            EXPECT_EQ(ErrorReading(name, threads), typeid(EArchiverUncompress).name())
                << threads << " threads";
    }
}

TEST_F(Codec, AHeaderThatNamesNoKnownCodecIsRefused) {
    const std::string name = dir / "codec.zyk";
    {
        TestArchiver a;
        a.SetArchiveFormat(2);
        a.SetFileName(name);
        a.Open();
        a.AddBytes("f", TextBytes(5000));
        a.Close();
    }
    const auto good = ReadAll(name);
    // No codec was set, so this also shows that a new format-2 archive uses zstd by default.
    ASSERT_EQ(good[kWideFlagsAt] & afCodec, afCodec);
    // Only opens the archive, so a refusal comes before any block is read. EArchiver is caught
    // first and becomes "damaged"; the text of an error is returned only if it is some other
    // Exception. The unknown codec must therefore not be reported as an EArchiver.
    const auto open = [&](const std::vector<std::uint8_t>& bytes) -> std::string {
        WriteAll(name, bytes);
        TArchiver a;
        a.SetFileName(name);
        try {
            a.Open();
        } catch (const EArchiver&) {
            return "damaged";
        } catch (const Exception& e) {
            return e.what();
        }
        return "opened";
    };
    EXPECT_EQ(open(good), "opened");
    auto unknown = good;
    unknown[kCodecByteAt] = 2;
    EXPECT_EQ(open(unknown), "Unknown compression method: a newer version is needed");
    auto none = good;
    none[kCodecByteAt] = 0; // the flag says another codec than deflate
    EXPECT_EQ(open(none), "damaged");
    auto higherFlag = good;
    // The codec flag and byte stay as they were, so the added bit alone causes the refusal.
    higherFlag[kWideFlagsAt] |= 0x40;
    EXPECT_EQ(open(higherFlag), "damaged");
}

TEST_F(Codec, EverySegmentNamesTheSameCodec) {
    const std::string name = dir / "split.zyk";
    {
        TArchiver a;
        a.SetArchiveFormat(2);
        // Set before the segment size, which must leave room for three blocks: 3 * 4096 = 12288
        // fits in 100000, while 3 * 65536 = 196608 would not.
        a.SetBlockSize(4096);
        a.SetMaxSegmentSize(100'000);
        a.SetFileName(name);
        // 200000 bytes that do not shrink cannot fit into one segment of 100000, so a second file
        // is certain.
        a.AddFile(source / "noise.bin");
        a.Close();
    }
    const std::string second = dir / "split-002.zyk";
    ASSERT_TRUE(std::filesystem::exists(second));
    auto bytes = ReadAll(second);
    // Flag and byte are changed together, so the second header is consistent by itself and names
    // deflate. Only comparing it with the first segment can show the mismatch.
    bytes[kWideFlagsAt] &= static_cast<std::uint8_t>(~afCodec);
    bytes[kCodecByteAt] = 0;
    WriteAll(second, bytes);
    EXPECT_NE(ErrorReading(name, 1), "");
}

TEST_F(Codec, AnArchiveKeepsItsCodecAndFormat1HasNone) {
    const auto add = [&](const std::string& name, int format, TCodec codec,
                         const std::string& file) {
        TArchiver a;
        a.SetArchiveFormat(format);
        a.SetCodec(codec);
        a.SetFileName(name);
        a.AddFile(source / file);
        a.Close();
        return ReadAll(name);
    };
    const std::string name = dir / "kept.zyk";
    // Creates the archive in format 2 with deflate. The next call asks for format 1 and zstd, but
    // the file exists by then, so neither request takes effect.
    add(name, 2, TCodec::cdDeflate, "small.txt");
    // Added to with zstd asked for: the archive's own codec goes on.
    add(name, 1, TCodec::cdZstd, "text.txt");
    {
        // A rebuild copies the blocks as stored, and the header that names their codec.
        TArchiver a;
        a.SetFileName(name);
        // Accepting an entry deletes it. The end of the name is compared because the stored name
        // may include a folder.
        a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
            accept = e.Name.ends_with("small.txt");
        };
        a.DeleteFiles();
        a.Close();
    }
    auto bytes = ReadAll(name);
    // The flag is still clear after both the add and the rebuild, so neither brought in zstd.
    EXPECT_EQ(bytes[kWideFlagsAt] & afCodec, 0);
    const auto blocks = BlocksOf(bytes);
    ASSERT_FALSE(blocks.empty());
    for (const TBlock& b : blocks) {
        EXPECT_TRUE(b.Name.ends_with("text.txt"));
        if (b.Length > 0) {
            EXPECT_EQ(b.Payload[0], 0x78);
        }
    }
    // Extracting proves that the copied blocks still match the codec their header names.
    EXPECT_EQ(ErrorReading(name, 1), "");

    // Format 1 takes the request for zstd without an error and writes deflate.
    bytes = add(dir / "format1.zyk", 1, TCodec::cdZstd, "text.txt");
    EXPECT_EQ(bytes[kFlagsAt] & afCodec, 0);
    EXPECT_EQ(bytes[FirstRecordAt(bytes) + kFirstBlock + 8 + 8], 0x78); // "text.txt", then zlib
}

// Format 2 takes larger blocks unless its segments could not hold three of
// them; a block size set is kept whatever the format.
TEST_F(Codec, Format2sBlockSizeGivesWayToSmallSegments) {
    TArchiver a;
    EXPECT_EQ(a.BlockSize(), 64 * 1024);
    a.SetArchiveFormat(2);
    EXPECT_EQ(a.BlockSize(), 256 * 1024);
    // Three blocks of 256 KB need 768 KB, more than 700 KB, so the size falls back to 64 KB. The
    // next limit, 1457664 bytes, holds the 786432 needed and brings 256 KB back.
    a.SetMaxSegmentSize(700 * 1024);
    EXPECT_EQ(a.BlockSize(), 64 * 1024);
    a.SetMaxSegmentSize(1'457'664); // a floppy disk
    EXPECT_EQ(a.BlockSize(), 256 * 1024);
    a.SetMaxSegmentSize(0);
    // From here the size is an explicit choice, so the change of format below must not replace it
    // with a default.
    a.SetBlockSize(8192);
    EXPECT_EQ(a.BlockSize(), 8192);
    a.SetArchiveFormat(1);
    EXPECT_EQ(a.BlockSize(), 8192);
    a.SetBlockSize(64 * 1024);
    // A size that was set is not reduced to fit: three blocks of 65536 need 196608 bytes, so the
    // smaller limit is refused instead.
    EXPECT_THROW(a.SetMaxSegmentSize(100'000), EArchiver);
}
