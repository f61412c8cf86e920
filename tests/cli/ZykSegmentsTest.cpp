// Segmented and solid archives through the real zyk binary.
#include "ZykFixture.h"

#include <functional>

namespace {

using namespace zyk_test;

// Has the type fs::file_size returns, so the size checks compare unsigned with unsigned.
constexpr std::uintmax_t kMiB = 1024 * 1024;

// About 3 MB that do not compress, split at 1 MiB: segment 1 holds a.bin and
// the start of b.bin, segment 2 the rest of b.bin and the start of c.bin,
// segment 3 the rest of c.bin and note.txt.
class ZykSegmentsTest : public ZykFolderTest {
protected:
    void SetUp() override {
        // Leaving headers aside, 1 MiB is 1048576 bytes: segment 1 takes a.bin and 348576 bytes of
        // b.bin, segment 2 the other 251424 and 797152 of c.bin, segment 3 the remaining 802848
        // and the note. Changing a size moves these borders, on which the single-segment test
        // depends.
        dir_.Write("src/a.bin", RandomText(700000, 1));
        dir_.Write("src/b.bin", RandomText(600000, 2));
        dir_.Write("src/c.bin", RandomText(1600000, 3));
        dir_.Write("src/note.txt", "the last entry\n");
        const ZykResult r = Zyk({"add", "b.zyk", "-C", "src", ".", "--split", "1M"});
        ASSERT_EQ(r.code, 0) << r.err;
    }

    // The segment files beside b.zyk, in order.
    std::vector<std::string> Segments() {
        // Counts up from 2 and stops at the first name that does not exist, so a gap would hide
        // the segments behind it. b.zyk is listed without a check. Call it while the set in dir_
        // is whole.
        std::vector<std::string> names = {"b.zyk"};
        for (int k = 2; fs::exists(dir_ / SegmentName(k)); ++k)
            names.push_back(SegmentName(k));
        return names;
    }

