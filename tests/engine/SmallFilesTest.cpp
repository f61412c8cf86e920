// Many small files: the header is written once per batch of them, yet every
// entry reported as added is in the header on disk when it is reported; the
// progress total is estimated as the tree is walked; and
// a file extracted straight to its name is removed again when it fails.
#include "ArchiverTestSupport.h"

#include "engine/format/ArchiveRecords.h"
#include "platform/FileStream.h"

#include <sys/stat.h>

namespace {

// The file count of the header as it is on disk now: of the segment
// written last, whose header counts the entries of those before it.
std::int32_t FilesOnDisk(const std::string& archive) {
    const std::filesystem::path path(archive);
    std::int32_t most = -1;
    for (const auto& item : std::filesystem::directory_iterator(path.parent_path())) {
        const std::string name = item.path().filename().string();
        if (!name.starts_with(path.stem().string()) || !name.ends_with(".zyk")) continue;
        TFileStream file(item.path().string(), TFileMode::OpenRead);
        TArchiveHeader header;
        if (ReadHeaderRecord(file, header, kDefaultSignature, file.Size()))
            most = std::max(most, header.ArchiveInfo.FileCount);
    }
    return most;
}

class SmallFiles : public ::testing::Test {
protected:
    TempFolder dir;
    std::string archive = dir / "s.zyk";
};

} // namespace

TEST_F(SmallFiles, EveryEntryReportedAsAddedIsInTheHeaderOnDisk) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (int i = 0; i < 600; ++i)
        files.push_back({"d" + std::to_string(i % 3) + "/f" + std::to_string(i),
                         TextBytes(static_cast<std::size_t>(1 + i % 300))});
    // Files that end a batch: larger than one, and one of several blocks.
    files.push_back({"d1/large.txt", TextBytes(100000)});
    files.push_back({"d2/medium.bin", RandomBytes(20000)});
    MakeTree(dir / "src", files);
    for (const auto [threads, split] : {std::pair{1, 0}, {4, 0}, {1, 16384}, {4, 16384}}) {
        SCOPED_TRACE(std::to_string(threads) + " threads, split " + std::to_string(split));
        std::filesystem::remove_all(dir / "arc");
        std::filesystem::create_directories(dir / "arc");
        const std::string first = dir / "arc/s.zyk";
        TArchiver a;
        a.SetThreads(threads);
        a.SetBlockSize(4096);
        a.SetMaxSegmentSize(split);
        a.SetFileName(first);
        int reported = 0;
        int behind = 0;
        a.OnFileAdded = [&](TCustomArchiver&, const TFileEntry&) {
            ++reported;
            if (FilesOnDisk(first) < reported) ++behind;
        };
        ASSERT_TRUE(a.AddDirectory(dir / "src"));
        EXPECT_EQ(behind, 0);
        EXPECT_EQ(reported, static_cast<int>(files.size()));
        a.Close();
        if (split > 0) {
            EXPECT_GT(std::distance(std::filesystem::directory_iterator(dir / "arc"), {}), 3);
        }
        EXPECT_EQ(EntryNames(first).size(), files.size());
        TArchiver b;
        b.SetFileName(first);
        std::filesystem::remove_all(dir / "out");
        b.SetExtractPath(dir / "out");
        b.ExtractFiles();
        EXPECT_EQ(ReadTree(dir / "out"), ReadTree(dir / "src"));
    }
}

TEST_F(SmallFiles, TheEstimatedProgressEndsAtAHundredAndNotBefore) {
    // Folders far from alike: the first ones say little about the last.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (int i = 0; i < 20; ++i)
        files.push_back({"a/small" + std::to_string(i), TextBytes(10)});
    for (int i = 0; i < 5; ++i)
        files.push_back({"b/c/big" + std::to_string(i), TextBytes(200000)});
    files.push_back({"d/e/f/g/last", TextBytes(50)});
    MakeTree(dir / "src", files);
    TArchiver a;
    a.SetBlockSize(4096);
    a.SetFileName(archive);
    std::vector<int> seen;
    a.OnFileProgress = [&](TArchiverRoot&, int percent) { seen.push_back(percent); };
    a.AddFiles({dir / "src", dir / "src/a/small0"});
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    // A large file counts with its size from its first block: the progress
    // is not at a hundred long before the end.
    EXPECT_LT(*std::max_element(seen.begin(), seen.begin() + static_cast<long>(seen.size() / 2)),
              100);
}

