// Format 2: 64-bit sizes and offsets, and blocks sealed with
// XChaCha20-Poly1305 under an Argon2id key; format 1 stays as it was.
//
// VELMORA_LARGE_FILE_TESTS=1 also stores a sparse file past 2 GiB.
#include "ArchiveBytes.h"
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"
#include "engine/format/BinaryIO.h"
#include "platform/MemoryStream.h"

#include <algorithm>
#include <cstdlib>

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "a good key";
constexpr const char* kComment = "the comment of r.bin";

// The cheapest key derivation Argon2id takes: the tests are about the format.
void UseKey(TArchiver& a, const std::string& key = kKey) {
    a.SetKdfMemory(8 * 1024);
    a.SetKdfTime(1);
    a.OnEnterCryptKey = [key](TArchiverRoot&, std::string& k) { k = key; };
    a.OnRequestCryptKey = [key](TArchiverRoot&, std::string& k) { k = key; };
}

} // namespace

TEST(WideFormat, RecordsHold64BitValuesWhereFormat1HoldsThe32BitOnes) {
    TArchiveHeader h;
    h.Version = kWideVersion;
    h.ArchiveID = 0x01020304;
    h.BlockSize = 65536;
    h.EndOffset = 0x123456789AB;
    h.Segment = 3;
    // Entries encrypted one by one: the header stays plain.
    h.ArchiveFlags = afFinalSegment;
    h.ArchiveInfo = {2, 6e9, 5e9};
    h.Keys.Cipher = kCipherXChaCha20Poly1305;
    h.Keys.Kdf = kKdfArgon2id;
    h.Keys.KdfTime = 2;
    h.Keys.KdfMemory = 131072;
    h.Keys.Salt.fill(0x5A);
    h.Keys.KeyCheck.fill(0xC3);
    h.Comment = "0123456789";
    TMemoryStream stream;
    WriteHeaderRecord(stream, h, kDefaultSignature, 0);
    const auto& b = stream.Bytes();
    ASSERT_EQ(b.size(), 319u + 10);
    EXPECT_EQ(Int32At(b, kVersionAt), 2);
    EXPECT_EQ(Int64At(b, 16), 0x123456789AB);
    EXPECT_EQ(Int32At(b, 24), 3);
    EXPECT_EQ(b[28], afFinalSegment);
    EXPECT_EQ(Int64At(b, 29), 2);
    EXPECT_EQ(Int64At(b, 37), 6000000000);
    EXPECT_EQ(b[273], kCipherXChaCha20Poly1305);
    EXPECT_EQ(b[274], kKdfArgon2id);
    EXPECT_EQ(Int32At(b, kWideKdfMemoryAt), 131072);
    EXPECT_EQ(b[283], 0x5A);
    EXPECT_EQ(b[299], 0xC3);
    EXPECT_EQ(Int32At(b, kWideCommentLengthAt), 10);
    // A format-1 reader finds Version 2 where it looks, and an empty comment
    // inside Reserved: it reads a whole header and refuses it by its Version.
    EXPECT_EQ(Int32At(b, kCommentLengthAt), 0);

    stream.Seek(0);
    TArchiveHeader back;
    ASSERT_TRUE(ReadHeaderRecord(stream, back, kDefaultSignature, 100));
    EXPECT_EQ(back.EndOffset, h.EndOffset);
    EXPECT_EQ(back.ArchiveInfo.Size, 6e9);
    EXPECT_EQ(back.Keys, h.Keys);
    EXPECT_EQ(back.Comment, h.Comment);

    TFileEntry e;
    e.Name = "big.img";
    e.Segment = 2;
    e.Offset = 5000000000;
    e.StartOffset = 4294967296;
    e.EntryFlags = efFile | efCrypted;
    e.Size = 5368709120;
    e.CompressedSize = 5400000000;
    e.SegmentSize = 1073741824;
    e.SegmentCompressedSize = 1073800000;
    e.EntryID = 0x8877665544332211ULL;
    TMemoryStream entryStream;
    WriteEntryRecord(entryStream, e, kWideVersion);
    const auto& eb = entryStream.Bytes();
    const std::size_t n = e.Name.size();
    ASSERT_EQ(eb.size(), 77u + n);
    EXPECT_EQ(Int64At(eb, 20 + n), e.Offset);
    EXPECT_EQ(eb[36 + n], efFile | efCrypted);
    EXPECT_EQ(Int64At(eb, 37 + n), e.Size);
    EXPECT_EQ(Int64At(eb, 61 + n), e.SegmentCompressedSize);
    entryStream.Seek(0);
    TFileEntry eback;
    ReadEntryRecord(entryStream, eback, 100, kWideVersion);
    EXPECT_EQ(eback.Size, e.Size);
    EXPECT_EQ(eback.StartOffset, e.StartOffset);
    EXPECT_EQ(eback.EntryID, e.EntryID);

    // Format 1 never cuts a value: the record is refused before a byte is written.
    TMemoryStream narrow;
    EXPECT_THROW(WriteEntryRecord(narrow, e, kArchiveVersion), EArchiver);
    EXPECT_EQ(narrow.Size(), 0);
}

