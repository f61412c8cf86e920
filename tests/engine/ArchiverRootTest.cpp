// The open and close cycle, its events, archive file management and services.
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"
#include "platform/FileInfo.h"

#include <sys/stat.h>

namespace {

// Records the events of a component as one line each.
struct EventLog {
    // One line per event, in firing order. The handlers hold this log's address, so a copy of the
    // log made after Attach would not receive later events.
    std::vector<std::string> lines;

    // Each handler gets its own copy of the small lambda, so nothing refers to a local after
    // Attach returns. The accept handler leaves its bool argument alone, so the decision the
    // component starts with stands. Text and numbers are appended to the event name, which lets
    // the tests compare plain strings.
    void Attach(TArchiver& a) {
        auto note = [this](const std::string& s) { lines.push_back(s); };
        a.OnClearFileList = [note](TArchiverRoot&) { note("ClearFileList"); };
        a.OnBeforeOpen = [note](TArchiverRoot&) { note("BeforeOpen"); };
        a.OnAcceptArchive = [note](TArchiverRoot&, const TArchiveHeader&, bool&) {
            note("AcceptArchive");
        };
        a.OnShowComment = [note](TArchiverRoot&, const std::string& c) {
            note("ShowComment " + c);
        };
        a.OnAfterOpen = [note](TArchiverRoot&) { note("AfterOpen"); };
        a.OnStartOperation = [note](TArchiverRoot&) { note("StartOperation"); };
        a.OnFileProgress = [note](TArchiverRoot&, int p) {
            note("FileProgress " + std::to_string(p));
        };
        a.OnShowTiming = [note](TArchiverRoot&, TDateTime, TDateTime) { note("ShowTiming"); };
        a.OnDisplayMessage = [note](TArchiverRoot&, const std::string& m) {
            note("DisplayMessage " + m);
        };
        a.OnAddToLog = [note](TArchiverRoot&, const std::string& m) { note("AddToLog " + m); };
        a.OnEnumeration = [note](TCustomExtractor&, const TFileEntry& e) {
            note("Enumeration " + e.Name);
        };
        a.OnFinishOperation = [note](TArchiverRoot&) { note("FinishOperation"); };
    }
};

// An archive with a comment and two entries, written without events.
std::string MakeArchiveWithComment(const TempFolder& dir) {
    const std::string name = dir / "comment.zyk";
    TestArchiver a;
    a.SetFileName(name);
    a.Open();
    // Comment and offset are set in memory here; the header rewrite at the end of each AddBytes
    // call carries them to the file.
    a.Header.Comment = "hello";
    // The five characters of "hello" lengthen the stored header, so the end of the archive moves
    // by 5 before the first entry is placed. Without this the entry would start where the longer
    // header still has to go.
    a.Header.EndOffset = a.Header.EndOffset + 5;
    a.AddBytes("a.txt", TextBytes(5000));
    a.AddBytes("b.bin", RandomBytes(3000));
    a.Close();
    return name;
}

} // namespace

// Pins the whole event sequence of an open that goes straight on to list the entries. Code that
// depends on the order, such as a list cleared before it is filled, breaks when this sequence
// changes.
TEST(ArchiverRoot, OpenFiresItsEventsInOrder) {
    TempFolder dir;
    const std::string name = MakeArchiveWithComment(dir);
    TArchiver a;
    EventLog log;
    log.Attach(a);
    // Makes Open run an enumeration itself, which is why StartOperation follows AfterOpen without
    // a further call.
    a.SetOptions(a.Options() + TOption::oEnumerateAfterOpen);
    a.SetFileName(name);
    a.Open();
    const std::vector<std::string> expected = {
        "ClearFileList",
        "BeforeOpen",
        "AcceptArchive",
        "ShowComment hello",
        "AfterOpen",
        "StartOperation",
        "FileProgress 50",
        "ShowTiming",
        "ClearFileList",
        "DisplayMessage Loading archive content...",
        "AddToLog Loading archive content...",
    };
    // Stops the test here when events are missing, since the iterators at begin() + 11 would
    // otherwise run past the end.
    ASSERT_GE(log.lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.lines.begin(), log.lines.begin() + 11), expected);
    // Then per entry: progress, timing, enumeration; last the finish.
    const std::vector<std::string> tail(log.lines.begin() + 11, log.lines.end());
    // Two entries with three events each, plus the closing FinishOperation: 2 * 3 + 1 = 7.
    ASSERT_EQ(tail.size(), 7u);
    // rfind with position 0 tests for a prefix. The percentage after the first entry is left open,
    // while the one after the last entry must be exactly 100.
    EXPECT_EQ(tail[0].rfind("FileProgress ", 0), 0u);
    EXPECT_EQ(tail[1], "ShowTiming");
    EXPECT_EQ(tail[2], "Enumeration a.txt");
    EXPECT_EQ(tail[3].rfind("FileProgress ", 0), 0u);
    EXPECT_EQ(tail[4], "ShowTiming");
    EXPECT_EQ(tail[5], "Enumeration b.bin");
    EXPECT_EQ(tail[6], "FinishOperation");
    EXPECT_EQ(tail[3], "FileProgress 100");
}

