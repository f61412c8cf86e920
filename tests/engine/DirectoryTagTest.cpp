// A format-2 archive whose entries are encrypted one by one tags its set of
// entries under the key: without the key no entry can be added, dropped or
// changed, the tag cannot be taken away, and changing the archive needs the key.
#include "ArchiverTestSupport.h"
#include "FaultStop.h"

#include "engine/Exceptions.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

// The tests write small format-2 archives, alter chosen header or entry bytes directly in the
// files, and check that reading notices it. Add runs one complete writing session per file, so an
// archive grows as it would over several uses, and Test opens the result with the key and reduces
// the outcome to a string. Where a test alters several files in turn, it puts the old bytes back
// after each, so that an outcome belongs to one change. Other tests refuse the key, stop the
// writer midway or move a segment away, and then look at the same header bytes.
constexpr const char* kKey = "a good key";
// Positions from the start of an archive or segment file: the 64-bit end offset, the 32-byte tag
// (209 to 240) and the byte naming the cipher. The tests patch files through these, so they must
// follow the header layout.
constexpr std::size_t kEndOffsetAt = 16, kTagAt = 209, kCipherAt = 273;

// Reads 8 bytes, lowest first. The test i-- > 0 lets the body see 7 down to 0 without the unsigned
// index wrapping. Bytes 11 01 (hex) and six zeros give 1 * 256 + 17 = 273. The caller must make
// sure that at + 8 lies within b.
std::int64_t Int64At(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint64_t v = 0;
    for (std::size_t i = 8; i-- > 0;)
        v = (v << 8) | b[at + i];
    return static_cast<std::int64_t>(v);
}

// The reverse of Int64At: 273 is stored as 11 01 (hex) and six zeros. The value is made unsigned
// before the shift, so a negative one keeps its bit pattern.
void PutInt64(std::vector<std::uint8_t>& b, std::size_t at, std::int64_t v) {
    for (int i = 0; i < 8; ++i)
        b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i));
}

class DirectoryTag : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTree(dir / "src", {{"contract.txt", TextBytes(3000)},
                               {"photo.bin", RandomBytes(2000)},
                               {"readme.txt", TextBytes(500)}});
    }

    // Gives writers and readers the same settings; callers that need others set them afterwards.
    // The low key derivation cost keeps the many openings quick. With eaContinue a failing entry
    // need not end the run, which is why Test also collects what the handlers report. Without
    // withKey no key handler is set.
    void Configure(TArchiver& a, bool withKey = true, bool encrypt = true) {
        a.SetArchiveFormat(2);
        a.SetBlockSize(1024);
        a.SetKdfMemory(8 * 1024);
        a.SetKdfTime(1);
        a.SetErrorAction(TErrorAction::eaContinue);
        if (encrypt) a.SetOptions(a.Options() + TOption::oEncryptFiles);
        if (!withKey) return;
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
        a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
    }

    void Add(const std::string& archive, const std::string& file, bool encrypt = true) {
        TArchiver a;
        // The key is supplied even for a plain entry, because an archive that already has a tag
        // cannot be changed without it.
        Configure(a, true, encrypt);
        a.SetFileName(archive);
        a.AddFile(dir / ("src/" + file));
    }

    // "done", "changed" (the directory is not the key's), or another failure.
    std::string Test(const std::string& archive) {
        TArchiver a;
        Configure(a);
        std::vector<std::string> problems;
        a.OnProblem = [&](TArchiverRoot&, const std::string&, const std::string& reason) {
            problems.push_back(reason);
        };
        a.OnError = [&](TArchiverRoot&, const std::exception& e, const TFileEntry&, TErrorAction&) {
            problems.push_back(e.what());
        };
        a.SetFileName(archive);
        try {
            a.Open();
            a.CheckIntegrity();
        } catch (const EArchiverBadCRC& e) {
            // Both outcomes arrive as the same exception type and differ in the message alone, so
            // the tests depend on this wording.
            return std::string(e.what()).find("not those its key wrote") != std::string::npos
                       ? "changed"
                       : "damaged";
        } catch (const std::exception& e) {
            return e.what();
        }
        // A run that threw nothing may still have reported problems; the first one stands for all.
        return problems.empty() ? "done" : problems.front();
    }

    TempFolder dir;
    TScriptedPrompt prompt;
    TPromptGuard guard{prompt};
};

} // namespace