// Encrypted as a whole: the totals, UserData and comment are sealed under the
// header key and bound to every plain field; each record is sealed for its
// archive, segment and position.
TEST(WideFormat, AWholeEncryptedArchiveSealsItsHeaderAndRecords) {
    const TArchiveKey::TSalt salt{1, 2, 3};
    const TArchiveKey key(kKey, salt, 8 * 1024, 1);
    const TArchiveKey other("another key", salt, 8 * 1024, 1);
    TArchiveHeader h;
    h.Version = kWideVersion;
    h.ArchiveID = 0x01020304;
    h.BlockSize = 65536;
    h.EndOffset = 4000;
    h.Segment = 2;
    h.ArchiveFlags = afCrypted | afFinalSegment;
    h.ArchiveInfo = {2, 6e9, 5e9};
    h.SegmentInfo = {1, 3e9, 2e9};
    h.UserData.fill(0x77);
    h.Keys.Cipher = kCipherXChaCha20Poly1305;
    h.Keys.Kdf = kKdfArgon2id;
    h.Keys.KdfTime = 1;
    h.Keys.KdfMemory = 8 * 1024;
    h.Keys.Salt = salt;
    h.Keys.KeyCheck = key.CheckValue();
    h.Comment = "a secret comment";
    EXPECT_THROW(
        {
            TMemoryStream nowhere;
            WriteHeaderRecord(nowhere, h, kDefaultSignature, 0);
        },
        EArchiver);
    TMemoryStream stream;
    WriteHeaderRecord(stream, h, kDefaultSignature, 1, &key);
    const std::vector<std::uint8_t> b = stream.Bytes();
    ASSERT_EQ(b.size(), static_cast<std::size_t>(HeaderSizeOf(h)));
    ASSERT_EQ(b.size(), 315u + 4 + 40 + 180 + h.Comment.size());
    EXPECT_EQ(Int64At(b, 16), 4000);
    EXPECT_EQ(b[28], afCrypted | afFinalSegment);
    // Zeros where the seal holds the totals and UserData.
    EXPECT_TRUE(
        std::all_of(b.begin() + 29, b.begin() + 209, [](std::uint8_t v) { return v == 0; }));
    EXPECT_EQ(Int32At(b, kWideCommentLengthAt),
              40 + 180 + static_cast<std::int32_t>(h.Comment.size()));
    const std::string text(b.begin(), b.end());
    EXPECT_EQ(text.find("secret"), std::string::npos);

    const auto read = [](const std::vector<std::uint8_t>& bytes) {
        TMemoryStream in(bytes);
        TArchiveHeader back;
        EXPECT_TRUE(ReadHeaderRecord(in, back, kDefaultSignature, 100));
        EXPECT_EQ(in.Position(), in.Size());
        return back;
    };
    TArchiveHeader back = read(b);
    EXPECT_TRUE(back.Comment.empty());
    EXPECT_EQ(back.ArchiveInfo.FileCount, 0);
    EXPECT_EQ(HeaderSizeOf(back), HeaderSizeOf(h));
    EXPECT_FALSE(OpenHeaderSeal(back, other));
    ASSERT_TRUE(OpenHeaderSeal(back, key));
    EXPECT_EQ(back.Comment, h.Comment);
    EXPECT_EQ(back.ArchiveInfo.Size, 6e9);
    EXPECT_EQ(back.SegmentInfo.FileCount, 2); // the file being written counts
    EXPECT_EQ(back.UserData, h.UserData);
    EXPECT_EQ(HeaderSizeOf(back), HeaderSizeOf(h));
    // EndOffset, Segment, a flag, Reserved, a key setting, the seal: each bound.
    for (const std::size_t at : {16u, 24u, 28u, 220u, 283u, 299u, 320u, 400u, 554u}) {
        std::vector<std::uint8_t> changed = b;
        changed[at] ^= 0x10;
        TArchiveHeader damaged = read(changed);
        EXPECT_FALSE(OpenHeaderSeal(damaged, key)) << "byte " << at;
    }

    TFileEntry e;
    e.Name = "secret-name.txt";
    e.Segment = 2;
    e.Offset = 600;
    e.EntryFlags = efFile | efCrypted;
    e.Size = 5000;
    e.EntryID = 42;
    const TRecordSeal seal{key, h.ArchiveID, h.Segment, e.Offset};
    TMemoryStream first;
    WriteEntryRecord(first, e, kWideVersion, &seal);
    ASSERT_EQ(first.Size(), EntrySizeOf(e, kWideVersion, true));
    ASSERT_EQ(first.Size(), 4 + 40 + 77 + static_cast<std::int64_t>(e.Name.size()));
    const std::string record(first.Bytes().begin(), first.Bytes().end());
    EXPECT_EQ(record.find("secret"), std::string::npos);
    // Rewritten in place with its sizes: the same length, a fresh nonce.
    e.CompressedSize = e.SegmentCompressedSize = 2100;
    TMemoryStream again;
    WriteEntryRecord(again, e, kWideVersion, &seal);
    ASSERT_EQ(again.Size(), first.Size());
    EXPECT_NE(std::vector<std::uint8_t>(again.Bytes().begin() + 4, again.Bytes().begin() + 28),
              std::vector<std::uint8_t>(first.Bytes().begin() + 4, first.Bytes().begin() + 28));

    const auto readAt = [&](const TArchiveKey& k, std::int32_t id, std::uint16_t segment,
                            std::int64_t position, const std::vector<std::uint8_t>& bytes) {
        TMemoryStream in(bytes);
        TFileEntry out;
        const TRecordSeal where{k, id, segment, position};
        ReadEntryRecord(in, out, 100, kWideVersion, &where);
        return out;
    };
    const TFileEntry eback = readAt(key, h.ArchiveID, 2, 600, again.Bytes());
    EXPECT_EQ(eback.Name, e.Name);
    EXPECT_EQ(eback.CompressedSize, 2100);
    EXPECT_EQ(eback.EntryID, 42u);
    // Anywhere else, under another key, changed or cut: it does not open.
    EXPECT_THROW(readAt(other, h.ArchiveID, 2, 600, again.Bytes()), EReadError);
    EXPECT_THROW(readAt(key, h.ArchiveID + 1, 2, 600, again.Bytes()), EReadError);
    EXPECT_THROW(readAt(key, h.ArchiveID, 3, 600, again.Bytes()), EReadError);
    EXPECT_THROW(readAt(key, h.ArchiveID, 2, 601, again.Bytes()), EReadError);
    for (const std::size_t at : {std::size_t{0}, std::size_t{3}, std::size_t{10}, std::size_t{50},
                                 std::size_t{100}, again.Bytes().size() - 1}) {
        std::vector<std::uint8_t> changed = again.Bytes();
        changed[at] ^= 0x40;
        EXPECT_THROW(readAt(key, h.ArchiveID, 2, 600, changed), EReadError) << "byte " << at;
    }
    std::vector<std::uint8_t> cut = again.Bytes();
    cut.pop_back();
    EXPECT_THROW(readAt(key, h.ArchiveID, 2, 600, cut), EReadError);
}

