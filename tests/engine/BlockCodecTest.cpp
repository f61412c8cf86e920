// Data blocks as archives store them: sizes and signs, CRCs, encryption, and
// what the reader does with damaged or hostile blocks.
#include "ArchiveBytes.h"
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"
#include "engine/codec/BlockCodec.h"

#include <cstring>

namespace {

// Empty comment, one entry named "f".
constexpr std::size_t kFirstBlockAt = kHeaderFixedSize + kFirstBlock + 1;
// Fields behind the entry's name move by the name's length, so the + 1 stands for "f". Both
// offsets hold only while the archive comment is empty and the entry comes first.
constexpr std::size_t kSegmentCompressedSizeAt = kHeaderFixedSize + kSegmentCompressedSize + 1;
constexpr const char* kKey = "correct horse";

class BlockCodec : public ::testing::Test {
protected:
    // An archive with one entry "f" holding data; returns its bytes.
    std::vector<std::uint8_t> Make(const std::vector<std::uint8_t>& data, bool encrypt,
                                   bool compress = true, std::int32_t blockSize = 65536) {
        // An archive left from an earlier call would be opened and continued, so it goes first.
        // Tests that call this twice need each result to hold one entry only.
        std::remove(name.c_str());
        TestArchiver a;
        a.SetBlockSize(blockSize);
        if (!compress) a.SetOptions(a.Options() - TOption::oCompress);
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& key) { key = kKey; };
        a.SetFileName(name);
        a.Open();
        a.AddBytes("f", data, encrypt);
        a.Close();
        return ReadAll(name);
    }

    // Reads whatever file now lies at name, be it from Make or a damaged copy a test wrote there.
    // Errors are not caught here, so callers can expect them by type.
    std::vector<std::vector<std::uint8_t>> ReadBack(const std::string& key = kKey) {
        TestArchiver a;
        a.OnRequestCryptKey = [key](TArchiverRoot&, std::string& k) { k = key; };
        a.SetFileName(name);
        a.Open();
        return a.ReadAllEntries();
    }

    TempFolder dir;
    // Initialised from dir, so it has to stay declared after it.
    std::string name = dir / "blocks.zyk";
};

} // namespace

TEST_F(BlockCodec, StoredLengthCarriesCompressionAndEncryption) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
        bool encrypt;
        // A negative length marks a block stored as read, a positive one a compressed block.
        // Encryption pads to a multiple of 8 and adds one byte for the pad count: 60 bytes become
        // 64 + 1 = 65, 13 become 16 + 1 = 17.
        std::int32_t length; // 0: positive, checked against the plain compressed size
    } cases[] = {
        {"60 incompressible bytes", RandomBytes(60), false, -60},
        {"60 incompressible bytes, encrypted (pad 4)", RandomBytes(60), true, -65},
        {"16 bytes encrypted: no pad, pad byte 0", RandomBytes(16), true, -17},
        {"13 bytes encrypted: 3 pad bytes", RandomBytes(13), true, -17},
        {"100 compressible bytes", TextBytes(100), false, 0},
    };
    for (const Case& c : cases) {
        const auto bytes = Make(c.data, c.encrypt);
        const std::int32_t length = Int32At(bytes, kFirstBlockAt);
        if (c.length != 0) {
            EXPECT_EQ(length, c.length) << c.what;
        } else {
            EXPECT_GT(length, 0) << c.what;
            EXPECT_LT(length, 100) << c.what;
        }
        if (c.encrypt) {
            const auto stored = static_cast<std::size_t>(std::abs(length));
            // The pad count is the last stored byte, after the 8 bytes of length and CRC. For 60
            // bytes it is (8 - 4) % 8 = 4; the outer % 8 turns 8 into 0 for 16 bytes. The formula
            // uses the data's size, so it fits only encrypted cases that do not compress.
            EXPECT_EQ(bytes[kFirstBlockAt + 8 + stored - 1], (8 - c.data.size() % 8) % 8) << c.what;
        }
        EXPECT_EQ(ReadBack(), std::vector<std::vector<std::uint8_t>>{c.data}) << c.what;
    }
}

