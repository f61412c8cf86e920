// The bytes of archive headers and entry records, segment names, and how the
// reader treats headers that are not archives or are damaged.
#include "ArchiveBytes.h"
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"
#include "engine/format/ArchiveNames.h"
#include "platform/MemoryStream.h"

namespace {} // namespace

// Checks the archive format at the level of bytes: headers and entries are written, compared at
// fixed offsets and read back, and segment names are derived in both directions. The tests of
// damaged input take a sound header from a real archive, change a few bytes and expect Open to
// throw with a given message and leave the archiver inactive. Offsets come mostly from
// ArchiveBytes.h, whose helpers do not check bounds, so sizes are asserted before fields are read.
TEST(ArchiveFormat, NewArchiveIsAnEmpty273ByteHeader) {
    TempFolder dir;
    const std::string name = dir / "new.zyk";
    {
        TArchiver archiver;
        archiver.SetFileName(name);
        archiver.Open();
        EXPECT_TRUE(archiver.Active());
        EXPECT_TRUE(archiver.IsEmpty());
        EXPECT_FALSE(archiver.IsSegmented());
    }
    const auto bytes = ReadAll(name);
    ASSERT_EQ(bytes.size(), 273u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<std::uint8_t>{0x38, 0x12, 0x00, 0x00}));
    EXPECT_EQ(Int32At(bytes, kVersionAt), 1);
    EXPECT_EQ(Int32At(bytes, kBlockSizeAt), 65536);
    // With no entries the end offset is the size of the header itself: the comment length at 269
    // takes 4 bytes and no comment follows, which gives 273.
    EXPECT_EQ(Int32At(bytes, kEndOffsetAt), 273);
    EXPECT_EQ(Int32At(bytes, kSegmentAt), 1);
    EXPECT_EQ(bytes[24], afFinalSegment | afCompressed);
    EXPECT_EQ(Int32At(bytes, kCommentLengthAt), 0); // empty comment
}

TEST(ArchiveFormat, ReadingSideCannotCreateArchives) {
    TempFolder dir;
    TCustomExtractor extractor;
    extractor.SetFileName(dir / "missing.zyk");
    try {
        extractor.Open();
        // FAIL returns from the test at once, so the checks after the handler run only when Open
        // threw.
        FAIL() << "a missing archive was opened";
    } catch (const EArchiver& e) {
        EXPECT_STREQ(e.what(), "This component can not create an archive");
    }
    EXPECT_FALSE(extractor.Active());
    // The refusal must also leave no empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.zyk"));
}