struct TRoundTrip {
    const char* Name;
    int Format;
    bool Crypt;
    bool EncryptFiles;
    int Threads;
    std::int32_t SegmentSize;
};

class WideRoundTrip : public ::testing::TestWithParam<TRoundTrip> {
protected:
    TempFolder dir;
};

// Every kind of archive in both formats: the files come back, a delete and a
// comment keep the rest readable, and the header says which format it is.
TEST_P(WideRoundTrip, FilesComeBackAsTheyWent) {
    const TRoundTrip& c = GetParam();
    MakeTree(dir / "src", {{"a.txt", TextBytes(3000)},
                           {"r.bin", RandomBytes(9000, 7)},
                           {"empty.bin", {}},
                           {"sub/t.txt", TextBytes(70000)},
                           {"sub/e/", {}}});
    const std::string archive = dir / "arc.zyk";
    {
        TArchiver a;
        UseKey(a);
        a.SetArchiveFormat(c.Format);
        a.SetThreads(c.Threads);
        a.SetBlockSize(1024);
        if (c.SegmentSize > 0) a.SetMaxSegmentSize(c.SegmentSize);
        TOptions options = a.Options();
        if (c.Crypt) options.Include(TOption::oCrypt);
        if (c.EncryptFiles) options.Include(TOption::oEncryptFiles);
        a.SetOptions(options);
        a.SetFileName(archive);
        a.AddDirectory(dir / "src");
        EXPECT_EQ(a.ProblemCount(), 0);
        EXPECT_EQ(a.Header.Version, c.Format);
        // Entries encrypted one by one come with a tagged directory.
        const std::uint8_t cipher = c.Format != 2    ? kCipherNone
                                    : c.Crypt        ? kCipherPadded
                                    : c.EncryptFiles ? kCipherTaggedDirectory
                                                     : kCipherNone;
        EXPECT_EQ(a.Header.Keys.Cipher, cipher);
    }
    {
        TArchiver a;
        UseKey(a);
        a.SetThreads(c.Threads);
        a.SetFileName(archive);
        a.SetExtractPath(dir / "out");
        a.ExtractFiles();
        EXPECT_EQ(a.ProblemCount(), 0);
    }
    EXPECT_EQ(ReadTree(dir / "out"), ReadTree(dir / "src"));
    if (c.SegmentSize > 0) return; // a segmented archive keeps its entries
    {
        TArchiver a;
        UseKey(a);
        a.SetFileName(archive);
        a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
            accept = e.Name == "a.txt";
        };
        a.DeleteFiles();
        a.CheckIntegrity();
        EXPECT_EQ(a.ProblemCount(), 0);
    }
    EXPECT_EQ(EntryNames(archive, kKey).size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WideRoundTrip,
    ::testing::Values(TRoundTrip{"Format1Plain", 1, false, false, 1, 0},
                      TRoundTrip{"Format1Blowfish", 1, true, false, 2, 0},
                      TRoundTrip{"Format2Plain", 2, false, false, 2, 0},
                      TRoundTrip{"Format2Whole", 2, true, false, 1, 0},
                      TRoundTrip{"Format2WholeThreads", 2, true, false, 3, 0},
                      TRoundTrip{"Format2Files", 2, false, true, 2, 0},
                      TRoundTrip{"Format2Segmented", 2, true, false, 1, 8192},
                      TRoundTrip{"Format2SegmentedThreads", 2, false, true, 3, 8192}),
    [](const ::testing::TestParamInfo<TRoundTrip>& info) { return info.param.Name; });

