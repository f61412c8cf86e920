// Many small files: the header is written once per batch of them, yet every
// entry reported as added is in the header on disk when it is reported; the
// progress total is estimated as the tree is walked; and
// a file extracted straight to its name is removed again when it fails.
#include "ArchiverTestSupport.h"

#include "engine/format/ArchiveRecords.h"
#include "platform/FileStream.h"

#include <sys/stat.h>

namespace {

// The file count of the header as it is on disk now.
std::int32_t FilesOnDisk(const std::string& archive) {
    TFileStream file(archive, TFileMode::OpenRead);
    TArchiveHeader header;
    if (!ReadHeaderRecord(file, header, kDefaultSignature, file.Size())) return -1;
    return header.ArchiveInfo.FileCount;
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
    for (const int threads : {1, 4}) {
        std::remove(archive.c_str());
        TArchiver a;
        a.SetThreads(threads);
        a.SetFileName(archive);
        int reported = 0;
        int behind = 0;
        a.OnFileAdded = [&](TCustomArchiver&, const TFileEntry&) {
            ++reported;
            if (FilesOnDisk(archive) < reported) ++behind;
        };
        ASSERT_TRUE(a.AddDirectory(dir / "src"));
        EXPECT_EQ(behind, 0) << threads << " threads";
        EXPECT_EQ(reported, static_cast<int>(files.size()));
        a.Close();
        EXPECT_EQ(EntryNames(archive).size(), files.size());
        TArchiver b;
        b.SetFileName(archive);
        b.SetExtractPath(dir / ("out" + std::to_string(threads)));
        b.ExtractFiles();
        EXPECT_EQ(ReadTree(dir / ("out" + std::to_string(threads))), ReadTree(dir / "src"));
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