TEST(ArchiverRoot, DirectoryIsKeptWhenAsked) {
    TempFolder dir;
    const std::string name = MakeArchiveWithComment(dir);
    TArchiver a;
    a.SetOptions(a.Options() + TOption::oMaintainFileDirectory);
    a.SetFileName(name);
    a.Open();
    ASSERT_EQ(a.FileCount(), 2);
    EXPECT_EQ(a.FileEntries(0).FileEntry.Name, "a.txt");
    // The size is that of the original data, 3000 bytes, not of its stored form.
    EXPECT_EQ(a.FileEntries(1).FileEntry.Size, 3000);
    a.Close();
    // The directory belongs to the open archive, so Close empties it.
    EXPECT_EQ(a.FileCount(), 0);
}

TEST(ArchiverRoot, RefusedArchiveIsClosed) {
    TempFolder dir;
    const std::string name = MakeArchiveWithComment(dir);
    TArchiver a;
    // Clearing the flag turns the open into an exception instead of a silent return.
    a.OnAcceptArchive = [](TArchiverRoot&, const TArchiveHeader&, bool& accept) { accept = false; };
    a.SetFileName(name);
    EXPECT_THROW(
        {
            try {
                a.Open();
            } catch (const EArchiver& e) {
                // The inner try checks the message, then rethrows so that the outer EXPECT_THROW
                // can check the type.
                EXPECT_STREQ(e.what(), "This archive can not be used");
                throw;
            }
        },
        EArchiver);
    // A refusal must not leave the component half open.
    EXPECT_FALSE(a.Active());
}

TEST(ArchiverRoot, OpenTwiceAndWhileBusyDoNothing) {
    TempFolder dir;
    TScriptedPrompt prompt;
    TPromptGuard guard(prompt);
    TestArchiver a;
    a.SetFileName(dir / "busy.zyk");
    a.Open();
    a.Open(); // already open: nothing
    EXPECT_TRUE(a.Active());

    // Puts the component in its busy state without running a real operation; it lasts until
    // FinishOperation below.
    a.StartOperation();
    a.Close(); // refused while busy
    EXPECT_TRUE(a.Active());
    EXPECT_FALSE(a.DeleteArchive());
    EXPECT_FALSE(a.RenameArchive(dir / "other.zyk"));
    // Close, DeleteArchive and RenameArchive were each refused with one message box. The second
    // Open added none.
    ASSERT_EQ(prompt.Log.size(), 3u);
    EXPECT_EQ(
        prompt.Log[0],
        "MessageBox Warning: Component TArchiver is busy. Abort current operation and try again");

    // The option governs the message, not the refusal: Close still does nothing, and the log stays
    // at three lines.
    a.SetOptions(a.Options() - TOption::oShowBusyMessage);
    a.Close();
    EXPECT_EQ(prompt.Log.size(), 3u); // refused silently
    a.FinishOperation();
    a.Close();
    EXPECT_FALSE(a.Active());
}

TEST(ArchiverRoot, BlockSizeBelow1024IsIgnored) {
    TArchiver a;
    // 512 is dropped without an error and the default of 65536 stays. 1024 is the smallest size
    // accepted, so the limit itself is tested too.
    a.SetBlockSize(512);
    EXPECT_EQ(a.BlockSize(), 65536);
    a.SetBlockSize(1024);
    EXPECT_EQ(a.BlockSize(), 1024);
}

TEST(ArchiverRoot, ReadOnlyFilesOpenReadOnly) {
    TempFolder dir;
    const std::string name = MakeArchiveWithComment(dir);
    // Takes away write permission for everyone. Open has to fall back to reading instead of
    // failing, and report that through ReadOnly().
    chmod(name.c_str(), 0444);
    TArchiver a;
    a.SetFileName(name);
    a.Open();
    EXPECT_TRUE(a.ReadOnly());
    EXPECT_TRUE(a.Active());
}

TEST(ArchiverRoot, CreateReadOnlyMarksTheHeaderOnClose) {
    TempFolder dir;
    const std::string name = dir / "ro.zyk";
    {
        // There is no call to Close: leaving this scope destroys the component, and the flag must
        // have reached the file by then. A second component reads it back from disk.
        TArchiver a;
        a.SetOptions(a.Options() + TOption::oCreateReadOnly);
        a.SetFileName(name);
        a.Open();
    }
    TArchiver b;
    b.SetFileName(name);
    b.Open();
    EXPECT_TRUE(b.Header.Has(afReadOnly));
}