namespace {

// An encrypted format-2 archive of one file of three random blocks: the
// file encrypted on its own (its record plain), or, in SealedWhole, the
// archive encrypted as a whole with a comment.
class Sealed : public ::testing::Test {
protected:
    void SetUp() override { Build(false); }

    void Build(bool whole) {
        data = RandomBytes(3000, 11);
        MakeTree(dir / "src", {{"r.bin", data}});
        TArchiver a;
        UseKey(a);
        a.SetArchiveFormat(2);
        a.SetBlockSize(1024);
        a.SetOptions(a.Options() + (whole ? TOption::oCrypt : TOption::oEncryptFiles));
        a.SetFileName(dir / "base.zyk");
        if (whole) {
            a.Open();
            a.SetArchiveComment(kComment);
        }
        a.AddFile(dir / "src/r.bin");
        a.Close();
        base = ReadAll(dir / "base.zyk");
        // Blocks start after the header (319 with an empty comment) and the
        // record; sealed, the header has the seal's 40 bytes and its padded
        // plain bytes (180, the comment's length and the comment) more, the
        // record 44 and its padding.
        const auto comment = static_cast<std::int32_t>(std::string(kComment).size());
        firstBlock = whole ? static_cast<std::size_t>(319 + 40 + PaddedSize(184 + comment) + 44 +
                                                      PaddedSize(77 + 5))
                           : 319 + 77 + 5;
    }

    // Reads the archive with the key: whether the check passed, and every
    // file it left in out.
    bool Check(const std::vector<std::uint8_t>& bytes, int threads) {
        WriteAll(dir / "x.zyk", bytes);
        fs::remove_all(dir / "out");
        TArchiver a;
        UseKey(a);
        a.SetThreads(threads);
        a.SetErrorAction(TErrorAction::eaContinue);
        a.SetFileName(dir / "x.zyk");
        a.SetExtractPath(dir / "out");
        try {
            a.CheckIntegrity();
            const int afterCheck = a.ProblemCount();
            a.ExtractFiles();
            return afterCheck == 0 && a.ProblemCount() == 0 && fs::exists(dir / "out/r.bin");
        } catch (const std::exception&) {
            return false;
        }
    }

    // Whether any file left in out holds the plain bytes of the block at index.
    bool PlainOfBlockWritten(std::size_t index) {
        if (!fs::exists(dir / "out")) return false;
        const auto from = data.begin() + static_cast<std::ptrdiff_t>(index * 1024);
        const auto to = data.begin() + static_cast<std::ptrdiff_t>(
                                           std::min<std::size_t>(data.size(), (index + 1) * 1024));
        for (const auto& item : fs::recursive_directory_iterator(dir / "out")) {
            if (!item.is_regular_file()) continue;
            const auto bytes = ReadAll(item.path().string());
            if (std::search(bytes.begin(), bytes.end(), from, to) != bytes.end()) return true;
        }
        return false;
    }

    TempFolder dir;
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> base;
    std::size_t firstBlock = 0;
};

bool LongSweep() {
    const char* value = std::getenv("VELMORA_LONG_CRASH_SWEEP");
    return value != nullptr && std::string(value) == "1";
}

} // namespace

TEST_F(Sealed, TheIntactArchiveChecksAndExtracts) {
    EXPECT_TRUE(Check(base, 1));
    EXPECT_EQ(ReadAll(dir / "out/r.bin"), data);
}

// Any byte of the blocks changed: the check fails and the block's plain
// bytes are written nowhere, one by one and on the workers alike.
TEST_F(Sealed, EveryChangedByteOfTheBlocksIsFoundBeforeItsBlockIsWritten) {
    const std::size_t stride = LongSweep() ? 1 : 37;
    for (std::size_t at = firstBlock; at < base.size(); at += stride) {
        std::vector<std::uint8_t> bytes = base;
        bytes[at] ^= 0x01;
        const int threads = at % 2 == 0 ? 1 : 3;
        EXPECT_FALSE(Check(bytes, threads)) << "byte " << at;
        // Blocks are 1024 bytes plus 8 of header and 40 of seal.
        const std::size_t block = (at - firstBlock) / (1024 + 48);
        EXPECT_FALSE(PlainOfBlockWritten(block)) << "byte " << at;
    }
}

