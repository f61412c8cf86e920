// Deleting entries by rebuilding the archive, and the archive comment.
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"
#include "platform/FileInfo.h"

#include <set>

namespace {

// Each test writes one small archive in a temporary folder, rebuilds it without some entries and
// reads back what is stored. Make packs the source tree, Delete turns a set of names into the
// accept answers that the rebuild asks for, and HeaderOf reads the header with a new archiver.
// They hand the archive on by its path alone, so a check after them sees the file on disk and not
// what an earlier archiver held in memory.
class Deleting : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTree(dir / "src", {{"a.txt", TextBytes(3000)},
                               {"b.bin", RandomBytes(5000)},
                               {"empty/", {}},
                               {"c.txt", TextBytes(100)}});
    }

    void Make(const std::string& comment = "", bool encrypt = false) {
        TArchiver a;
        a.SetFileName(archive);
        if (encrypt) {
            a.SetOptions(a.Options() + TOption::oCrypt);
            a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = "a good key"; };
        }
        a.Open();
        // Must come before the entries: once the archive holds one, a new comment is ignored, as
        // CommentOnlyOnAnEmptyArchive shows.
        a.SetArchiveComment(comment);
        a.AddDirectory(dir / "src");
    }

    // Deletes the entries whose names are in names; returns the remaining ones.
    std::vector<std::string> Delete(const std::set<std::string>& names) {
        TArchiver a;
        a.SetFileName(archive);
        a.OnDeleteFile = [&](TCustomArchiver&, const TFileEntry& e, bool& accept) {
            accept = names.count(e.Name) != 0;
        };
        a.DeleteFiles();
        // DeleteFiles opened the archive by itself and leaves it open, so it is closed before
        // EntryNames reads the same path.
        EXPECT_TRUE(a.Active());
        a.Close();
        return EntryNames(archive);
    }

    TArchiveHeader HeaderOf() {
        TArchiver a;
        a.SetFileName(archive);
        a.Open();
        return a.Header;
    }

    TempFolder dir;
    std::string archive = dir / "d.zyk";
    TScriptedPrompt prompt;
    TPromptGuard guard{prompt};
};

} // namespace

TEST_F(Deleting, NoneSomeAndAll) {
    Make();
    const TArchiveHeader before = HeaderOf();
    EXPECT_EQ(Delete({}), (std::vector<std::string>{"a.txt", "b.bin", "c.txt", "empty\\."}));
    const TArchiveHeader same = HeaderOf();
    EXPECT_EQ(same.ArchiveInfo.FileCount, before.ArchiveInfo.FileCount);
    EXPECT_EQ(same.ArchiveInfo.CompressedSize, before.ArchiveInfo.CompressedSize);
    EXPECT_EQ(same.EndOffset, before.EndOffset);
    EXPECT_EQ(same.ArchiveID, before.ArchiveID);

    EXPECT_EQ(Delete({"b.bin"}), (std::vector<std::string>{"a.txt", "c.txt", "empty\\."}));
    const TArchiveHeader some = HeaderOf();
    EXPECT_EQ(some.ArchiveInfo.FileCount, 3);
    // 3000 bytes of a.txt and 100 of c.txt. The folder entry is one of the 3 files counted above
    // but adds no size.
    EXPECT_EQ(some.ArchiveInfo.Size, 3100);
    EXPECT_EQ(some.SegmentInfo.Size, 3100);

    // Folder entries are never offered and always stay.
    EXPECT_EQ(Delete({"a.txt", "c.txt", "empty\\."}), std::vector<std::string>{"empty\\."});
    const TArchiveHeader all = HeaderOf();
    EXPECT_EQ(all.ArchiveInfo.Size, 0);
    // An archive with no entries and no comment takes 273 bytes. The other 52 are the folder
    // entry, the 7 matching the length of its name, which makes 325.
    EXPECT_EQ(all.EndOffset, 273 + 45 + 7);

    TArchiver reader;
    reader.SetFileName(archive);
    reader.SetExtractPath(dir / "out");
    reader.ExtractFiles();
    EXPECT_TRUE(IsDirectory(dir / "out/empty"));
}

TEST_F(Deleting, CommentAndOffsetsSurviveTheRebuild) {
    Make("twenty characters!!!");
    Delete({"a.txt"});
    TArchiver a;
    a.SetOptions(a.Options() + TOption::oMaintainFileDirectory);
    a.SetFileName(archive);
    a.Open();
    EXPECT_EQ(a.Header.Comment, "twenty characters!!!");
    // b.bin is now the first entry and starts behind the header: 273 bytes plus the 20 of the
    // comment. Its stored offset had to be rewritten, because it used to lie behind a.txt.
    EXPECT_EQ(a.FileEntries(0).FileEntry.Offset, 293);
    a.SetExtractPath(dir / "out");
    a.ExtractFiles();
    EXPECT_EQ(ReadAll(dir / "out/b.bin"), ReadAll(dir / "src/b.bin"));
}