    // The first segment keeps the plain archive name and the later ones get a number: 2 gives
    // b-002.zyk. The two zeros are fixed, so the three-digit form holds for segments up to 9.
    static std::string SegmentName(int segment) {
        return segment == 1 ? "b.zyk" : "b-00" + std::to_string(segment) + ".zyk";
    }
};

const std::set<std::string> kNames = {"a.bin", "b.bin", "c.bin", "note.txt"};

TEST_F(ZykSegmentsTest, SplitArchiveIsReadFromItsFirstAndItsLastSegmentFile) {
    const std::vector<std::string> segments = Segments();
    // With fewer files, front and back could be the same segment and the loop below would test one
    // start twice.
    ASSERT_EQ(segments.size(), 3u);
    for (const std::string& segment : segments)
        EXPECT_LE(fs::file_size(dir_ / segment), kMiB) << segment;

    for (const std::string& start : {segments.front(), segments.back()}) {
        const JsonValue listing = Listing(start);
        EXPECT_EQ(EntryNames(listing), kNames) << start;
        // A file split over segments counts the packed bytes of all its parts.
        double packed = 0;
        // Sums whole numbers far below 2^53, which a double holds exactly, so comparing for
        // equality is sound here.
        for (const JsonValue& entry : listing["entries"].items)
            packed += entry["compressedSize"].number;
        EXPECT_EQ(packed, listing["archive"]["compressedSize"].number) << start;

        const ZykResult test = Zyk({"test", start});
        EXPECT_EQ(test.code, 0) << test.err;
        EXPECT_NE(test.out.find("4 entries checked"), std::string::npos) << test.out;

        // Each start extracts into a folder of its own, from-b.zyk and from-b-003.zyk, so the
        // second run cannot pass on files left by the first.
        const ZykResult extract = Zyk({"extract", start, "-o", "from-" + start});
        EXPECT_EQ(extract.code, 0) << extract.err;
        ExpectSameTree(dir_ / "src", dir_ / ("from-" + start));
    }
}

TEST_F(ZykSegmentsTest, SingleSegmentIsListedAndExtractedAlone) {
    // Read alone, segment 2 knows only the two files it has a part of: a.bin lies wholly before it
    // and note.txt wholly after it.
    const JsonValue second = Listing("b-002.zyk", {"--single-segment"});
    EXPECT_EQ(EntryNames(second), (std::set<std::string>{"b.bin", "c.bin"}));
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(second["entries"].items.empty());
    EXPECT_GT(second["entries"].items.front()["startOffset"].number, 0); // a continuation

    const ZykResult table = Zyk({"list", "b-002.zyk", "--single-segment"});
    EXPECT_NE(table.out.find("2 files"), std::string::npos) << table.out;

    // One segment after another, each part written where it belongs.
    for (const std::string& segment : Segments()) {
        // All segments go into one folder. b.bin already exists when segment 2 brings its second
        // part, and c.bin when segment 3 does, so the overwrite mode must let zyk write into them.
        // The final comparison fails if a later part replaces an earlier one instead of joining
        // it.
        const ZykResult r = Zyk(
            {"extract", segment, "--single-segment", "-o", "parts", "--overwrite", "overwrite"});
        EXPECT_EQ(r.code, 0) << segment << "\n" << r.err;
    }
    ExpectSameTree(dir_ / "src", dir_ / "parts");
}

TEST_F(ZykSegmentsTest, MissingSegmentIsReportedWithoutATerminal) {
    dir_.Write("other/x.txt", "another archive");
    ASSERT_EQ(Zyk({"add", "other.zyk", "-C", "other", "."}).code, 0);

    // One way to break the set, the command run on it, and the text its error output must contain.
    struct Case {
        std::function<void(const fs::path&)> damage;
        std::vector<std::string> args;
        const char* says;
    };
    // The cases start from the first, a middle and the last segment, and the gap lies after or
    // before the start. In the last case the file name is right but the content belongs to another
    // archive, so finding b-002.zyk is not enough.
    const Case cases[] = {
        {[](const fs::path& d) { fs::remove(d / "b-002.zyk"); },
         {"list", "b.zyk"},
         "b.zyk: segment 2 of the archive is missing: b-002.zyk does not exist"},
        {[](const fs::path& d) { fs::remove(d / "b-002.zyk"); },
         {"extract", "b-003.zyk", "-o", "out"},
         "segment 2 of the archive is missing: b-002.zyk does not exist"},
        {[](const fs::path& d) { fs::remove(d / "b.zyk"); },
         {"test", "b-003.zyk"},
         "segment 1 of the archive is missing: b.zyk does not exist"},
        {[](const fs::path& d) { fs::remove(d / "b-003.zyk"); },
         {"list", "b-002.zyk"},
         "the last segment of the archive is missing: b-003.zyk does not exist"},
        {[](const fs::path& d) {
             // b-002.zyk is there already, and copy_file reports an error for an existing target
             // unless told to overwrite it.
             fs::copy_file(d / "other.zyk", d / "b-002.zyk", fs::copy_options::overwrite_existing);
         },
         {"test", "b.zyk"},
         "segment 2 of the archive is missing: b-002.zyk is not that segment"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Damage is done to a copy in case1, case2 and so on. The set in dir_ stays whole, which
        // Segments() needs in each round.
        const fs::path folder = dir_.Path() / ("case" + std::to_string(++n));
        fs::create_directories(folder);
        for (const std::string& segment : Segments())
            fs::copy_file(dir_ / segment, folder / segment);
        fs::copy_file(dir_ / "other.zyk", folder / "other.zyk");
        c.damage(folder);
        // RunZyk gives zyk no controlling terminal and an empty standard input, so it cannot ask
        // for the segment and has to fail with code 3.
        const ZykResult r = RunZyk(c.args, folder.string());
        EXPECT_EQ(r.code, 3) << testing::PrintToString(c.args) << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << testing::PrintToString(c.args) << "\n"
                                                         << r.err;
    }
}

TEST_F(ZykSegmentsTest, OnATerminalAMissingSegmentIsAskedFor) {
    fs::create_directories(dir_ / "moved");
    // b.zyk stays behind, so the extraction starts normally and meets the gap when it needs
    // segment 2.
    for (const char* segment : {"b-002.zyk", "b-003.zyk"})
        fs::rename(dir_ / segment, dir_ / ("moved/" + std::string(segment)));

    // dir_ / "" is the scratch folder itself; as zyk's working folder it makes the relative paths
    // here and in the typed answer resolve.
    TTerminalRun run({"extract", "b.zyk", "-o", "out"}, dir_ / "");
    // Typing waits for the question, which also proves that zyk asked for the segment by its
    // number.
    ASSERT_TRUE(run.WaitFor("Locate segment #2 of Archive b")) << run.Output();
    run.Type("moved/b-002.zyk\n"); // the later segments are looked for beside it
    EXPECT_EQ(run.Finish(), 0) << run.Output();
    ExpectSameTree(dir_ / "src", dir_ / "out");
}

TEST_F(ZykSegmentsTest, SegmentSizesAreCheckedAndKept) {
    // Below three blocks the engine refuses the size: nothing is written.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--split", "100K"},
          std::vector<std::string>{"--split", "1M", "--block-size", "512K"}}) {
        // In the second round, three blocks of 512K make 1536K, more than the 1M segment; in the
        // first, the segment size itself is only 100K.
        std::vector<std::string> args = {"add", "small.zyk", "-C", "src", "."};
        args.insert(args.end(), options.begin(), options.end());
        const ZykResult r = Zyk(args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find("Maximum size of a Segment is too small"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "small.zyk"));
    }