TEST_F(DirectoryTag, EntriesCannotBeAddedDroppedOrChangedWithoutTheKey) {
    const std::string two = dir / "two.zyk", three = dir / "three.zyk";
    Add(two, "contract.txt");
    Add(two, "photo.bin");
    std::filesystem::copy_file(two, three);
    Add(three, "readme.txt", false); // a plain entry, added by the owner
    ASSERT_EQ(Test(two), "done");
    ASSERT_EQ(Test(three), "done");
    const auto twoBytes = ReadAll(two), threeBytes = ReadAll(three);
    ASSERT_EQ(twoBytes[kCipherAt], kCipherTaggedDirectory);

    // Appended: the later archive's header with the earlier one's tag.
    auto appended = threeBytes;
    // The totals, end offset and entries agree with each other here. The tag alone is wrong, as it
    // was made for two entries and the file holds three.
    std::copy(twoBytes.begin() + kTagAt, twoBytes.begin() + kTagAt + 32, appended.begin() + kTagAt);
    WriteAll(dir / "appended.zyk", appended);
    EXPECT_EQ(Test(dir / "appended.zyk"), "changed");

    // Dropped: the last entry cut off and the end moved back, the tag kept.
    auto dropped = threeBytes;
    // three.zyk began as a copy of two.zyk and grew at its end, so cutting it at the end offset of
    // two.zyk removes exactly the readme.txt entry.
    dropped.resize(static_cast<std::size_t>(Int64At(twoBytes, kEndOffsetAt)));
    PutInt64(dropped, kEndOffsetAt, Int64At(twoBytes, kEndOffsetAt));
    // 48 bytes, 29 to 76, taken from the two-entry header so that the counts fit the shortened
    // file and do not give the cut away.
    std::copy(twoBytes.begin() + 29, twoBytes.begin() + 77, dropped.begin() + 29); // totals
    WriteAll(dir / "dropped.zyk", dropped);
    EXPECT_EQ(Test(dir / "dropped.zyk"), "changed");

    // Changed: the plain entry renamed.
    auto renamed = threeBytes;
    const std::string name = "readme.txt";
    // The name can be found because this entry was added unencrypted.
    const auto at = std::search(renamed.begin(), renamed.end(), name.begin(), name.end());
    ASSERT_NE(at, renamed.end());
    *at = 'R';
    WriteAll(dir / "renamed.zyk", renamed);
    EXPECT_EQ(Test(dir / "renamed.zyk"), "changed");

    // The tag taken away: the check value still tells.
    auto untagged = threeBytes;
    untagged[kCipherAt] = kCipherXChaCha20Poly1305;
    WriteAll(dir / "untagged.zyk", untagged);
    // rfind from position 0 can match at the start alone, so this means "begins with". The text
    // comes from a handler or the general catch in Test, since the first catch would have returned
    // "changed" or "damaged".
    EXPECT_EQ(Test(dir / "untagged.zyk").rfind("Bad CRC", 0), 0u);
}

TEST_F(DirectoryTag, ChangingATaggedArchiveNeedsItsKey) {
    const std::string archive = dir / "pf.zyk";
    Add(archive, "contract.txt");
    Add(archive, "readme.txt", false);
    const auto before = ReadAll(archive);
    {
        // A plain file added without the key.
        TArchiver a;
        // Neither a key nor encryption: even an entry that needs no key itself is refused, because
        // the tag would have to be made anew.
        Configure(a, false, false);
        a.SetFileName(archive);
        EXPECT_ANY_THROW(a.AddFile(dir / "src/photo.bin"));
    }
    {
        TArchiver a;
        Configure(a, false);
        a.SetFileName(archive);
        a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
            accept = e.Name == "contract.txt";
        };
        // Outside the EXPECT_THROW on purpose: opening and listing work without the key, and the
        // deletion is what fails.
        a.Open();
        EXPECT_THROW(a.DeleteFiles(), std::exception);
        a.Close();
    }
    EXPECT_EQ(ReadAll(archive), before);
    // With the key each change keeps the tag right.
    {
        TArchiver a;
        Configure(a);
        a.SetFileName(archive);
        a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
            accept = e.Name == "contract.txt";
        };
        a.Open();
        a.DeleteFiles();
        a.Close();
    }
    EXPECT_EQ(Test(archive), "done");
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"readme.txt"}));
    Add(archive, "photo.bin");
    EXPECT_EQ(Test(archive), "done");
}