TEST(ArchiverRoot, RenameKeepsTheArchiveOpen) {
    TempFolder dir;
    const std::string name = MakeArchiveWithComment(dir);
    // Occupies the target name with three bytes, so the checks below can tell a refused rename
    // from one that overwrote the file.
    WriteAll(dir / "taken.zyk", {1, 2, 3});
    TArchiver a;
    a.SetFileName(name);
    a.Open();
    EXPECT_FALSE(a.RenameArchive(dir / "taken.zyk"));
    EXPECT_EQ(a.FileName(), name);
    EXPECT_TRUE(a.Active());
    EXPECT_EQ(ReadAll(dir / "taken.zyk").size(), 3u);

    // After a successful rename the component carries on with the new path, and the header is
    // still loaded.
    EXPECT_TRUE(a.RenameArchive(dir / "renamed.zyk"));
    EXPECT_EQ(a.FileName(), dir / "renamed.zyk");
    EXPECT_FALSE(FileExists(name));
    EXPECT_EQ(a.Header.Comment, "hello");
}

TEST(ArchiverRoot, DeleteAndResetArchive) {
    TempFolder dir;
    const std::string name = MakeArchiveWithComment(dir);
    TArchiver a;
    a.SetFileName(name);
    a.Open();
    EXPECT_TRUE(a.ResetArchive());
    EXPECT_TRUE(a.Active());
    EXPECT_TRUE(a.IsEmpty());
    // 273 bytes is a header with an empty comment and no entries. The reset therefore drops the
    // comment as well; with "hello" kept, the file would be 278 bytes long.
    EXPECT_EQ(ReadAll(name).size(), 273u);

    EXPECT_TRUE(a.DeleteArchive());
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(FileExists(name));
    EXPECT_FALSE(a.DeleteArchive()); // nothing left to delete
}

TEST(ArchiverRoot, ChangingTheFileNameClosesTheArchive) {
    TempFolder dir;
    TArchiver a;
    a.SetFileName(dir / "one.zyk");
    a.Open();
    // Setting the name it already has is no change, so the archive stays open. Only a different
    // name closes it.
    a.SetFileName(dir / "one.zyk");
    EXPECT_TRUE(a.Active());
    a.SetFileName(dir / "two.zyk");
    EXPECT_FALSE(a.Active());
}

TEST(ArchiverRoot, EmptyFileNameIsRefused) {
    TArchiver a;
    // No name was set, so there is nothing to open or create.
    EXPECT_THROW(a.Open(), EArchiver);
}

TEST(ArchiverRoot, TemporaryArchivesAreNewPrivateFiles) {
    TestArchiver a;
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        const std::string n = a.BuildTemp();
        EXPECT_FALSE(FileExists(n));
        // BuildTemp hands out a name without creating the file. Writing one byte takes the name,
        // so the next round has to come up with another.
        WriteAll(n, {0});
        names.push_back(n);
    }
    EXPECT_NE(names[0], names[1]);
    for (const auto& n : names)
        std::remove(n.c_str());

    a.OpenTempArchive();
    ASSERT_TRUE(a.Active());
    struct stat st {};
    ASSERT_EQ(stat(a.FileName().c_str(), &st), 0);
    // The mask strips the file type bits, leaving the permissions: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string temp = a.FileName();
    a.Close();
    std::remove(temp.c_str());
}

TEST(ArchiverRoot, FolderServices) {
    TempFolder dir;
    TestArchiver a;
    // Three missing levels are created in one call, and the trailing slash is accepted.
    a.CreateDirectories(dir / "x/y/z/");
    EXPECT_TRUE(IsDirectory(dir / "x/y/z"));
    WriteAll(dir / "x/a.txt", TextBytes(100));
    WriteAll(dir / "x/y/b.TXT", TextBytes(50));
    WriteAll(dir / "x/y/c.bin", TextBytes(7));
    // 100 + 50: the search goes into subfolders, and "*.txt" also matches b.TXT. The 7 bytes of
    // c.bin are left out.
    EXPECT_EQ(a.GetFolderSize(dir / "x", "*.txt"), 150);
    a.SetOptions(a.Options() - TOption::oRecurseFolders);
    // Without recursion just a.txt lies directly in x, so the 50 and 7 bytes below y no longer
    // count.
    EXPECT_EQ(a.GetFolderSize(dir / "x", "*.*"), 100);
    EXPECT_EQ(a.GetFolderSize(dir / "missing", "*.*"), 0);
    EXPECT_THROW(a.CreateDirectories(""), Exception);

    EXPECT_TRUE(a.CopyFile(dir / "x/a.txt", dir / "copy.txt", false, true));
    EXPECT_EQ(ReadAll(dir / "copy.txt"), TextBytes(100));
    // The same call fails the second time because the target now exists.
    EXPECT_FALSE(a.CopyFile(dir / "x/a.txt", dir / "copy.txt", false, true));

    // A read-only file inside the tree must not stop the folder from being deleted.
    SetReadOnly(dir / "x/y/c.bin", true);
    EXPECT_TRUE(a.DeleteDirectory(dir / "x"));
    EXPECT_FALSE(FileExists(dir / "x"));
    EXPECT_TRUE(a.DeleteDirectory(dir / "x")); // already gone
}