    // The reserve stays free in the first segment only.
    const ZykResult r =
        Zyk({"add", "r.zyk", "-C", "src", ".", "--split", "1M", "--reserve", "512K"});
    ASSERT_EQ(r.code, 0) << r.err;
    // 1M less the 512K reserve leaves 512K, which is kMiB / 2. The second file must exceed that
    // half, which shows the reserve was not taken off again, yet stay within the full 1M.
    EXPECT_LE(fs::file_size(dir_ / "r.zyk"), kMiB / 2);
    EXPECT_GT(fs::file_size(dir_ / "r-002.zyk"), kMiB / 2);
    EXPECT_LE(fs::file_size(dir_ / "r-002.zyk"), kMiB);
    EXPECT_EQ(EntryNames(Listing("r.zyk")), kNames);
}

class ZykSolidTest : public ZykFolderTest {
protected:
    // Only the inputs are made here; each test creates its own archive. more/ is kept apart from
    // src/ so that extra.txt can arrive in a second add.
    void SetUp() override {
        dir_.Write("src/readme.txt", "read me first\n");
        dir_.Write("src/docs/guide.txt", std::string(100000, 'g'));
        dir_.Write("src/data/blob.bin", RandomText(300000, 7));
        dir_.Write("more/extra.txt", "added later\n");
        dir_.Write("key", "secret-key-123\n");
        dir_.Write("wrong-key", "not-the-right-key\n");
    }
};

// One archive goes through create, add, delete and extract, each step building on the one before.
// A failed step is therefore fatal, while most checks of the content are not.
TEST_F(ZykSolidTest, SolidArchiveTakesAddsAndDeletesAndExtracts) {
    ZykResult r = Zyk({"add", "s.zyk", "-C", "src", ".", "--solid"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(Zyk({"info", "s.zyk"}).out.find("solid"), std::string::npos);
    // The entries are packed together: the text is not in the file as it stands.
    EXPECT_EQ(ReadFile(dir_ / "s.zyk").find("read me first"), std::string::npos);

    // --solid is not repeated: the add has to work on the archive as it is.
    r = Zyk({"add", "s.zyk", "-C", "more", "."});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(EntryNames(Listing("s.zyk")), (std::set<std::string>{"readme.txt", "docs/guide.txt",
                                                                   "data/blob.bin", "extra.txt"}));

    r = Zyk({"delete", "s.zyk", "docs/guide.txt"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(EntryNames(Listing("s.zyk")),
              (std::set<std::string>{"readme.txt", "data/blob.bin", "extra.txt"}));
    // Deleting one entry from a solid archive affects data packed together with others, so the
    // remaining entries are checked for damage.
    EXPECT_EQ(Zyk({"test", "s.zyk"}).code, 0);

    r = Zyk({"extract", "s.zyk", "-o", "out"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Brings src/ to what the archive should now hold, without docs and with extra.txt, so that it
    // can serve as the expected tree. This must come after the last add from src/.
    fs::remove_all(dir_ / "src/docs");
    fs::copy_file(dir_ / "more/extra.txt", dir_ / "src/extra.txt");
    ExpectSameTree(dir_ / "src", dir_ / "out");
}

TEST_F(ZykSolidTest, EncryptedSolidArchiveIsOpenedOnlyWithItsKey) {
    ZykResult r =
        Zyk({"add", "e.zyk", "-C", "src", ".", "--solid", "--encrypt", "--key-file", "key"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Packed back when closed, still encrypted though --encrypt is not given again.
    r = Zyk({"add", "e.zyk", "-C", "more", ".", "--key-file", "key"});
    ASSERT_EQ(r.code, 0) << r.err;

    const JsonValue listing = Listing("e.zyk", {"--key-file", "key"});
    // Three entries from src/ and extra.txt from the second add.
    EXPECT_EQ(EntryNames(listing).size(), 4u);
    r = Zyk({"extract", "e.zyk", "-o", "out", "--key-file", "key"});
    ASSERT_EQ(r.code, 0) << r.err;
    // One entry from each add is compared, so both the first content and what was packed in later
    // must decrypt correctly.
    EXPECT_EQ(ReadFile(dir_ / "out/extra.txt"), "added later\n");
    EXPECT_EQ(ReadFile(dir_ / "out/data/blob.bin"), ReadFile(dir_ / "src/data/blob.bin"));

    // Even the list of entries is inside the encrypted inner archive.
    r = Zyk({"list", "e.zyk"});
    // No key at all gives code 4 and a hint at the option; a key that does not fit gives 3 below.
    // Scripts can tell the two apart.
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.err.find("use --key-file"), std::string::npos) << r.err;
    r = Zyk({"list", "e.zyk", "--key-file", "wrong-key"});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("bad key"), std::string::npos) << r.err;
}

} // namespace