TEST_F(DirectoryTag, EverySegmentIsTagged) {
    const std::string archive = dir / "seg.zyk";
    {
        TArchiver a;
        Configure(a);
        // The random photo.bin and the rest do not fit in 3072 bytes, so a second segment is made;
        // the assertion below makes sure of it.
        a.SetMaxSegmentSize(3 * 1024);
        a.SetFileName(archive);
        a.AddDirectory(dir / "src");
    }
    ASSERT_TRUE(std::filesystem::exists(dir / "seg-002.zyk"));
    ASSERT_EQ(Test(archive), "done");
    for (const char* segment : {"seg.zyk", "seg-002.zyk"}) {
        auto bytes = ReadAll(dir / segment);
        ASSERT_EQ(bytes[kCipherAt], kCipherTaggedDirectory) << segment;
        const auto kept = bytes;
        // One flipped bit in the tag is enough. The entries stay as they were, so a failure comes
        // from the header alone.
        bytes[kTagAt] ^= 1;
        WriteAll(dir / segment, bytes);
        const std::string outcome = Test(archive);
        EXPECT_TRUE(outcome == "changed" || outcome == "damaged") << segment << ": " << outcome;
        // Put back before the next pass, or segment 2 would be tested with segment 1 still broken.
        WriteAll(dir / segment, kept);
    }
}

// Segments written while nothing was encrypted yet are tagged when the first
// encrypted entry comes, and segment 1 then says that every segment is: none
// can be changed, nor its tag taken away, without the key. One left untagged
// (a writer that did not close) is read as before and tagged by the next.
TEST_F(DirectoryTag, SegmentsWrittenBeforeTheFirstEncryptedEntryAreTaggedToo) {
    // Byte 242, just past the 32 tag bytes and one more. In segment 1 it is 1 once every segment
    // has a tag.
    constexpr std::size_t kEveryTaggedAt = kTagAt + 33;
    for (int k = 1; k <= 6; ++k)
        WriteAll(dir / ("src/p" + std::to_string(k) + ".bin"), RandomBytes(1500, k));
    const std::string archive = dir / "seg.zyk";
    const auto add = [&](const std::string& file, bool encrypt, bool close) {
        TArchiver a;
        Configure(a, true, encrypt);
        a.SetMaxSegmentSize(3 * 1024);
        // Stands for the writer that did not close: the encrypted entry is stored, but the earlier
        // segments stay untagged.
        if (!close) a.SetOptions(a.Options() + TOption::oDoNotUpdateFirstSegment);
        a.SetFileName(archive);
        a.AddFile(dir / ("src/" + file));
    };
    for (int k = 1; k <= 6; ++k)
        add("p" + std::to_string(k) + ".bin", false, true);
    // The segments before the last one. Six files of 1500 random bytes make 9000, and three
    // segments of 3072 bytes less their headers cannot hold that, so a fourth must exist and takes
    // the next entry.
    const std::vector<std::string> segments = {"seg.zyk", "seg-002.zyk", "seg-003.zyk"};
    ASSERT_TRUE(std::filesystem::exists(dir / "seg-004.zyk"));
    add("contract.txt", true, false);
    for (const std::string& segment : segments)
        EXPECT_EQ(ReadAll(dir / segment)[kCipherAt], kCipherNone) << segment;
    EXPECT_EQ(Test(archive), "done");
    // A normal add repairs what the one before left undone, although it writes its own entry at
    // the end of the archive.
    add("readme.txt", true, true);
    for (const std::string& segment : segments)
        EXPECT_EQ(ReadAll(dir / segment)[kCipherAt], kCipherTaggedDirectory) << segment;
    EXPECT_EQ(ReadAll(archive)[kEveryTaggedAt], 1);
    ASSERT_EQ(Test(archive), "done");

    // The xor turns the digits 1 to 6 into 6 to 1, so the name keeps its length and still looks
    // like one of the files. If no name is found, the assertion leaves the lambda alone and the
    // unchanged archive then fails the check in the loop.
    const auto renamed = [](std::vector<std::uint8_t>& b) {
        const std::string name = ".bin";
        const auto at = std::search(b.begin(), b.end(), name.begin(), name.end());
        ASSERT_NE(at, b.end());
        *(at - 1) ^= 0x07; // p2.bin becomes p5.bin, say
    };
    // Makes the segment look as if nothing had been encrypted when it was written. What
    // contradicts it is the mark in segment 1.
    const auto untagged = [](std::vector<std::uint8_t>& b) {
        b[kCipherAt] = kCipherNone;
        std::fill_n(b.begin() + kTagAt, 32, 0);
    };
    const auto unmarked = [](std::vector<std::uint8_t>& b) { b[kEveryTaggedAt] = 0; };
    // The lambdas have different types, so std::function is needed to keep them in one list.
    const std::vector<
        std::tuple<const char*, std::string, std::function<void(std::vector<std::uint8_t>&)>>>
        changes = {{"renamed in segment 1", "seg.zyk", renamed},
                   {"renamed in segment 2", "seg-002.zyk", renamed},
                   {"tag taken from segment 3", "seg-003.zyk", untagged},
                   {"segment 1 says less", "seg.zyk", unmarked}};
    for (const auto& [what, segment, change] : changes) {
        const auto kept = ReadAll(dir / segment);
        auto bytes = kept;
        change(bytes);
        WriteAll(dir / segment, bytes);
        const std::string outcome = Test(archive);
        EXPECT_TRUE(outcome == "changed" || outcome == "damaged") << what << ": " << outcome;
        WriteAll(dir / segment, kept);
    }
    // With all bytes back in place the archive reads well again, so the failures above came from
    // the changes.
    EXPECT_EQ(Test(archive), "done");
}