// What the record says about the file is bound to its blocks: a changed
// name, date, attribute, size or entry number fails them.
TEST_F(Sealed, EveryChangedByteOfWhatTheRecordSaysIsFound) {
    const std::size_t record = 319;
    const std::size_t n = 5; // "r.bin"
    // The date is bound as read: the lowest 11 bits of its 64-bit significand
    // are below what a double keeps, and the date read back is the same.
    struct TField {
        std::size_t At;
        std::size_t Width;
    };
    const TField fields[] = {{record + 4, n},
                             {record + 6 + n, 8},
                             {record + 14 + n, 4},
                             {record + 37 + n, 8},
                             {record + 69 + n, 8}};
    for (const TField& field : fields)
        for (std::size_t at = field.At; at < field.At + field.Width; ++at) {
            std::vector<std::uint8_t> bytes = base;
            bytes[at] ^= 0x01;
            EXPECT_FALSE(Check(bytes, 1)) << "byte " << at;
            for (std::size_t block = 0; block < 3; ++block)
                EXPECT_FALSE(PlainOfBlockWritten(block)) << "byte " << at;
        }
}

TEST_F(Sealed, SwappedDroppedOrCutBlocksAreFound) {
    const std::size_t blockBytes = 1024 + 48;
    const auto at = [&](std::size_t k) {
        return base.begin() + static_cast<std::ptrdiff_t>(firstBlock + k * blockBytes);
    };
    std::vector<std::uint8_t> swapped = base;
    std::swap_ranges(swapped.begin() + (at(0) - base.begin()),
                     swapped.begin() + (at(1) - base.begin()),
                     swapped.begin() + (at(1) - base.begin()));
    EXPECT_FALSE(Check(swapped, 1));
    EXPECT_FALSE(PlainOfBlockWritten(0));

    // The last block dropped, with every size that tells of it made to agree.
    std::vector<std::uint8_t> dropped(base.begin(), at(2));
    const std::int64_t lost = static_cast<std::int64_t>(base.end() - at(2));
    const std::size_t record = 319;
    const std::size_t nameSize = 5;
    const auto put64 = [&](std::size_t where, std::int64_t value) {
        for (int i = 0; i < 8; ++i)
            dropped[where + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(value >> (8 * i));
    };
    put64(16, static_cast<std::int64_t>(dropped.size()));
    put64(record + 37 + nameSize, 2048); // Size
    put64(record + 45 + nameSize, Int64At(base, record + 45 + nameSize) - lost);
    put64(record + 53 + nameSize, 2048); // SegmentSize
    put64(record + 61 + nameSize, Int64At(base, record + 61 + nameSize) - lost);
    EXPECT_FALSE(Check(dropped, 1));
    EXPECT_FALSE(Check(dropped, 3));
}

TEST_F(Sealed, AWrongKeyFailsAtOnceWithoutAnEntryRead) {
    WriteAll(dir / "x.zyk", base);
    TArchiver a;
    UseKey(a, "another key");
    int asked = 0;
    a.OnRequestCryptKey = [&](TArchiverRoot&, std::string& k) {
        ++asked;
        k = "another key";
    };
    int extracted = 0;
    a.OnFileExtracted = [&](TCustomExtractor&, const TFileEntry&, const std::string&) {
        ++extracted;
    };
    a.SetErrorAction(TErrorAction::eaContinue);
    a.SetFileName(dir / "x.zyk");
    a.SetExtractPath(dir / "out");
    EXPECT_THROW(a.ExtractFiles(), EArchiverWrongKey);
    EXPECT_EQ(extracted, 0);
    EXPECT_FALSE(fs::exists(dir / "out/r.bin"));
    EXPECT_LE(asked, 2);
}

// Encrypted one by one, the names stay readable without a key.
TEST_F(Sealed, TheNamesOfEntriesEncryptedOneByOneListWithoutAKey) {
    EXPECT_EQ(EntryNames(dir / "base.zyk"), (std::vector<std::string>{"r.bin"}));
}

namespace {

class SealedWhole : public Sealed {
protected:
    void SetUp() override { Build(true); }

    // Opens and lists x.zyk with the keys `answers` gives, one per request.
    std::vector<std::string> ListWith(const std::vector<std::string>& answers, int& asked) {
        WriteAll(dir / "x.zyk", base);
        TArchiver a;
        a.SetKdfMemory(8 * 1024);
        a.SetKdfTime(1);
        asked = 0;
        a.OnRequestCryptKey = [&](TArchiverRoot&, std::string& k) {
            k = answers[std::min<std::size_t>(static_cast<std::size_t>(asked), answers.size() - 1)];
            ++asked;
        };
        std::vector<std::string> names;
        a.OnEnumeration = [&](TCustomExtractor&, const TFileEntry& e) { names.push_back(e.Name); };
        a.SetFileName(dir / "x.zyk");
        a.Open();
        a.Enumerate();
        EXPECT_EQ(a.Header.Comment, kComment);
        return names;
    }
};

} // namespace

TEST_F(SealedWhole, TheIntactArchiveChecksAndExtracts) {
    EXPECT_TRUE(Check(base, 1));
    EXPECT_EQ(ReadAll(dir / "out/r.bin"), data);
    const std::string bytes(base.begin(), base.end());
    for (const char* text : {"r.bin", "comment"})
        EXPECT_EQ(bytes.find(text), std::string::npos) << text;
}

// Any byte of the header, the record or the blocks changed: the check fails
// and no plain byte of the file is written.
TEST_F(SealedWhole, EveryChangedByteIsFoundBeforeAnyPlainIsWritten) {
    const bool longSweep = LongSweep();
    for (std::size_t at = 0; at < base.size(); at += longSweep ? 1 : (at < firstBlock ? 5 : 53)) {
        std::vector<std::uint8_t> bytes = base;
        bytes[at] ^= 0x01;
        EXPECT_FALSE(Check(bytes, at % 2 == 0 ? 1 : 3)) << "byte " << at;
        const std::size_t first = at < firstBlock ? 0 : (at - firstBlock) / (1024 + 48);
        for (std::size_t block = first; block < 3; ++block)
            EXPECT_FALSE(PlainOfBlockWritten(block)) << "byte " << at;
    }
}

TEST_F(SealedWhole, TheKeyIsAskedAtOpenAndNothingIsListedWithoutIt) {
    int asked = 0;
    EXPECT_EQ(ListWith({kKey}, asked), (std::vector<std::string>{"r.bin"}));
    EXPECT_EQ(asked, 1);
    // A person gets three tries; a key file giving the same wrong key, two asks.
    EXPECT_EQ(ListWith({"wrong 1", "wrong 2", kKey}, asked), (std::vector<std::string>{"r.bin"}));
    EXPECT_EQ(asked, 3);
    EXPECT_THROW(ListWith({"wrong 1", "wrong 2", "wrong 3", kKey}, asked), EArchiverWrongKey);
    EXPECT_EQ(asked, 3);
    EXPECT_THROW(ListWith({"wrong"}, asked), EArchiverWrongKey);
    EXPECT_EQ(asked, 2);
    // No key at all: refused, not an empty listing.
    try {
        ListWith({""}, asked);
        ADD_FAILURE() << "listed without a key";
    } catch (const EArchiver& e) {
        EXPECT_NE(std::string(e.what()).find("key"), std::string::npos) << e.what();
    }
}

// Records sealed for their place: two entries' records swapped, or a record
// moved, do not open; what was before them is still listed.
TEST_F(SealedWhole, ARecordChangedOrCutIsReportedWithItsPosition) {
    std::vector<std::uint8_t> bytes = base;
    const std::size_t record = firstBlock - 44 - static_cast<std::size_t>(PaddedSize(77 + 5));
    bytes[record + 30] ^= 0x01;
    WriteAll(dir / "x.zyk", bytes);
    TArchiver a;
    UseKey(a);
    std::vector<std::string> problems;
    a.OnProblem = [&](TArchiverRoot&, const std::string&, const std::string& reason) {
        problems.push_back(reason);
    };
    a.SetFileName(dir / "x.zyk");
    a.Open();
    a.Enumerate();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("at byte " + std::to_string(record)), std::string::npos)
        << problems[0];
}

