// Segmented archives: splitting while writing, reading across segments, single
// segments, foreign files, reserves, removable disks and the 32-bit limit.
#include "ArchiveBytes.h"
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"
#include "platform/Drives.h"
#include "platform/FileInfo.h"

#include <cstring>
#include <tuple>
#include <unistd.h>

namespace {

// The random bytes of big.bin hardly compress, so its 3,000,000 bytes fill two segments of this
// size (2 x 1,433,600 = 2,867,200) and run over into a third. The segment names expected in the
// tests depend on that ratio.
constexpr std::int32_t kDisk = 1433600;

class Segments : public ::testing::Test {
protected:
    void SetUp() override { MakeTree(dir / "src", {{"big.bin", RandomBytes(3000000)}}); }

    // Writes src/big.bin (and more) into a segmented archive.
    void Make(std::int32_t maxSegment, TOptions extra = {TOption::oDoNotUpdateFirstSegment},
              std::int32_t reserve = 0) {
        TArchiver a;
        // Adds the wanted options to the archiver's defaults instead of replacing them. This
        // relies on the value of a TOption being its bit position in Bits().
        for (int bit = 0; bit < 32; ++bit)
            if ((extra.Bits() >> bit) & 1) a.SetOptions(a.Options() + static_cast<TOption>(bit));
        a.SetMaxSegmentSize(maxSegment);
        a.ReserveSpace = reserve;
        a.SetFileName(archive);
        a.AddDirectory(dir / "src");
        a.Close();
    }

    std::vector<std::string> SegmentFiles() const {
        std::vector<std::string> files;
        for (const auto& item : std::filesystem::directory_iterator(dir.Path()))
            if (item.path().extension() == ".zyk") files.push_back(item.path().filename().string());
        // A directory is listed in no particular order. Sorted, '-' comes before '.', so
        // photos-002.zyk and photos-003.zyk stand ahead of photos.zyk, the first segment.
        std::sort(files.begin(), files.end());
        return files;
    }

    TempFolder dir;
    // Built from dir, so it has to stay declared after it.
    std::string archive = dir / "photos.zyk";
    TScriptedPrompt prompt;
    // Declared after prompt so that it is destroyed first, while the prompt it was given still
    // exists.
    TPromptGuard guard{prompt};
};

// Walks the blocks of every part in a segment file: true when each part's
// blocks end exactly at the part's end (no block crosses a segment).
bool PartsHoldWholeBlocks(const std::vector<std::uint8_t>& b) {
    const auto end = static_cast<std::size_t>(Int32At(b, kEndOffsetAt));
    std::size_t at = FirstRecordAt(b);
    while (at < end) {
        const auto name = static_cast<std::size_t>(Int32At(b, at));
        const auto partSize =
            static_cast<std::size_t>(Int32At(b, at + kSegmentCompressedSize + name));
        std::size_t block = at + kFirstBlock + name;
        const std::size_t partEnd = block + partSize;
        while (block < partEnd)
            block += static_cast<std::size_t>(std::abs(Int32At(b, block))) + 8;
        if (block != partEnd) return false;
        at = partEnd;
    }
    return at == end;
}

} // namespace

TEST_F(Segments, LargeFileIsSplitAtBlocksIntoSegmentsOfTheChosenSize) {
    Make(kDisk);
    const auto files = SegmentFiles();
    ASSERT_EQ(files, (std::vector<std::string>{"photos-002.zyk", "photos-003.zyk", "photos.zyk"}));
    for (const auto& f : files) {
        const auto bytes = ReadAll(dir / f);
        EXPECT_LE(bytes.size(), static_cast<std::size_t>(kDisk)) << f;
        EXPECT_TRUE(PartsHoldWholeBlocks(bytes)) << f;
    }
    // Extraction may start from any segment's name: the last one must give the same whole file as
    // the first.
    for (const std::string& start : {archive, dir / "photos-003.zyk"}) {
        // Without this, the file from the first round could make the second one pass.
        std::filesystem::remove_all(dir / "out");
        TArchiver a;
        a.SetFileName(start);
        a.SetExtractPath(dir / "out");
        a.SetErrorAction(TErrorAction::eaAbort);
        a.ExtractFiles();
        EXPECT_EQ(ReadAll(dir / "out/big.bin"), ReadAll(dir / "src/big.bin")) << start;
        EXPECT_TRUE(a.IsSegmented());
        a.CheckIntegrity();
    }
    // The segments lie side by side, so each is found by its name and nobody is asked.
    EXPECT_TRUE(prompt.Log.empty());
}

