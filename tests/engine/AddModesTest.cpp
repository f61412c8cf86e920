// Adding names that are stored already: replace, update, freshen or append,
// with the entries replaced removed by one rebuild at the end.
#include "ArchiverTestSupport.h"

#include "platform/FaultInjection.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test drives a TArchiver over real files in a folder of its own and then judges the archive
// by its entry names, its extracted bytes and the number of rebuilds. SetUp leaves an archive with
// a.txt (3000 bytes of text) and b.bin (200000 random bytes), in that order. A replaced entry
// loses its old place and its new copy stands at the end, so the order of names tells which files
// were stored again. A rebuild shows itself as an opDelete operation started inside the add.
class AddModes : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTree(dir / "src", {{"a.txt", TextBytes(3000)}, {"b.bin", RandomBytes(200000)}});
        Add(TAddMode::amAdd, {dir / "src"});
    }

    // Adds the paths under mode; returns how often the archive was rebuilt.
    int Add(TAddMode mode, const std::vector<std::string>& paths) {
        TArchiver a;
        a.SetFileName(archive);
        a.SetAddMode(mode);
        int rebuilds = 0;
        a.OnStartOperation = [&](TArchiverRoot& sender) {
            if (sender.Operation() == TOperation::opDelete) ++rebuilds;
        };
        a.AddFiles(paths);
        a.Close();
        return rebuilds;
    }

    // Extracts the whole archive and returns one file of it. The output folder is emptied first,
    // so a file left by an earlier call cannot stand in for one the archive no longer holds. A
    // name that was not extracted comes back as an empty vector, which fails the comparison with
    // the expected bytes.
    std::vector<std::uint8_t> Stored(const std::string& name) {
        TArchiver a;
        a.SetFileName(archive);
        std::vector<std::uint8_t> data;
        const std::string out = dir / "out";
        fs::remove_all(out);
        a.SetExtractPath(out);
        a.ExtractFiles();
        return ReadAll(out + "/" + name);
    }

    // Shifts the file's time from its present value: +100 makes it newer, -100000 older.
    void Age(const std::string& path, int seconds) {
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
    }

    // The order of these members matters: archive is built from dir and guard from prompt, and
    // members are constructed in order of declaration.
    TempFolder dir;
    std::string archive = dir / "m.zyk";
    TScriptedPrompt prompt;
    TPromptGuard guard{prompt};
};

TEST_F(AddModes, ReplaceKeepsOneEntryPerNameWithOneRebuild) {
    WriteAll(dir / "src/a.txt", TextBytes(10));
    WriteAll(dir / "src/c.txt", TextBytes(20));
    // a.txt is reached twice, through the folder and by its own path, yet one entry is left, at
    // the place of the second. All removals share the single rebuild counted here.
    EXPECT_EQ(Add(TAddMode::amAddAndReplace, {dir / "src", dir / "src/a.txt"}), 1);
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"b.bin", "c.txt", "a.txt"}));
    EXPECT_EQ(Stored("a.txt"), TextBytes(10));
    EXPECT_EQ(Stored("b.bin"), RandomBytes(200000));
    // Nothing stored again: no rebuild.
    WriteAll(dir / "new.txt", TextBytes(5));
    EXPECT_EQ(Add(TAddMode::amAddAndReplace, {dir / "new.txt"}), 0);
    // An empty folder is stored once however often it is added.
    fs::create_directories(dir / "src/empty");
    Add(TAddMode::amAddAndReplace, {dir / "src"});
    Add(TAddMode::amUpdate, {dir / "src"});
    const std::vector<std::string> names = EntryNames(archive);
    EXPECT_EQ(std::count(names.begin(), names.end(), "empty\\."), 1) << names.size();
    // The five are a.txt, b.bin, c.txt, new.txt from the add before, and the empty folder, whose
    // stored name ends in "\\.".
    EXPECT_EQ(names.size(), 5u);
}