TEST(WideFormat, EncryptedFilesAddedLaterMustUseTheArchivesKey) {
    TempFolder dir;
    MakeTree(dir / "src", {{"a.txt", TextBytes(3000)}, {"b.txt", TextBytes(100)}});
    const std::string archive = dir / "arc.zyk";
    {
        TArchiver a;
        UseKey(a);
        a.SetArchiveFormat(2);
        a.SetOptions(a.Options() + TOption::oEncryptFiles);
        a.SetFileName(archive);
        a.AddFile(dir / "src/a.txt");
    }
    TArchiver b;
    UseKey(b, "not the key");
    b.SetOptions(b.Options() + TOption::oEncryptFiles);
    b.SetErrorAction(TErrorAction::eaContinue);
    b.SetFileName(archive);
    EXPECT_THROW(b.AddFile(dir / "src/b.txt"), EArchiverWrongKey);
    b.Close();
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt"}));
}

// A solid archive is written anew at every change: a format-2 one stays
// format 2 (sealed, when encrypted as a whole), whatever format the component
// that changes it would give a new archive.
TEST(WideFormat, ASolidArchiveKeepsFormat2WhenItChanges) {
    TempFolder dir;
    MakeTree(dir / "src", {{"first.txt", TextBytes(3000)}, {"second.txt", TextBytes(500)}});
    const std::string archive = dir / "solid.zyk";
    {
        TArchiver a;
        UseKey(a);
        a.SetArchiveFormat(2);
        a.SetOptions(a.Options() + TOption::oCreateSolidArchives + TOption::oCrypt);
        a.SetFileName(archive);
        a.AddFile(dir / "src/first.txt");
    }
    {
        TArchiver a; // format 1 and another key cost for new archives
        UseKey(a);
        a.SetKdfMemory(16 * 1024);
        a.SetFileName(archive);
        a.AddFile(dir / "src/second.txt");
    }
    const auto bytes = ReadAll(archive);
    EXPECT_EQ(Int32At(bytes, kVersionAt), 2);
    EXPECT_EQ(Int32At(bytes, kWideKdfMemoryAt), 8 * 1024);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("second.txt"), std::string::npos);
    EXPECT_EQ(EntryNames(archive, kKey), (std::vector<std::string>{"first.txt", "second.txt"}));
}