TEST_F(BlockCodec, CompressedEncryptedBlockIsPaddedToEightPlusOne) {
    const auto data = TextBytes(100);
    const auto plain = Make(data, false);
    const std::int32_t compressed = Int32At(plain, kFirstBlockAt);
    const auto encrypted = Make(data, true);
    // Padding applies to the compressed size, not to the 100 bytes read, and the length stays
    // positive because the block is still compressed.
    EXPECT_EQ(Int32At(encrypted, kFirstBlockAt), EncryptedSize(compressed));
    EXPECT_EQ((Int32At(encrypted, kFirstBlockAt) - 1) % 8, 0);
    // The CRC covers the plain stored form in both.
    EXPECT_EQ(Int32At(plain, kFirstBlockAt + 4), Int32At(encrypted, kFirstBlockAt + 4));
}

TEST_F(BlockCodec, CrcIsTheStandardCrcOfTheStoredForm) {
    const auto data = RandomBytes(500);
    const auto bytes = Make(data, false);
    // Random bytes do not shrink, so the stored form is the data itself and its CRC can be
    // computed here directly.
    EXPECT_EQ(static_cast<std::uint32_t>(Int32At(bytes, kFirstBlockAt + 4)),
              BlockCrc(data.data(), 500));
}

TEST_F(BlockCodec, FilesAreCutIntoBlocksOfTheBlockSize) {
    // With blocks of 1024 this gives 1024 + 1024 + 452 bytes, so three blocks, the last one short.
    const auto data = TextBytes(2500);
    const auto bytes = Make(data, true, true, 1024);
    TestArchiver a;
    a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
    a.SetFileName(name);
    a.Open();
    EXPECT_EQ(a.ReadAllEntries(), std::vector<std::vector<std::uint8_t>>{data});
    // This reader was never told a block size; it has taken the value from the archive's header.
    EXPECT_EQ(a.Header.BlockSize, 1024);
    // Three blocks: the entry's stored bytes are the blocks plus 8 bytes each.
    std::size_t at = kFirstBlockAt, blocks = 0;
    // Each step skips the 8 bytes of length and CRC and the stored bytes. The only entry is the
    // last thing in the file, so a right walk ends exactly at its size; a wrong length would miss
    // it.
    while (at < bytes.size()) {
        at += static_cast<std::size_t>(std::abs(Int32At(bytes, at))) + 8;
        ++blocks;
    }
    EXPECT_EQ(blocks, 3u);
    EXPECT_EQ(at, bytes.size());
}

TEST_F(BlockCodec, IncompressibleFullSmallBlockIsStoredAsRead) {
    // As a zlib stream these 1024 bytes need more room than the buffer has.
    const auto data = RandomBytes(1024);
    const auto bytes = Make(data, false, true, 1024);
    // Exactly the block size and negative: the block did not grow, and failing to fit the
    // compressed form was not an error.
    EXPECT_EQ(Int32At(bytes, kFirstBlockAt), -1024);
    EXPECT_EQ(ReadBack(), std::vector<std::vector<std::uint8_t>>{data});
}

TEST_F(BlockCodec, UncompressedArchiveStillOffersEveryBlockToTheCompressor) {
    TestArchiver a;
    a.SetOptions(a.Options() - TOption::oCompress);
    int calls = 0;
    // Returning true claims the block as compressed. The stored length of -100 at the end shows
    // that the result was dropped and the bytes read were written instead.
    a.OnCompressBlock = [&](TCustomArchiver&, std::uint8_t* dest, std::int32_t& destSize,
                            const std::uint8_t*, std::int32_t, TCompressionLevel) {
        ++calls;
        dest[0] = 0;
        destSize = 1; // "compressed" to one byte, but the archive is not compressed
        return true;
    };
    a.SetFileName(name);
    a.Open();
    a.AddBytes("f", TextBytes(100));
    a.Close();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Int32At(ReadAll(name), kFirstBlockAt), -100);
}

TEST_F(BlockCodec, NoCompressionLevelStoresBlocksAsRead) {
    TestArchiver a;
    a.SetCompressionLevel(TCompressionLevel::clNone);
    EXPECT_EQ(a.BlockCoding().Level, 0);
    a.SetFileName(name);
    a.Open();
    // Text that would shrink well, so the length of -1000 comes from the level and not from the
    // data.
    a.AddBytes("f", TextBytes(1000));
    a.Close();
    EXPECT_EQ(Int32At(ReadAll(name), kFirstBlockAt), -1000);
}