TEST_F(AddModes, UpdateAndFreshenTakeOnlyNewerFiles) {
    WriteAll(dir / "src/a.txt", TextBytes(11));
    // SetUp stored this file only moments ago, so the 100 seconds make it clearly newer than its
    // stored copy.
    Age(dir / "src/a.txt", 100);
    WriteAll(dir / "src/b.bin", RandomBytes(10, 9));
    Age(dir / "src/b.bin", -100000); // changed, but older than its stored copy
    WriteAll(dir / "src/new.txt", TextBytes(7));

    // Freshen takes a.txt alone: b.bin is older than its stored copy and new.txt has no stored
    // copy to freshen. Replacing a.txt costs the one rebuild and puts it behind b.bin.
    EXPECT_EQ(Add(TAddMode::amFreshen, {dir / "src"}), 1);
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"b.bin", "a.txt"}));
    EXPECT_EQ(Stored("a.txt"), TextBytes(11));
    EXPECT_EQ(Stored("b.bin"), RandomBytes(200000));

    // By now a.txt is no newer than the copy just stored and b.bin is still older. Only new.txt
    // goes in, and as it replaces nothing there is no rebuild.
    EXPECT_EQ(Add(TAddMode::amUpdate, {dir / "src"}), 0);
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"b.bin", "a.txt", "new.txt"}));
}

TEST_F(AddModes, AppendStoresASecondEntryAndReplaceRemovesBoth) {
    // amAdd removes nothing, even for a name already stored: the entries are then a.txt, b.bin and
    // a.txt again, with no rebuild.
    EXPECT_EQ(Add(TAddMode::amAdd, {dir / "src/a.txt"}), 0);
    EXPECT_EQ(EntryNames(archive).size(), 3u);
    WriteAll(dir / "src/a.txt", TextBytes(12));
    // Both older a.txt entries go in the same rebuild, so the count is 1 and not 2.
    EXPECT_EQ(Add(TAddMode::amAddAndReplace, {dir / "src/a.txt"}), 1);
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"b.bin", "a.txt"}));
    EXPECT_EQ(Stored("a.txt"), TextBytes(12));
}

TEST_F(AddModes, AFileThatFailsLeavesItsStoredCopy) {
    // Too large for the format (a sparse file costs no room): the add fails.
    const std::string a = dir / "src/a.txt";
    // 3 GiB is beyond the 2 GiB limit of format 1.
    fs::resize_file(a, 3LL << 30);
    TArchiver arch;
    arch.SetFileName(archive);
    arch.SetAddMode(TAddMode::amAddAndReplace);
    // With eaContinue the failed file does not end the add in an exception, so the test can go on
    // to look at the archive.
    arch.SetErrorAction(TErrorAction::eaContinue);
    arch.AddFile(a);
    arch.Close();
    // a.txt still stands first: had it been replaced, its entry would follow b.bin.
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "b.bin"}));
    EXPECT_EQ(Stored("a.txt"), TextBytes(3000));
}

TEST_F(AddModes, SegmentedArchiveKeepsItsEntriesAndReportsTheFile) {
    const std::string segmented = dir / "s.zyk";
    {
        TArchiver a;
        a.SetFileName(segmented);
        a.SetBlockSize(16384);
        // The 200000 random bytes of b.bin do not compress, so at 65536 bytes a segment they need
        // at least four segments.
        a.SetMaxSegmentSize(65536);
        a.AddFiles({dir / "src"});
    }
    TArchiver a;
    a.SetFileName(segmented);
    a.SetBlockSize(16384);
    a.SetMaxSegmentSize(65536);
    a.SetAddMode(TAddMode::amAddAndReplace);
    std::vector<std::string> problems;
    a.OnProblem = [&](TArchiverRoot&, const std::string& file, const std::string&) {
        problems.push_back(file);
    };
    WriteAll(dir / "src/new.txt", TextBytes(7));
    // One file has a stored entry and one has not: a.txt is reported and keeps its old entry,
    // while new.txt is added at the end.
    a.AddFiles({dir / "src/a.txt", dir / "src/new.txt"});
    a.Close();
    EXPECT_EQ(problems, std::vector<std::string>{dir / "src/a.txt"});
    EXPECT_EQ(EntryNames(segmented), (std::vector<std::string>{"a.txt", "b.bin", "new.txt"}));
}