// A new archive that receives a file of 2 GiB or more becomes format 2 by
// itself; the file comes back whole. Sparse: no disk space is used.
// A header is read from the disk without opening the archive or asking for
// its key: of an archive encrypted as a whole only the plain fields.
TEST(WideFormat, AHeaderIsPeekedAtWithoutTheKey) {
    TempFolder dir;
    MakeTree(dir / "src", {{"r.bin", RandomBytes(3000, 5)}});
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        const std::string name = dir / (whole ? "whole.zyk" : "plain.zyk");
        {
            TArchiver a;
            UseKey(a);
            a.SetArchiveFormat(2);
            if (whole) a.SetOptions(a.Options() + TOption::oCrypt);
            a.SetFileName(name);
            a.AddFile(dir / "src/r.bin");
        }
        TArchiver reader;
        int asked = 0;
        reader.OnRequestCryptKey = [&](TArchiverRoot&, std::string&) { ++asked; };
        reader.SetFileName(name);
        const std::optional<TArchiveHeader> header = reader.PeekHeader();
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->Version, 2);
        EXPECT_EQ(SealsRecords(*header), whole);
        EXPECT_EQ(header->Sealed.empty(), !whole);
        if (!whole) EXPECT_EQ(header->ArchiveInfo.FileCount, 1);
        EXPECT_EQ(asked, 0);
        EXPECT_FALSE(reader.Active());
    }
    TArchiver other;
    for (const std::string& name : {dir / "src/r.bin", dir / "src", dir / "missing.zyk"}) {
        other.SetFileName(name);
        EXPECT_FALSE(other.PeekHeader().has_value()) << name;
    }
}

// What a front end asks before it creates an archive: is any file too large
// for format 1? Sparse files: no disk space is used.
TEST(WideFormat, AFileBeyondFormat1IsFoundAmongTheItemsAndDeepInTheirTrees) {
    TempFolder dir;
    const auto make = [&](const std::string& name, std::uint64_t size) {
        fs::create_directories(fs::path(dir / name).parent_path());
        WriteAll(dir / name, {});
        fs::resize_file(dir / name, size);
    };
    make("limit/largest.bin", (1ULL << 31) - 1);
    make("big/deep/er/huge.bin", 1ULL << 31);
    fs::create_directories(dir / "linked");
    fs::create_symlink(dir / "big/deep/er/huge.bin", dir / "linked/huge.bin");
    // Side by side, as the walk takes many sub-folders at once.
    for (const char* sub : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) {
        make(std::string("wide/") + sub + "/small.bin", 100);
        make(std::string("many/") + sub + "/small.bin", 100);
    }
    make("many/g/x/huge.bin", 1ULL << 31);
    const auto holds = [&](std::initializer_list<std::string> names) {
        std::vector<TAddItem> items;
        for (const std::string& name : names)
            items.push_back({dir / name, std::nullopt});
        return TArchiver::HoldsFileBeyondFormat1(items);
    };
    EXPECT_FALSE(holds({"limit", "limit/largest.bin", "missing"}));
    EXPECT_TRUE(holds({"limit", "big"}));
    EXPECT_TRUE(holds({"big/deep/er/huge.bin"}));
    EXPECT_TRUE(holds({"linked"})); // a link counts with its file
    EXPECT_TRUE(holds({"linked/huge.bin"}));
    EXPECT_FALSE(holds({"wide"}));
    EXPECT_TRUE(holds({"many"}));
}