// Make sets oDoNotUpdateFirstSegment by default, so segment 1 keeps what was known when it was
// written. The size expected is that of the whole file, not of the piece in one segment.
TEST_F(Segments, FirstSegmentNotUpdatedReadsTheTotalsFromTheLast) {
    Make(kDisk);
    TArchiver a;
    a.SetOptions(a.Options() + TOption::oMaintainFileDirectory);
    a.SetFileName(archive);
    a.Open();
    ASSERT_EQ(a.FileCount(), 1); // found from segment 1 on
    EXPECT_EQ(a.FileEntries(0).FileEntry.Segment, 1);
    EXPECT_EQ(a.FileEntries(0).FileEntry.Size, 3000000);
}

// A file split over segments is one record to its users: where it begins
// (segment and offset of its first part) with the packed bytes of all its
// parts, in the directory and in the event alike, as zyk list shows it.
TEST_F(Segments, ASplitFileIsOneRecordInTheDirectoryAndTheEvent) {
    Make(kDisk);
    TArchiver a;
    a.SetOptions(a.Options() + TOption::oMaintainFileDirectory);
    a.SetFileName(archive);
    std::vector<TFileEntry> walked;
    a.OnEnumeration = [&](TCustomExtractor&, const TFileEntry& e) { walked.push_back(e); };
    a.Open();
    ASSERT_EQ(a.FileCount(), 1);
    ASSERT_EQ(walked.size(), 1u);
    const TFileEntry& listed = a.FileEntries(0).FileEntry;
    EXPECT_EQ(listed.Segment, 1);
    EXPECT_EQ(listed.Size, 3000000);
    // Random bytes are stored as read: every part's blocks with their heads.
    EXPECT_GT(listed.CompressedSize, listed.Size);
    for (const auto& [field, directory, event] :
         {std::tuple{"Segment", std::int64_t{listed.Segment}, std::int64_t{walked[0].Segment}},
          {"Offset", listed.Offset, walked[0].Offset},
          {"Size", listed.Size, walked[0].Size},
          {"CompressedSize", listed.CompressedSize, walked[0].CompressedSize},
          {"SegmentSize", listed.SegmentSize, walked[0].SegmentSize},
          {"EntryFlags", std::int64_t{listed.EntryFlags}, std::int64_t{walked[0].EntryFlags}}})
        EXPECT_EQ(directory, event) << field;
}

// The counterpart of the test above: with the default options the totals are written back into
// segment 1, so the header read on opening has them.
TEST_F(Segments, UpdatedFirstSegmentCarriesTheWholeTotals) {
    TArchiver a;
    a.SetMaxSegmentSize(kDisk);
    a.SetFileName(archive);
    a.AddDirectory(dir / "src");
    a.Close();
    TArchiver b;
    b.SetFileName(archive);
    b.Open();
    EXPECT_EQ(b.Header.ArchiveInfo.FileCount, 1);
    EXPECT_EQ(b.Header.ArchiveInfo.Size, 3000000);
}