TEST_F(AddModes, SelectItemLeavesOutFoldersWithAllBelow) {
    MakeTree(dir / "w", {{"keep.txt", TextBytes(3)},
                         {".git/HEAD", TextBytes(4)},
                         {".git/empty/", {}},
                         {"sub/x.txt", TextBytes(5)}});
    TArchiver a;
    a.SetFileName(dir / "w.zyk");
    std::set<std::string> offered;
    a.OnSelectItem = [&](TCustomArchiver&, const std::string&, const std::string& stored,
                         bool folder, bool& accept) {
        offered.insert(stored + (folder ? " folder" : ""));
        // Folders are offered with "\\." after their name. Refusing .git here means that
        // .git\\HEAD and .git\\empty are not even offered, as the set below shows.
        accept = stored != ".git\\.";
    };
    a.AddDirectory(dir / "w");
    a.Close();
    EXPECT_EQ(offered,
              (std::set<std::string>{".git\\. folder", "keep.txt", "sub\\. folder", "sub\\x.txt"}));
    // The folder sub was accepted but gets no entry of its own, since it is not empty; its file
    // carries the path.
    EXPECT_EQ(EntryNames(dir / "w.zyk"), (std::vector<std::string>{"keep.txt", "sub\\x.txt"}));
}

TEST_F(AddModes, ChosenFilesAreCheckedOrWrittenToOneStream) {
    TArchiver a;
    a.SetFileName(archive);
    int checked = 0;
    a.OnCheckFile = [&](TCustomExtractor&, const TFileEntry& e, bool& accept) {
        // Accepts one of the two entries, so a single "Checking" line is expected in the log.
        accept = e.Name == "a.txt";
    };
    a.OnFileProgress = [&](TArchiverRoot&, int) {};
    a.OnAddToLog = [&](TArchiverRoot&, const std::string& text) {
        checked += text.starts_with("Checking") ? 1 : 0;
    };
    a.CheckIntegrity();
    EXPECT_EQ(checked, 1);

    // Into a stream that cannot go back, as a pipe.
    class TPipeLike : public TStream {
    public:
        std::vector<std::uint8_t> bytes;
        std::size_t Read(void*, std::size_t) override { return 0; }
        std::size_t Write(const void* b, std::size_t n) override {
            const auto* p = static_cast<const std::uint8_t*>(b);
            bytes.insert(bytes.end(), p, p + n);
            return n;
        }
        std::int64_t Position() const override { return static_cast<std::int64_t>(bytes.size()); }
        // Any seek fails the test, so extraction has to write strictly forward.
        void Seek(std::int64_t) override { ADD_FAILURE() << "seek on a pipe"; }
        std::int64_t Size() override { return Position(); }
        void Truncate() override {}
    } pipe;
    a.ExtractFilesToStream(pipe);
    // Both files are expected, 203000 bytes one after the other in stored order: the OnCheckFile
    // handler set above does not narrow the extraction.
    std::vector<std::uint8_t> expected = TextBytes(3000);
    const std::vector<std::uint8_t> b = RandomBytes(200000);
    expected.insert(expected.end(), b.begin(), b.end());
    EXPECT_TRUE(pipe.bytes == expected);
    a.Close();
}

} // namespace

// The names stored are read while entries of this add still wait for their
// header write (links go first in a folder, its subfolders' files after):
// none of them may be lost to that read.
TEST_F(AddModes, EntriesWaitingForTheHeaderSurviveTheScanOfStoredNames) {
    const std::string tree = dir / "links";
    MakeTree(tree + "/sub", {{"late.txt", TextBytes(5)}});
    // l1 points to a folder and l2 to nothing. Both must be stored as links: if l1 were followed,
    // l1\\late.txt would turn up among the names.
    ASSERT_EQ(::symlink("sub", (tree + "/l1").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (tree + "/l2").c_str()), 0);
    // Add and EntryNames work on this member, so from here on the test uses a new archive instead
    // of the one from SetUp.
    archive = dir / "waiting.zyk";
    Add(TAddMode::amAddAndReplace, {tree});
    std::vector<std::string> names = EntryNames(archive);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"l1", "l2", "sub\\late.txt"}));
    // Links follow the add mode as files do: stored once, however often added.
    Add(TAddMode::amAddAndReplace, {tree});
    Add(TAddMode::amUpdate, {tree});
    names = EntryNames(archive);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"l1", "l2", "sub\\late.txt"}));
}

