// Format 1's 2 GiB limit reached by the sum of the files added rather than by
// one file: a new archive takes format 2 from the start, and an archive that
// still reaches the limit goes on in a new segment and says so. The limit is
// lowered to a few hundred KiB, so that nothing near 2 GiB is written.
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kLimit = 250 * 1024;
constexpr std::size_t kFile = 100 * 1024; // three of them pass the limit

struct TProblem {
    std::string File;
    std::string Reason;
};

// An archiver with the lowered limit that records what it tells the user.
struct TWatchedArchiver : TestArchiver {
    int FormatChanges = 0;
    std::vector<TProblem> Problems;

    explicit TWatchedArchiver(const std::string& archive) {
        SetFormat1Limit(kLimit);
        // The room a new segment needs, lowered with the limit.
        SetMinFreeSpace(16 * 1024);
        SetFileName(archive);
        OnFormatChanged = [this](TArchiverRoot&) { ++FormatChanges; };
        OnProblem = [this](TArchiverRoot&, const std::string& file, const std::string& reason) {
            Problems.push_back({file, reason});
        };
    }
};

// Every file of src comes back from the archive (all its segments) as it went.
void ExpectAllBack(const TempFolder& dir, const std::string& archive) {
    fs::remove_all(dir / "out");
    TArchiver a;
    a.SetFileName(archive);
    a.SetExtractPath(dir / "out");
    a.SetErrorAction(TErrorAction::eaAbort);
    a.ExtractFiles();
    EXPECT_EQ(ReadTree(dir / "out"), ReadTree(dir / "src"));
}

std::vector<std::string> ArchiveFiles(const TempFolder& dir) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir.Path()))
        if (item.path().extension() == ".zyk") names.push_back(item.path().filename().string());
    std::ranges::sort(names);
    return names;
}

struct TNewArchiveCase {
    const char* Name;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Tree;
    const char* Mask;
    bool ByList; // the files named one by one, else the folder walked
    int Format;
};

class NewArchive : public ::testing::TestWithParam<TNewArchiveCase> {};

} // namespace

// A new archive takes format 2 when what is added passes the limit, whether
// the files are named or found by the walk; the walk's first guess alone does
// not decide it: a large first file among small ones, or files the mask
// leaves out, keep format 1.
TEST_P(NewArchive, TakesFormat2OnlyWhenTheFilesAddedPassTheLimit) {
    const TNewArchiveCase& c = GetParam();
    TempFolder dir;
    MakeTree(dir / "src", c.Tree);
    {
        TWatchedArchiver a(dir / "arc.zyk");
        a.SetFilter(c.Mask);
        if (c.ByList) {
            std::vector<std::string> list;
            for (const auto& [name, bytes] : c.Tree)
                list.push_back(dir / ("src/" + name));
            a.SetPathStorage(TPathStorage::psNone);
            a.AddFiles(list);
        } else {
            a.AddDirectory(dir / "src");
        }
        EXPECT_EQ(a.Header.Version, c.Format);
        EXPECT_EQ(a.FormatChanges, c.Format == 2 ? 1 : 0);
        EXPECT_TRUE(a.Problems.empty()) << a.Problems.front().File;
        EXPECT_FALSE(a.IsSegmented());
    }
    EXPECT_EQ(ArchiveFiles(dir), std::vector<std::string>{"arc.zyk"});
    if (std::string(c.Mask) == "*.*") ExpectAllBack(dir, dir / "arc.zyk");
}