// Rebuilds the file from three archivers that each see one segment. The order matters: each piece
// is laid into the file that the earlier ones left in the output folder.
TEST_F(Segments, SingleSegmentModeReadsOneSegmentAlone) {
    Make(kDisk);
    // The first segment extracts the beginning of the file.
    TArchiver first;
    first.SetOptions(first.Options() + TOption::oOpenSingleSegment);
    first.SetFileName(archive);
    first.SetExtractPath(dir / "out");
    first.ExtractFiles();
    const auto original = ReadAll(dir / "src/big.bin");
    const auto part1 = ReadAll(dir / "out/big.bin");
    ASSERT_LT(part1.size(), original.size());
    // The piece has to be a true beginning of the file, as its length is compared with the next
    // segment's StartOffset.
    EXPECT_TRUE(std::equal(part1.begin(), part1.end(), original.begin()));

    TArchiver second;
    second.SetOptions(second.Options() + TOption::oOpenSingleSegment +
                      TOption::oMaintainFileDirectory);
    second.SetFileName(dir / "photos-002.zyk");
    second.Open();
    ASSERT_EQ(second.FileCount(), 1);
    // Taken as a copy, since the same archiver goes on to extract.
    const TFileEntry continuation = second.FileEntries(0).FileEntry;
    // Segment names where the file began, not the segment being read, so it is 1 even in
    // photos-002.zyk.
    EXPECT_EQ(continuation.Segment, 1);
    EXPECT_EQ(continuation.StartOffset, static_cast<std::int32_t>(part1.size()));
    // The file goes on in segment 3, so this piece must not pass for its last.
    EXPECT_FALSE(continuation.Has(efFinalPart));
    // The file from the first segment is already there, and this piece has to go into it.
    second.SetRestoreAction(TRestoreAction::raOverwrite);
    second.SetExtractPath(dir / "out");
    second.ExtractFiles(); // written at StartOffset into the existing file
    second.Close();

    TArchiver third;
    third.SetOptions(third.Options() + TOption::oOpenSingleSegment);
    third.SetRestoreAction(TRestoreAction::raOverwrite);
    third.SetFileName(dir / "photos-003.zyk");
    third.SetExtractPath(dir / "out");
    third.ExtractFiles();
    // Equality over the full length shows that the three pieces meet without a gap or an overlap.
    EXPECT_EQ(ReadAll(dir / "out/big.bin"), original);
}

TEST_F(Segments, ForeignFileNamedLikeASegmentIsRefused) {
    Make(kDisk, {}); // segment 1 updated: opening needs no other segment
    // The real segments 2 and 3 moved away; a foreign archive took their name.
    std::filesystem::create_directories(dir / "moved");
    for (const char* name : {"photos-002.zyk", "photos-003.zyk"})
        std::filesystem::rename(dir / name, dir / (std::string("moved/") + name));
    {
        // Opening a name that does not exist creates an empty archive there. The block ends before
        // the extraction, so this archiver has let go of the file by then.
        TArchiver other; // another archive, another ArchiveID
        other.SetFileName(dir / "photos-002.zyk");
        other.Open();
    }
    // The first answer names the foreign file again and earns the warning, the second gives the
    // real segment. The foreign file found beside segment 1 is passed over without a warning,
    // which is why the log begins with a question.
    prompt.FileAnswers = {dir / "photos-002.zyk", dir / "moved/photos-002.zyk"};
    TArchiver a;
    a.SetFileName(archive);
    a.SetExtractPath(dir / "out");
    a.ExtractFiles();
    EXPECT_EQ(ReadAll(dir / "out/big.bin"), ReadAll(dir / "src/big.bin"));
    // Segment 3 was then found beside the chosen segment 2 without a question.
    EXPECT_EQ(prompt.Log, (std::vector<std::string>{
                              "SelectFile: Locate segment #2 of Archive photos",
                              "MessageBox Warning: This was not the segment #2 of Archive photos !",
                              "SelectFile: Locate segment #2 of Archive photos"}));
}

// No file answer is scripted, so the question for segment 2 counts as cancelled, and that has to
// surface as EAbort rather than as an archive error.
TEST_F(Segments, MissingSegmentCancelledIsTheSilentAbort) {
    Make(kDisk);
    std::filesystem::remove(dir / "photos-002.zyk");
    TArchiver a;
    a.SetFileName(archive);
    a.SetExtractPath(dir / "out");
    EXPECT_THROW(a.ExtractFiles(), EAbort);
}

TEST_F(Segments, ReserveOnTheFirstSegmentIsAtMostThreeQuarters) {
    Make(kDisk, {TOption::oDoNotUpdateFirstSegment},
         kDisk); // asks for all of it: a quarter is left
    const auto first = ReadAll(archive);
    // The reserve is cut to three quarters, which leaves 358,400 bytes for the segment. It may end
    // well short of that, because a block that no longer fits goes to the next segment whole; the
    // lower bound of 288,400 allows for this.
    EXPECT_LE(first.size(), static_cast<std::size_t>(kDisk / 4 + 1));
    EXPECT_GT(first.size(), static_cast<std::size_t>(kDisk / 4 - 70000));
}