// A replacing add is all or nothing: stopped while its rebuild is written (an
// abort, a full disk), the archive is exactly as before, and the files that
// were to replace entries are reported as not added.
TEST_F(AddModes, AReplacingAddThatCannotFinishLeavesTheArchiveAsItWas) {
    const std::vector<std::uint8_t> before = ReadAll(archive);
    const std::vector<std::pair<const char*, std::function<void(TArchiver&)>>> stops = {
        {"abort", [](TArchiver& a) { a.RequestAbort(); }},
        {"full disk",
         [](TArchiver&) {
             ArmFault({1, ENOSPC, false});
         }},
    };
    // Both rounds use the same archive. The second can start from it because the first must have
    // left it unchanged.
    for (const auto& [name, stop] : stops) {
        WriteAll(dir / "src/b.bin", RandomBytes(150000, 7));
        TArchiver a;
        a.SetFileName(archive);
        a.SetAddMode(TAddMode::amAddAndReplace);
        a.SetErrorAction(TErrorAction::eaContinue);
        std::vector<std::string> notAdded;
        a.OnProblem = [&](TArchiverRoot&, const std::string& file, const std::string& reason) {
            if (reason.rfind("not added", 0) == 0) notAdded.push_back(file);
        };
        a.OnStartOperation = [&](TArchiverRoot& sender) {
            // The stop comes when the rebuild starts, not while the new b.bin is being read and
            // stored.
            if (sender.Operation() == TOperation::opDelete) stop(a);
        };
        // The call throws even under eaContinue: a rebuild that cannot finish ends the whole add.
        EXPECT_ANY_THROW(a.AddFiles({dir / "src/b.bin"})) << name;
        // Disarmed before Close, so that neither it nor the reads below meet the fault.
        DisarmFault();
        a.Close();
        EXPECT_EQ(notAdded, std::vector<std::string>{dir / "src/b.bin"}) << name;
        EXPECT_EQ(ReadAll(archive), before) << name;
        EXPECT_EQ(Stored("b.bin"), RandomBytes(200000)) << name;
        // No file whose name starts with '~' may be left in the folder.
        for (const auto& item : fs::directory_iterator(dir.Path()))
            EXPECT_NE(item.path().filename().string().front(), '~') << name;
    }
}

// Asked to split, the add could never remove an entry it replaces: that file
// is refused before anything of it is written, the others go in.
TEST_F(AddModes, AnAddThatSplitsTheArchiveReplacesNothing) {
    WriteAll(dir / "src/a.txt", TextBytes(10));
    // 100000 random bytes do not fit in a segment of 65536 bytes, so this add really has to split
    // the archive.
    WriteAll(dir / "src/new.bin", RandomBytes(100000, 5));
    TArchiver a;
    a.SetFileName(archive);
    a.SetBlockSize(16384);
    a.SetMaxSegmentSize(65536);
    a.SetAddMode(TAddMode::amAddAndReplace);
    std::vector<std::string> problems;
    a.OnProblem = [&](TArchiverRoot&, const std::string& file, const std::string& reason) {
        problems.push_back(file + ": " + reason);
    };
    a.AddFiles({dir / "src/a.txt", dir / "src/new.bin"});
    a.Close();
    // Fatal on a mismatch, because problems[0] is read next.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("a.txt: not added: it would replace"), std::string::npos)
        << problems[0];
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "b.bin", "new.bin"}));
    EXPECT_EQ(Stored("a.txt"), TextBytes(3000));
}