TEST(ArchiveFormat, HeaderAndEntryFieldsSitAtTheirOffsets) {
    TArchiveHeader h;
    // Four different bytes, so a wrong byte order would show when the field is read back.
    h.ArchiveID = 0x01020304;
    h.BlockSize = 4096;
    // The fixed 273 bytes plus the 10 of the comment set below.
    h.EndOffset = 283;
    h.Segment = 7;
    h.ArchiveFlags = afCrypted | afFinalSegment;
    h.ArchiveInfo = {3, 1000.0, 500.0};
    h.SegmentInfo = {2, 10.0, 5.0};
    h.UserData[0] = 0xAA;
    h.Reserved[63] = 0xBB;
    h.Comment = "0123456789";
    TMemoryStream stream;
    WriteHeaderRecord(stream, h, kDefaultSignature, 1);
    const auto& b = stream.Bytes();
    ASSERT_EQ(b.size(), 283u); // the first entry of an archive with this comment starts here
    EXPECT_EQ(Int32At(b, kArchiveIdAt), 0x01020304);
    EXPECT_EQ(Int32At(b, kSegmentAt), 7);
    EXPECT_EQ(b[24], afCrypted | afFinalSegment);
    EXPECT_EQ(Int32At(b, kArchiveInfoAt), 3);
    EXPECT_EQ(Int32At(b, kSegmentInfoAt), 3); // segment file count counts the file being written
    EXPECT_EQ(b[73], 0xAA);
    // The last byte of Reserved, directly before the comment length at 269.
    EXPECT_EQ(b[268], 0xBB);
    EXPECT_EQ(Int32At(b, kCommentLengthAt), 10);

    // Writing left the position at the end of the stream; reading has to start at the signature.
    stream.Seek(0);
    TArchiveHeader back;
    ASSERT_TRUE(ReadHeaderRecord(stream, back, kDefaultSignature, 100));
    EXPECT_EQ(back.Comment, h.Comment);
    EXPECT_EQ(back.ArchiveInfo.Size, 1000.0);
    // The count comes back as it was written, 3, not as the 2 that h holds.
    EXPECT_EQ(back.SegmentInfo.FileCount, 3);
    EXPECT_EQ(back.Reserved, h.Reserved);

    TFileEntry e;
    e.Name = "docs\\a.txt";
    // Half a day is exact in binary, so the date can be compared for equality after the round
    // trip.
    e.Date = 45000.5;
    e.Attributes = 0x21;
    e.Segment = 2;
    e.Offset = 300;
    e.StartOffset = 65536;
    e.EntryFlags = efFile | efFinalPart;
    e.Size = 70000;
    e.CompressedSize = 123;
    e.SegmentSize = 4464;
    e.SegmentCompressedSize = 99;
    TMemoryStream entryStream;
    WriteEntryRecord(entryStream, e);
    const auto& eb = entryStream.Bytes();
    // The name has 10 bytes, so the record is 55 long. Fields after the name shift by the same 10:
    // the segment lies at 28, the flags at 38 and the compressed size of this segment at 51.
    ASSERT_EQ(eb.size(), 45u + e.Name.size());
    const std::size_t n = e.Name.size();
    // The segment of an entry is put together from two bytes, low byte first.
    EXPECT_EQ(eb[18 + n] | eb[19 + n] << 8, 2);
    EXPECT_EQ(eb[28 + n], efFile | efFinalPart);
    EXPECT_EQ(Int32At(eb, kSegmentCompressedSize + n), 99);
    entryStream.Seek(0);
    TFileEntry eback;
    ReadEntryRecord(entryStream, eback, 100);
    EXPECT_EQ(eback.Name, e.Name);
    EXPECT_EQ(eback.Date, e.Date);
    EXPECT_EQ(eback.StartOffset, e.StartOffset);
}

TEST(ArchiveFormat, OnlyTheLow16BitsOfTheSegmentCount) {
    TArchiveHeader h;
    TMemoryStream stream;
    WriteHeaderRecord(stream, h, kDefaultSignature, 0);
    std::vector<std::uint8_t> bytes = stream.Bytes();
    // The low half is 2 and the high half 1; a reader taking all 32 bits would return 65538.
    PutInt32(bytes, kSegmentAt, 0x00010002);
    TMemoryStream damaged(bytes);
    TArchiveHeader back;
    ASSERT_TRUE(ReadHeaderRecord(damaged, back, kDefaultSignature, 0));
    EXPECT_EQ(back.Segment, 2);
}

TEST(ArchiveFormat, SegmentNames) {
    struct Case {
        const char* archive;
        int segment;
        const char* expected;
    } cases[] = {
        {"/backup/photos.zyk", 2, "/backup/photos-002.zyk"},
        {"/backup/photos.zyk", 1000, "/backup/photos-1000.zyk"},
        {"/backup/arc.zyk", 12, "/backup/arc-012.zyk"},
        // The name the user gave is segment 1, whatever it ends in.
        {"/backup/arc-012.zyk", 1, "/backup/arc-012.zyk"},
        {"/backup/photos-2004.zyk", 3, "/backup/photos-2004-003.zyk"},
        {"/backup/data.bin", 2, "/backup/data-002.zyk"},
        {"relative.zyk", 5, "relative-005.zyk"},
    };
    // Segment numbers are padded to three digits and grow beyond that, 2 to "-002" and 1000 to
    // "-1000". Later segments take the extension .zyk even when the first is data.bin, and digits
    // already in the name stay: photos-2004 gives photos-2004-003.
    for (const Case& c : cases)
        EXPECT_EQ(SegmentFileName(SplitArchiveName(c.archive), c.segment), c.expected)
            << c.archive << " #" << c.segment;
}