// Files read and packed ahead by the workers come back as they were stored
// in every kind of archive, those of format 2 sealed as they are written.
TEST_F(SmallFiles, FilesPackedAheadComeBackInEveryKindOfArchive) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (int i = 0; i < 300; ++i)
        files.push_back({"d" + std::to_string(i % 2) + "/f" + std::to_string(i),
                         i % 3 == 0 ? RandomBytes(static_cast<std::size_t>(1 + i), i)
                                    : TextBytes(static_cast<std::size_t>(1 + 7 * i))});
    files.push_back({"d0/two-blocks.txt", TextBytes(5000)});
    MakeTree(dir / "src", files);
    const struct {
        const char* Name;
        int Format;
        TOption Option;
    } kinds[] = {{"format 1", 1, TOption::oCompress},
                 {"format 1, files encrypted", 1, TOption::oEncryptFiles},
                 {"format 2, files encrypted", 2, TOption::oEncryptFiles},
                 {"format 2, encrypted as a whole", 2, TOption::oCrypt}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        std::remove(archive.c_str());
        std::filesystem::remove_all(dir / "out");
        const auto key = [](TArchiverRoot&, std::string& k) { k = "small files"; };
        {
            TArchiver a;
            a.SetThreads(4);
            a.SetBlockSize(4096);
            a.SetArchiveFormat(kind.Format);
            a.SetKdfMemory(8 * 1024);
            a.SetKdfTime(1);
            a.SetOptions(a.Options() + kind.Option);
            a.OnEnterCryptKey = key;
            a.SetFileName(archive);
            ASSERT_TRUE(a.AddDirectory(dir / "src"));
            EXPECT_EQ(a.ProblemCount(), 0);
        }
        TArchiver b;
        b.OnRequestCryptKey = key;
        b.SetFileName(archive);
        b.SetExtractPath(dir / "out");
        b.ExtractFiles();
        EXPECT_EQ(b.ProblemCount(), 0);
        EXPECT_EQ(ReadTree(dir / "out"), ReadTree(dir / "src"));
    }
}

// A file read ahead that changes before its turn is stored as it is at its
// turn, without a word: what was read of it is given up.
TEST_F(SmallFiles, AFileChangedAfterItWasReadAheadIsStoredAsItIsAtItsTurn) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (int i = 0; i < 40; ++i)
        files.push_back({"f" + std::to_string(100 + i), TextBytes(200)});
    MakeTree(dir / "src", files);
    const std::vector<std::uint8_t> now(150, 'n');
    TArchiver a;
    a.SetThreads(4);
    a.SetFileName(archive);
    a.OnAddFile = [&](TCustomArchiver&, TFileEntry& e, bool&) {
        if (e.Name == "f100") WriteAll(dir / "src/f120", now);
    };
    ASSERT_TRUE(a.AddDirectory(dir / "src"));
    EXPECT_EQ(a.ProblemCount(), 0);
    a.Close();
    TArchiver b;
    b.SetFileName(archive);
    b.SetExtractPath(dir / "out");
    b.ExtractFiles();
    EXPECT_EQ(ReadAll(dir / "out/f120"), now);
    EXPECT_EQ(ReadTree(dir / "out"), ReadTree(dir / "src"));
}

// A file written straight to its name goes again when its entry fails; one
// that stood there is kept as it was.
TEST_F(SmallFiles, AFailedExtractionLeavesNothingOfItsFile) {
    {
        TestArchiver a;
        a.SetBlockSize(1024);
        a.SetFileName(archive);
        a.Open();
        a.AddBytes("broken.bin", RandomBytes(3000));
    }
    std::vector<std::uint8_t> bytes = ReadAll(archive);
    bytes.back() ^= 0x55; // the last block of the entry
    WriteAll(archive, bytes);
    for (const bool existing : {false, true}) {
        const std::string out = dir / (existing ? "over" : "new");
        std::filesystem::create_directories(out);
        if (existing) WriteAll(out + "/broken.bin", TextBytes(7));
        TArchiver a;
        a.SetFileName(archive);
        a.SetExtractPath(out);
        a.SetErrorAction(TErrorAction::eaContinue);
        a.SetRestoreAction(TRestoreAction::raOverwrite);
        int errors = 0;
        a.OnError = [&](TArchiverRoot&, const std::exception&, const TFileEntry&,
                        TErrorAction& action) {
            ++errors;
            action = TErrorAction::eaContinue;
        };
        a.ExtractFiles();
        EXPECT_EQ(errors, 1);
        if (existing)
            EXPECT_EQ(ReadAll(out + "/broken.bin"), TextBytes(7));
        else
            EXPECT_FALSE(std::filesystem::exists(out + "/broken.bin"));
        EXPECT_EQ(ReadTree(out).size(), existing ? 1u : 0u);
    }
}