TEST_F(Deleting, IndexesCountFolderEntriesToo) {
    TArchiver w;
    w.SetFileName(archive);
    w.AddFiles({dir / "src/a.txt", dir / "src/empty", dir / "src/c.txt"});
    w.Close();
    TArchiver a;
    a.SetFileName(archive);
    std::vector<int> offered;
    a.OnDeleteFileByIndex = [&](TCustomArchiver&, int index, bool& accept) {
        offered.push_back(index);
        // Index 2 is c.txt. If offered files alone were counted, it would be number 1 and nothing
        // would be deleted.
        accept = index == 2;
    };
    a.DeleteFiles();
    a.Close();
    EXPECT_EQ(offered, (std::vector<int>{0, 2})); // the folder entry has index 1
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "."}));
}

TEST_F(Deleting, EncryptedArchiveNeedsNoKey) {
    Make("", true);
    EXPECT_EQ(Delete({"a.txt"}), (std::vector<std::string>{"b.bin", "c.txt", "empty\\."}));
    // Neither the rebuild nor the listing asked for a key, so the kept entries were carried over
    // still encrypted. Extracting b.bin with the key shows that it stayed intact.
    EXPECT_TRUE(prompt.Log.empty());
    TArchiver reader;
    reader.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = "a good key"; };
    reader.SetFileName(archive);
    reader.SetExtractPath(dir / "out");
    reader.ExtractFiles();
    EXPECT_EQ(ReadAll(dir / "out/b.bin"), ReadAll(dir / "src/b.bin"));
}

TEST_F(Deleting, NeedsAnEvent) {
    Make();
    TArchiver a;
    a.SetFileName(archive);
    EXPECT_THROW(a.DeleteFiles(), EArchiver);
}

TEST_F(Deleting, AnExistingTildeFileIsNeverTakenForTheWorkingCopy) {
    Make();
    const std::string tilde = dir / "~d.zyk";
    WriteAll(tilde, TextBytes(77));
    EXPECT_EQ(Delete({"a.txt"}).size(), 3u);
    EXPECT_EQ(ReadAll(tilde), TextBytes(77));
    // Nothing else is left behind.
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"d.zyk", "src", "~d.zyk"}));
}

TEST_F(Deleting, WorkingCopyInTheTemporaryFolderIsCopiedBack) {
    Make("kept");
    NoFreeSpace disk;
    // In force to the end of the test, so the listing and HeaderOf run under it too. Both read the
    // archive at its own path, which shows that the rebuilt file got back there.
    TDriveServicesOverride override(disk);
    EXPECT_EQ(Delete({"c.txt"}), (std::vector<std::string>{"a.txt", "b.bin", "empty\\."}));
    EXPECT_EQ(HeaderOf().Comment, "kept");
}

TEST_F(Deleting, AFailedRebuildLeavesTheArchiveUntouched) {
    Make();
    const auto before = ReadAll(archive);
    TArchiver a;
    a.SetFileName(archive);
    a.OnDeleteFile = [](TCustomArchiver& sender, const TFileEntry& e, bool& accept) {
        // Every offered entry is accepted, so any part of the rebuild that reached the archive
        // would show in the byte comparison below.
        accept = true;
        if (e.Name == "b.bin") sender.RequestAbort(); // takes effect at the next progress report
    };
    EXPECT_THROW(a.DeleteFiles(), EAbort);
    a.Close();
    EXPECT_EQ(ReadAll(archive), before);
    EXPECT_FALSE(FileExists(dir / "~d.zyk"));
}

TEST_F(Deleting, CommentOnlyOnAnEmptyArchive) {
    TArchiver a;
    a.SetFileName(archive);
    a.Open();
    a.SetArchiveComment("0123456789");
    // 273 bytes plus 10 for the comment. The file already has this length while the archiver is
    // open, so the comment is written at once.
    EXPECT_EQ(a.Header.EndOffset, 283);
    EXPECT_EQ(ReadAll(archive).size(), 283u);
    a.SetArchiveComment("");
    EXPECT_EQ(ReadAll(archive).size(), 273u);
    a.AddFile(dir / "src/a.txt");
    a.SetArchiveComment("too late");
    EXPECT_EQ(a.Header.Comment, "");
    a.Close();
    EXPECT_EQ(HeaderOf().Comment, "");
}