TEST_F(BlockCodec, WrongKeyIsBadKeyBeforeInflation) {
    Make(TextBytes(5000), true);
    EXPECT_THROW(ReadBack("wrong key!"), EArchiverBadKey);
    // A key the cipher treats as no key is still accepted for reading.
    EXPECT_THROW(ReadBack("short"), EArchiverBadKey);
}

TEST_F(BlockCodec, DamagedBlocksAreReportedNeverReadOutOfBounds) {
    // Both archives are made at the same path, the second replacing the first, so the cases work
    // on these copies in memory. The cases point to them and must not outlive them.
    const auto compressed = Make(TextBytes(5000), false);
    const auto encrypted = Make(RandomBytes(100), true);
    struct Case {
        const char* what;
        const std::vector<std::uint8_t>* source;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        bool badCrc; // else an uncompress error
    } cases[] = {
        {"flipped payload byte", &compressed, [](auto& b) { b[kFirstBlockAt + 12] ^= 1; }, true},
        {"flipped CRC", &compressed, [](auto& b) { b[kFirstBlockAt + 4] ^= 1; }, true},
        {"length INT32_MIN", &compressed,
         [](auto& b) { PutInt32(b, kFirstBlockAt, std::numeric_limits<std::int32_t>::min()); },
         true},
        {"length past the end", &compressed, [](auto& b) { PutInt32(b, kFirstBlockAt, 1 << 20); },
         true},
        {"encrypted length not 1 + 8k", &encrypted,
         [](auto& b) {
             // The sound length is -105: 100 bytes, 4 of padding and the count. With 100 instead,
             // 100 - 1 = 99 is no multiple of 8.
             PutInt32(b, kFirstBlockAt, -100);
             PutInt32(b, kSegmentCompressedSizeAt, 108); // keep the record's part size consistent
         },
         true},
        {"pad byte above 7", &encrypted, [](auto& b) { b[kFirstBlockAt + 8 + 104] = 9; }, true},
    };
    for (const Case& c : cases) {
        // Damage goes into a fresh copy, so that cases sharing a source do not add up.
        auto bytes = *c.source;
        c.damage(bytes);
        WriteAll(name, bytes);
        try {
            ReadBack();
            ADD_FAILURE() << c.what << ": read without error";
        } catch (const EArchiverBadCRC&) {
            EXPECT_TRUE(c.badCrc) << c.what;
        } catch (const EArchiverUncompress&) {
            EXPECT_FALSE(c.badCrc) << c.what;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.what << ": " << e.what();
        }
    }
}

TEST_F(BlockCodec, BlockInflatingBeyondTheBlockSizeIsAnUncompressError) {
    // Compress a block of 2048 bytes into an archive whose blocks hold 1024.
    const auto data = TextBytes(2048);
    std::vector<std::uint8_t> stream(4096);
    std::int32_t size = 4096;
    TDeflater deflater;
    ASSERT_EQ(deflater.Compress(stream.data(), size, data.data(), 2048, 6), TCompressResult::Done);
    Make(TextBytes(10), false, true, 1024);
    auto bytes = ReadAll(name);
    // Keeps the header and the entry's record and drops the real block, to be replaced by the
    // oversized one.
    bytes.resize(kFirstBlockAt);
    // Part size and end offset must both match the new block, or the reader could stop at them
    // before it inflates anything.
    PutInt32(bytes, kSegmentCompressedSizeAt, size + 8); // SegmentCompressedSize
    PutInt32(bytes, kEndOffsetAt, static_cast<std::int32_t>(kFirstBlockAt) + size + 8);
    std::vector<std::uint8_t> block(8);
    PutInt32(block, 0, size);
    // A matching CRC over the stored stream lets the block pass that check, so the error has to
    // come from inflating 2048 bytes into room for 1024.
    PutInt32(block, 4, static_cast<std::int32_t>(BlockCrc(stream.data(), size)));
    bytes.insert(bytes.end(), block.begin(), block.end());
    bytes.insert(bytes.end(), stream.begin(), stream.begin() + size);
    WriteAll(name, bytes);
    EXPECT_THROW(ReadBack(), EArchiverUncompress);
}