INSTANTIATE_TEST_SUITE_P(FormatLimit, NewArchive,
                         ::testing::Values(TNewArchiveCase{"ThreeFilesInAFolder",
                                                           {{"a.bin", RandomBytes(kFile, 1)},
                                                            {"b.bin", RandomBytes(kFile, 2)},
                                                            {"c.bin", RandomBytes(kFile, 3)}},
                                                           "*.*",
                                                           false,
                                                           2},
                                           TNewArchiveCase{"ThreeFilesNamed",
                                                           {{"a.bin", RandomBytes(kFile, 1)},
                                                            {"b.bin", RandomBytes(kFile, 2)},
                                                            {"c.bin", RandomBytes(kFile, 3)}},
                                                           "*.*",
                                                           true,
                                                           2},
                                           TNewArchiveCase{"FilesSpreadOverSubfolders",
                                                           {{"a/one.bin", RandomBytes(kFile, 1)},
                                                            {"a/two.bin", RandomBytes(kFile, 2)},
                                                            {"b/three.bin", RandomBytes(kFile, 3)},
                                                            {"b/four.txt", TextBytes(50)}},
                                                           "*.*",
                                                           false,
                                                           2},
                                           TNewArchiveCase{"OneLargeFileAmongSmallOnes",
                                                           {{"a.bin", RandomBytes(2 * kFile, 1)},
                                                            {"b.txt", TextBytes(100)},
                                                            {"c.txt", TextBytes(100)},
                                                            {"d.txt", TextBytes(100)},
                                                            {"e.txt", TextBytes(100)}},
                                                           "*.*",
                                                           false,
                                                           1},
                                           // Counted once, however it is reached.
                                           TNewArchiveCase{"OneNamedFileOverHalfTheLimit",
                                                           {{"a.bin", RandomBytes(150 * 1024, 1)}},
                                                           "*.*",
                                                           true,
                                                           1},
                                           TNewArchiveCase{"OneFileOverHalfTheLimitInAFolder",
                                                           {{"a.bin", RandomBytes(150 * 1024, 1)}},
                                                           "*.*",
                                                           false,
                                                           1},
                                           TNewArchiveCase{"FilesTheMaskLeavesOut",
                                                           {{"a.bin", RandomBytes(kFile, 1)},
                                                            {"b.bin", RandomBytes(kFile, 2)},
                                                            {"c.iso", RandomBytes(kFile, 3)}},
                                                           "*.bin",
                                                           false,
                                                           1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// An archive that holds entries keeps its format: it goes on in a new segment
// at the limit, tells which one and how to avoid it, and loses nothing. So
// does a new archive when the walk could not see the limit coming (small
// files first, the large ones in a folder walked later).
TEST(FormatLimit, AnArchiveReachingTheLimitGoesOnInANewSegmentAndSaysSo) {
    struct TCase {
        const char* Name;
        bool HoldsEntries;
    };
    for (const TCase c : {TCase{"existing", true}, TCase{"new", false}}) {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        MakeTree(dir / "src", {{"a.txt", TextBytes(10)},
                               {"more/b.bin", RandomBytes(kFile, 2)},
                               {"more/c.bin", RandomBytes(kFile, 3)},
                               {"more/d.bin", RandomBytes(kFile, 4)}});
        const std::string archive = dir / "arc.zyk";
        if (c.HoldsEntries) {
            TWatchedArchiver first(archive);
            first.AddFile(dir / "src/a.txt");
        }
        TWatchedArchiver a(archive);
        if (c.HoldsEntries) {
            // Stored as "more/...", where a walk of src puts them.
            a.SetOptions(a.Options() + TOption::oIncludeStartingDirectory);
            a.AddDirectory(dir / "src/more");
        } else {
            a.AddDirectory(dir / "src");
        }
        EXPECT_EQ(a.Header.Version, 1);
        EXPECT_EQ(a.FormatChanges, 0);
        ASSERT_EQ(a.Problems.size(), 1u);
        EXPECT_EQ(a.Problems[0].File, dir / "arc-002.zyk");
        EXPECT_NE(a.Problems[0].Reason.find("--format 2"), std::string::npos);
        EXPECT_EQ(a.ProblemCount(), 1);
        EXPECT_EQ(ArchiveFiles(dir), (std::vector<std::string>{"arc-002.zyk", "arc.zyk"}));
        for (const std::string& segment : ArchiveFiles(dir))
            EXPECT_LE(static_cast<std::int64_t>(fs::file_size(dir / segment)), kLimit) << segment;
        a.Close();
        ExpectAllBack(dir, archive);
    }
}

// A split asked for is no surprise: segments of the chosen size are not
// reported.
TEST(FormatLimit, SegmentsOfAChosenSizeAreNotReported) {
    TempFolder dir;
    MakeTree(dir / "src", {{"a.bin", RandomBytes(kFile, 1)}, {"b.bin", RandomBytes(kFile, 2)}});
    TWatchedArchiver a(dir / "arc.zyk");
    a.SetBlockSize(16 * 1024);
    a.SetMaxSegmentSize(150 * 1024);
    a.AddDirectory(dir / "src");
    EXPECT_EQ(a.Header.Version, 1);
    EXPECT_TRUE(a.Problems.empty());
    EXPECT_TRUE(a.IsSegmented());
}

// A record that would hold a size format 1 cannot (the packed size of a file
// just under 2 GiB that does not compress) is refused whole, in the user's language.
TEST(FormatLimit, ARecordBeyondFormat1IsRefusedWhole) {
    TempFolder dir;
    TestArchiver a;
    a.SetLanguage(TLanguage::lgFrench);
    a.SetFileName(dir / "arc.zyk");
    a.Open();
    const auto before = ReadAll(dir / "arc.zyk");
    a.Entry() = TFileEntry{};
    a.Entry().Name = "big.bin";
    a.Entry().Size = 2147483000;
    a.Entry().CompressedSize = 2147745144; // its blocks' heads take it past 2^31 - 1
    try {
        a.WriteEntry();
        ADD_FAILURE() << "written";
    } catch (const EArchiverFormatLimit& e) {
        EXPECT_STREQ(e.what(),
                     "Une taille ou un décalage est trop grand pour le format 1 (2 Gio) ; "
                     "le format 2 le contient");
    }
    a.Stream().Flush();
    EXPECT_EQ(ReadAll(dir / "arc.zyk"), before);
}