// The add that tags the earlier segments, stopped at any write, rename or
// sync (failed, or the process ending there): the archive reads as before,
// and a segment 1 that says every segment is tagged is right.
TEST_F(DirectoryTag, AStopWhileEarlierSegmentsAreTaggedLeavesThemReadable) {
    constexpr std::size_t kEveryTaggedAt = kTagAt + 33;
    for (int k = 1; k <= 4; ++k)
        WriteAll(dir / ("src/p" + std::to_string(k) + ".bin"), RandomBytes(1500, k));
    const std::string archive = dir / "seg.zyk";
    const auto add = [&](const std::string& file, bool encrypt) {
        TArchiver a;
        Configure(a, true, encrypt);
        // After Configure, which sets eaContinue: here the add has to end at the failure and not
        // carry on past it.
        a.SetErrorAction(TErrorAction::eaAbort);
        a.SetMaxSegmentSize(3 * 1024);
        a.SetFileName(archive);
        a.AddFile(dir / ("src/" + file));
    };
    for (int k = 1; k <= 4; ++k)
        add("p" + std::to_string(k) + ".bin", false);
    const auto segmentFiles = [&] {
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (const auto& item : std::filesystem::directory_iterator(dir.Path()))
            if (item.is_regular_file()) files[item.path().string()] = ReadAll(item.path());
        return files;
    };
    const auto before = segmentFiles();
    ASSERT_GE(before.size(), 3u);
    for (const bool exit : {false, true}) {
        int stops = 0;
        // Moves the stop one call further each time, from the same starting files, until an add
        // runs to its end. The limit of 200 keeps this from going on forever; reaching it fails
        // the check after the loop.
        for (int n = 1; stops < 200; ++n, ++stops) {
            // Removed and not just overwritten, since a stopped run may leave files that are not
            // in the snapshot. The src folder is not a regular file and stays.
            for (const auto& item : std::filesystem::directory_iterator(dir.Path()))
                if (item.is_regular_file()) std::filesystem::remove(item.path());
            for (const auto& [name, bytes] : before)
                WriteAll(name, bytes);
            const bool stopped = StopAtCall(n, EIO, exit, [&] { add("contract.txt", true); });
            const std::string outcome = Test(archive);
            EXPECT_TRUE(outcome != "changed" && outcome != "damaged")
                << n << (exit ? " exit: " : " failed: ") << outcome;
            // Checked in one direction: untagged segments are fine while the mark is 0, but a mark
            // of 1 promises a tag in each file. So the mark may be set only after the tags are in
            // place.
            if (ReadAll(archive)[kEveryTaggedAt] == 1)
                for (const auto& [name, bytes] : segmentFiles())
                    EXPECT_EQ(ReadAll(name)[kCipherAt], kCipherTaggedDirectory) << n << name;
            if (!stopped) break;
        }
        EXPECT_LT(stops, 200);
    }
    // The files are now those of the last add, which was not stopped, so the whole work must be
    // done.
    EXPECT_EQ(ReadAll(archive)[kEveryTaggedAt], 1);
    EXPECT_EQ(Test(archive), "done");
}