TEST(WideFormat, ANewArchiveTakesFormat2ForAFileOf2GiBOrMore) {
    const char* value = std::getenv("VELMORA_LARGE_FILE_TESTS");
    if (value == nullptr || std::string(value) != "1")
        GTEST_SKIP() << "VELMORA_LARGE_FILE_TESTS=1 stores a 2.5 GiB sparse file";
    TempFolder dir;
    const std::string huge = dir / "huge.bin";
    WriteAll(huge, RandomBytes(5000, 3));
    fs::resize_file(huge, (5ULL << 29) + 77); // 2.5 GiB and a bit
    int changed = 0;
    {
        TArchiver a;
        a.OnFormatChanged = [&](TArchiverRoot&) { ++changed; };
        a.SetFileName(dir / "arc.zyk");
        a.AddFile(huge);
        EXPECT_EQ(a.ProblemCount(), 0);
        EXPECT_EQ(a.Header.Version, 2);
    }
    EXPECT_EQ(changed, 1);
    TArchiver a;
    a.SetFileName(dir / "arc.zyk");
    a.SetExtractPath(dir / "out");
    a.ExtractFiles();
    EXPECT_EQ(fs::file_size(dir / "out/huge.bin"), fs::file_size(huge));
    const auto head = RandomBytes(5000, 3);
    std::ifstream in(dir / "out/huge.bin", std::ios::binary);
    std::vector<std::uint8_t> got(5000);
    in.read(reinterpret_cast<char*>(got.data()), 5000);
    EXPECT_EQ(got, head);
}

// Written since seals are padded (Cipher 3): a name's or the comment's length
// shows only in steps of 64 bytes, and padding that is not zero is damage.
TEST(WideFormat, PaddedSealsHideNameAndCommentLengthsInSteps) {
    const TArchiveKey::TSalt salt{4, 5, 6};
    const TArchiveKey key(kKey, salt, 8 * 1024, 1);
    TArchiveHeader h;
    h.Version = kWideVersion;
    h.BlockSize = 65536;
    h.EndOffset = 4000;
    h.Segment = 1;
    h.ArchiveFlags = afCrypted | afFinalSegment;
    h.Keys.Cipher = kCipherPadded;
    h.Keys.Kdf = kKdfArgon2id;
    h.Keys.KdfTime = 1;
    h.Keys.KdfMemory = 8 * 1024;
    h.Keys.Salt = salt;
    h.Keys.KeyCheck = key.CheckValue();
    const auto headerBytes = [&](const std::string& comment) {
        h.Comment = comment;
        TMemoryStream stream;
        WriteHeaderRecord(stream, h, kDefaultSignature, 0, &key);
        EXPECT_EQ(stream.Size(), HeaderSizeOf(h));
        return stream.Bytes();
    };
    EXPECT_EQ(headerBytes("a").size(), headerBytes(std::string(7, 'c')).size()); // 185, 191 -> 192
    EXPECT_LT(headerBytes("a").size(), headerBytes(std::string(100, 'c')).size());
    const auto b = headerBytes("the comment");
    TMemoryStream in(b);
    TArchiveHeader back;
    ASSERT_TRUE(ReadHeaderRecord(in, back, kDefaultSignature, 100));
    ASSERT_TRUE(OpenHeaderSeal(back, key));
    EXPECT_EQ(back.Comment, "the comment");

    TFileEntry e;
    e.Offset = 600;
    e.EntryFlags = efFile | efCrypted;
    e.EntryID = 7;
    const TRecordSeal seal{key, h.ArchiveID, h.Segment, e.Offset, true};
    const auto recordBytes = [&](const std::string& name) {
        e.Name = name;
        TMemoryStream stream;
        WriteEntryRecord(stream, e, kWideVersion, &seal);
        EXPECT_EQ(stream.Size(), EntrySizeOf(e, kWideVersion, true, true));
        return stream.Bytes();
    };
    EXPECT_EQ(recordBytes("a").size(), recordBytes(std::string(40, 'n')).size());
    EXPECT_EQ(recordBytes("a").size(), 4u + 40 + 128);
    const auto record = recordBytes("letter.odt");
    TMemoryStream recordIn(record);
    TFileEntry read;
    ReadEntryRecord(recordIn, read, 100, kWideVersion, &seal);
    EXPECT_EQ(read.Name, "letter.odt");

    // A seal whose padding is not zero was not written by us.
    std::vector<std::uint8_t> plain;
    {
        TMemoryStream fields;
        WriteEntryRecord(fields, e, kWideVersion);
        plain = fields.Bytes();
    }
    plain.resize(static_cast<std::size_t>(PaddedSize(static_cast<std::int32_t>(plain.size()))), 0);
    plain.back() = 1;
    TMemoryStream place;
    WriteInteger(place, seal.ArchiveID);
    WriteWord(place, seal.Segment);
    WriteInt64(place, seal.Position);
    std::vector<std::uint8_t> sealed(plain.size() + TArchiveKey::kOverhead);
    const std::int32_t size =
        key.Seal(plain.data(), static_cast<std::int32_t>(plain.size()), sealed.data(),
                 place.Bytes().data(), place.Bytes().size(), TArchiveKey::TUse::Records);
    TMemoryStream forged;
    WriteInteger(forged, size);
    forged.WriteBuffer(sealed.data(), sealed.size());
    forged.Seek(0);
    EXPECT_THROW(ReadEntryRecord(forged, read, 100, kWideVersion, &seal), EReadError);
}