TEST_F(Segments, TooSmallASegmentSizeIsRefused) {
    TArchiver a;
    // The smallest size allowed is 196,608 bytes. One byte less throws and leaves the earlier
    // setting, here 0, in place.
    EXPECT_THROW(a.SetMaxSegmentSize(3 * 65536 - 1), EArchiver);
    EXPECT_EQ(a.MaxSegmentSize(), 0);
    a.SetMaxSegmentSize(3 * 65536);
    EXPECT_EQ(a.MaxSegmentSize(), 3 * 65536);
}

// What a segmented or read-only archive refuses as a whole is an exception
// of its own kind, so that front ends tell it from other failures by type.
TEST_F(Segments, ChangesRefusedAsAWholeAreOfTheirOwnKind) {
    Make(kDisk);
    TArchiver a;
    a.SetFileName(archive);
    a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry&, bool& accept) { accept = true; };
    EXPECT_THROW(a.DeleteFiles(), EArchiverRefused);
    a.Close();
    TArchiver reading;
    reading.SetReadAccessOnly(true);
    reading.SetFileName(archive);
    EXPECT_THROW(reading.AddFile(dir / "src/big.bin"), EArchiverRefused);
}

TEST_F(Segments, NoSpanningKeepsOneFile) {
    // The options passed here take the place of Make's default argument, so only oNoSpanning is
    // added. It wins over the segment size, which is set as well.
    Make(kDisk, {TOption::oNoSpanning});
    EXPECT_EQ(SegmentFiles(), std::vector<std::string>{"photos.zyk"});
}

TEST_F(Segments, SegmentsNeverOutgrowTheir32BitOffsets) {
    TestArchiver a;
    a.SetFileName(archive);
    a.Open();
    // Asked with the real drive services first, before the fake disk takes over.
    EXPECT_GE(a.FreeSpaceFor("/"), 0);
    // A segment just below 2 GiB (a sparse file) leaves only what its offsets
    // can still address, however much space the disk reports.
    class HugeDisk : public TPosixDriveServices {
    public:
        // Far more than a 32-bit offset can reach, so the disk is never what limits the result
        // below.
        void GetDiskSpace(const std::string&, double& total, double& free) const override {
            total = free = 1e13;
        }
    } disk;
    // Declared after disk, so the override ends before the object it points to is destroyed.
    TDriveServicesOverride override(disk);
    // The byte is written at 2,147,482,647, which makes the file 2,147,482,648 bytes long. Up to
    // the largest signed 32-bit value, 2,147,483,647, that leaves 999.
    a.Stream().Seek(2147483647LL - 1000);
    a.Stream().WriteBuffer("x", 1);
    a.Stream().Flush();
    EXPECT_EQ(a.FreeSpaceFor("/"), 999);
}

namespace {

// Plays removable disks with folders: dir/disk-N are "disks", all mounted at
// the folder the user types; each has its own serial number.
class FakeRemovableDrives : public TPosixDriveServices {
public:
    explicit FakeRemovableDrives(std::string root) : root_(std::move(root)) {}
    // Cuts a path after its disk folder: "/t/disk-2/photos.zyk" gives "/t/disk-2". The search for
    // the end starts behind the slash that was found; if no other follows, end is npos and the
    // whole path is kept. Paths outside the disk folders get the real answer.
    std::string MountPointOf(const std::string& path) const override {
        const std::size_t start = path.rfind("/disk-");
        if (start == std::string::npos) return TPosixDriveServices::MountPointOf(path);
        const std::size_t end = path.find('/', start + 1);
        return path.substr(0, end);
    }
    bool IsRemovableDrive(const std::string& path) const override {
        return path.find("/disk-") != std::string::npos;
    }
    // The serial is a hash of the mount point, so it is the same whenever the same disk comes back
    // and practically certain to differ between disks. A disk whose folder is missing has no
    // volume.
    bool GetVolumeInfo(const std::string& path, std::string& label,
                       std::uint32_t& serial) const override {
        label = MountPointOf(path);
        serial = static_cast<std::uint32_t>(std::hash<std::string>()(label));
        return IsDirectory(label);
    }
    bool DiskInDrive(const std::string& folder) const override { return IsDirectory(folder); }

private:
    std::string root_;
};

} // namespace