// Segments in another place than the last one (a folder chosen when a disk
// was full) are not looked for: the one left without a tag is reported, and
// a later add that reaches it tags it.
TEST_F(DirectoryTag, ASegmentItCannotReachIsReportedAndTaggedLater) {
    constexpr std::size_t kEveryTaggedAt = kTagAt + 33;
    for (int k = 1; k <= 4; ++k)
        WriteAll(dir / ("src/p" + std::to_string(k) + ".bin"), RandomBytes(1500, k));
    const std::string archive = dir / "seg.zyk";
    std::vector<std::string> problems;
    const auto add = [&](const std::string& file, bool encrypt) {
        TArchiver a;
        Configure(a, true, encrypt);
        a.SetMaxSegmentSize(3 * 1024);
        // Leads the writer to the last segment in the other folder, while the handler below
        // answers with segment 1 whatever number is asked for. Nothing points to segment 2.
        a.OnLocateLastSegment = [&](TCustomExtractor&, std::string& name) {
            name = dir / "elsewhere/seg-003.zyk";
        };
        a.OnLocateSegment = [&](TCustomExtractor&, int, std::string& name) { name = archive; };
        a.OnProblem = [&](TArchiverRoot&, const std::string& file, const std::string& why) {
            problems.push_back(file + ": " + why);
        };
        a.SetFileName(archive);
        a.AddFile(dir / ("src/" + file));
    };
    for (int k = 1; k <= 4; ++k)
        add("p" + std::to_string(k) + ".bin", false);
    ASSERT_TRUE(std::filesystem::exists(dir / "seg-003.zyk"));
    // Exactly three segments are needed, so that segment 3 is the last and segment 2 is the one
    // between that cannot be reached.
    ASSERT_FALSE(std::filesystem::exists(dir / "seg-004.zyk"));
    std::filesystem::create_directory(dir / "elsewhere");
    std::filesystem::rename(dir / "seg-003.zyk", dir / "elsewhere/seg-003.zyk");
    // Drops anything the plain adds reported, so that the count below belongs to the encrypted
    // one.
    problems.clear();
    add("contract.txt", true);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("seg-002.zyk: it may have no tag"), std::string::npos)
        << problems[0];
    EXPECT_EQ(ReadAll(dir / "seg-002.zyk")[kCipherAt], kCipherNone);
    // The mark must stay 0 while segment 2 has no tag; with 1 the reader would take the archive
    // for a changed one.
    EXPECT_EQ(ReadAll(archive)[kEveryTaggedAt], 0);
    std::filesystem::rename(dir / "elsewhere/seg-003.zyk", dir / "seg-003.zyk");
    EXPECT_EQ(Test(archive), "done");
    problems.clear();
    // All segments lie together again, so this add reaches segment 2, tags it and can then set the
    // mark.
    add("readme.txt", true);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(ReadAll(dir / "seg-002.zyk")[kCipherAt], kCipherTaggedDirectory);
    EXPECT_EQ(ReadAll(archive)[kEveryTaggedAt], 1);
    EXPECT_EQ(Test(archive), "done");
}