// A later segment opened by its name: its header's number tells the suffix.
TEST(ArchiveFormat, SegmentNamesFromALaterSegment) {
    struct Case {
        const char* file;
        int segment; // read from its header
        const char* first;
    } cases[] = {
        {"/backup/arc-012.zyk", 12, "/backup/arc.zyk"},
        {"/backup/photos-2004-003.zyk", 3, "/backup/photos-2004.zyk"},
        {"/backup/photos-2004.zyk", 1, "/backup/photos-2004.zyk"},
        {"/backup/renamed.zyk", 4, "/backup/renamed.zyk"},
    };
    // The suffix is removed only if it matches the number in the header: "-012" goes for segment
    // 12, but "-2004" stays for segment 1. A renamed file without a suffix keeps its name, so it
    // is itself taken for the first.
    for (const Case& c : cases)
        EXPECT_EQ(SegmentFileName(SplitSegmentName(c.file, c.segment), 1), c.first) << c.file;
}

TEST(ArchiveFormat, ReaderRejectsWhatIsNotASoundHeader) {
    TempFolder dir;
    const std::string good = dir / "good.zyk";
    {
        TArchiver a;
        a.SetFileName(good);
        a.Open();
    }
    const auto valid = ReadAll(good);
    struct Case {
        const char* what;
        // Works on a copy of the sound header and may also shorten it. Three bytes cannot hold the
        // four of the signature, hence "Bad signature"; 100 bytes hold it but not the 273 of the
        // header, hence "Bad CRC".
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* message; // a prefix of the message
    } cases[] = {
        {"foreign signature", [](auto& b) { b[0] = 'P'; }, "Bad signature"},
        {"three bytes", [](auto& b) { b.resize(3); }, "Bad signature"},
        {"cut header", [](auto& b) { b.resize(100); }, "Bad CRC"},
        {"comment longer than the file", [](auto& b) { PutInt32(b, kCommentLengthAt, 1 << 30); },
         "Bad CRC"},
        {"negative comment length", [](auto& b) { PutInt32(b, kCommentLengthAt, -5); }, "Bad CRC"},
        {"huge block size", [](auto& b) { PutInt32(b, kBlockSizeAt, 0x7FFFFFFF); }, "Bad CRC"},
        {"zero block size", [](auto& b) { PutInt32(b, kBlockSizeAt, 0); }, "Bad CRC"},
        {"end offset inside the header", [](auto& b) { PutInt32(b, kEndOffsetAt, 10); }, "Bad CRC"},
    };
    for (const Case& c : cases) {
        auto bytes = valid;
        c.damage(bytes);
        const std::string name = dir / "damaged.zyk";
        WriteAll(name, bytes);
        TArchiver a;
        a.SetFileName(name);
        try {
            a.Open();
            // Not fatal, so the remaining cases still run when one damaged header is opened.
            ADD_FAILURE() << c.what << ": opened";
        } catch (const EArchiver& e) {
            // rfind from position 0 matches only at the start, so the message may go on after the
            // expected prefix.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.what << ": " << e.what();
        }
        EXPECT_FALSE(a.Active()) << c.what;
    }
}

TEST(ArchiveFormat, NewerVersionIsRefused) {
    TempFolder dir;
    const std::string name = dir / "v2.zyk";
    {
        TArchiver a;
        a.SetFileName(name);
        a.Open();
    }
    auto bytes = ReadAll(name);
    PutInt32(bytes, kVersionAt, 3); // a format after the ones this build knows
    WriteAll(name, bytes);
    TArchiver a;
    a.SetFileName(name);
    try {
        a.Open();
        FAIL() << "opened";
    } catch (const EArchiver&) {
        // Handlers are tried in order, so this one has to stand before the one for Exception: an
        // EArchiver must fail the test even if its message were right.
        FAIL() << "the version error is not an archiver error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Unknown version");
    }
    // Refusing the version must leave the archiver closed, as a damaged header does.
    EXPECT_FALSE(a.Active());
}