TEST_F(Segments, RemovableDisksAreAskedForClearedAndNeverTakenTwice) {
    for (const char* disk : {"disk-1", "disk-2", "disk-3"})
        std::filesystem::create_directories(dir / disk);
    // Gives disk 2 something to delete, so that the confirmation is asked for it and not for the
    // empty disk 3.
    WriteAll(dir / "disk-2/old-photo.jpg", TextBytes(100));
    FakeRemovableDrives drives(dir.Path());
    TDriveServicesOverride override(drives);
    // The same disk again is refused silently; the next two are taken. The
    // files on disk 2 are deleted after the question.
    prompt.StringAnswers = {dir / "disk-1", dir / "disk-2", dir / "disk-3"};
    prompt.MessageBoxAnswers = {idYes};
    TArchiver a;
    a.SetMaxSegmentSize(kDisk);
    a.SetFileName(dir / "disk-1/photos.zyk");
    a.AddDirectory(dir / "src");
    a.Close();
    EXPECT_TRUE(FileExists(dir / "disk-2/photos-002.zyk"));
    EXPECT_TRUE(FileExists(dir / "disk-3/photos-003.zyk"));
    EXPECT_FALSE(FileExists(dir / "disk-2/old-photo.jpg"));
    // The question for segment 2 appears twice because disk-1 was offered again. The drive named
    // is the one last written to, so segment 3 is asked for with disk-2.
    const std::vector<std::string> expected = {
        "QueryString System Message: Insert new disk for segment #2 in drive " + dir / "disk-1",
        "QueryString System Message: Insert new disk for segment #2 in drive " + dir / "disk-1",
        "MessageBox Confirmation: Drive " + dir / "disk-2" +
            " contains files. Do you want to delete them ?",
        "QueryString System Message: Insert new disk for segment #3 in drive " + dir / "disk-2",
    };
    // Only the first four entries are compared; later ones are left open.
    EXPECT_EQ(std::vector<std::string>(prompt.Log.begin(), prompt.Log.begin() + 4), expected);

    // Reading asks for each disk in turn.
    prompt.Log.clear();
    // The last disk for the totals, then each disk in order.
    prompt.StringAnswers = {dir / "disk-3", dir / "disk-1", dir / "disk-2", dir / "disk-3"};
    TArchiver r;
    r.SetFileName(dir / "disk-1/photos.zyk");
    r.SetExtractPath(dir / "out");
    r.ExtractFiles();
    EXPECT_EQ(ReadAll(dir / "out/big.bin"), ReadAll(dir / "src/big.bin"));
}

// The disk an archive is begun on: cleared only with oEraseFirstDisk (after the
// question), else taken as it is without a question.
TEST_F(Segments, TheFirstDiskIsClearedOnlyWhenAskedTo) {
    FakeRemovableDrives drives(dir.Path());
    TDriveServicesOverride override(drives);
    // Each round has its own disk folder, while the prompt is shared, so its log and answers are
    // set anew.
    for (const bool eraseFirst : {false, true}) {
        const std::string disk = dir / (eraseFirst ? "disk-a" : "disk-b");
        std::filesystem::create_directories(disk);
        WriteAll(disk + "/old-photo.jpg", TextBytes(100));
        prompt.Log.clear();
        prompt.StringAnswers = {disk};
        prompt.MessageBoxAnswers = {idYes};
        TArchiver a;
        if (eraseFirst) a.SetOptions(a.Options().Include(TOption::oEraseFirstDisk));
        a.SetFileName(disk + "/new.zyk");
        // Kept outside the disk folder, so that clearing the disk cannot take away the file to be
        // added.
        WriteAll(dir / "small.txt", TextBytes(10));
        a.AddFile(dir / "small.txt");
        a.Close();
        EXPECT_TRUE(FileExists(disk + "/new.zyk"));
        EXPECT_EQ(FileExists(disk + "/old-photo.jpg"), !eraseFirst);
        const std::vector<std::string> asked =
            eraseFirst
                ? std::vector<std::string>{"QueryString System Message: Insert new disk for "
                                           "segment #1 in drive " +
                                               disk,
                                           "MessageBox Confirmation: Drive " + disk +
                                               " contains files. Do you want to delete them ?"}
                : std::vector<std::string>{};
        // The whole log is compared, so a stray question fails the round without oEraseFirstDisk.
        EXPECT_EQ(prompt.Log, asked);
    }
}
