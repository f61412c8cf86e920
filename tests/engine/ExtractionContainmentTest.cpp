// Crafted archives against the disk side of extraction: nothing is made or
// changed outside the destination, whatever the entries' names, modes and
// links say, and a folder swapped for a link meanwhile is never written through.
#include "ArchiverTestSupport.h"

#include "platform/FileInfo.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Packs a Unix mode into entry attributes: the mode goes above kAttrModeShift, and the low bits
// hold 0x10 for a folder or 0x20 for anything else. The S_IFMT mask is needed because file types
// share bits: S_IFSOCK and S_IFBLK both contain the S_IFDIR bit.
constexpr std::int32_t Mode(unsigned mode) {
    return static_cast<std::int32_t>(mode << kAttrModeShift) |
           ((mode & S_IFMT) == S_IFDIR ? 0x10 : 0x20);
}

// One entry as it is to be stored. Names use backslashes, and a folder's name ends in one. The
// default attributes carry no Unix mode.
struct TEntry {
    std::string Name;
    std::vector<std::uint8_t> Data;
    std::int32_t Attributes = 0x20;
};

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A link's target is stored as the entry's data, so any text can be put there, whether or not it
// could be reached.
TEntry Link(const std::string& name, const std::string& target) {
    return {name, Bytes(target), Mode(S_IFLNK | 0777)};
}

TEntry Folder(const std::string& name, unsigned permissions) {
    return {name, {}, Mode(S_IFDIR | permissions)};
}

// Each test writes a crafted archive with Make, unpacks it into out with Extract and then looks at
// the disk and at the problems reported. dir has to stay the first member, since archive and out
// are built from it.
class ExtractionContainment : public ::testing::Test {
protected:
    void Make(const std::vector<TEntry>& entries, std::int32_t blockSize = 65536) {
        // Tests call Make repeatedly; without the removal, opening the same name could add to the
        // entries of the previous round.
        std::remove(archive.c_str());
        TestArchiver a;
        a.SetBlockSize(blockSize);
        a.SetFileName(archive);
        a.Open();
        for (const TEntry& e : entries)
            a.AddBytes(e.Name, e.Data, false, e.Attributes);
    }

    // Takes the archiver from the caller, so that a test can set options or handlers first.
    // Reports are appended to problems and never cleared here: a test that extracts more than once
    // and counts them clears the list itself.
    void Extract(TArchiver& a, TRestoreAction action = TRestoreAction::raOverwrite) {
        a.OnProblem = [this](TArchiverRoot&, const std::string& file, const std::string& reason) {
            problems.push_back(file + ": " + reason);
        };
        a.SetFileName(archive);
        a.SetExtractPath(out);
        a.SetRestoreAction(action);
        a.ExtractFiles();
    }

    void Extract() {
        TArchiver a;
        Extract(a);
    }

    static unsigned PermissionsAt(const std::string& path) {
        struct stat st {};
        // lstat looks at the item itself, so a link standing in for a folder would not pass with
        // its target's permissions.
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }

    // Every link below out that resolves, resolves below out.
    void ExpectNoLinkLeadsOut() {
        const fs::path root = fs::canonical(out);
        // The iterator does not descend into linked folders, so a link to "." cannot make this
        // walk endless.
        for (const auto& item : fs::recursive_directory_iterator(out)) {
            if (!item.is_symlink()) continue;
            std::error_code error;
            const fs::path resolved = fs::weakly_canonical(item.path(), error);
            if (error) continue;
            const std::string text = resolved.string();
            // The slash keeps a neighbour such as "out2" from counting as below "out".
            EXPECT_TRUE(text == root.string() || text.starts_with(root.string() + "/"))
                << item.path() << " -> " << text;
        }
    }

    TempFolder dir;
    std::string archive = dir / "x.zyk";
    std::string out = dir / "out";
    std::vector<std::string> problems;
};

} // namespace

TEST_F(ExtractionContainment, StoredModesGoOnlyToFoldersTheRunMade) {
    // Both modes differ from the 0755 set below, so a stored mode applied to the destination would
    // show either way.
    for (const unsigned rootMode : {0000u, 0777u}) {
        fs::remove_all(out);
        fs::create_directories(out + "/existing");
        ::chmod(out.c_str(), 0755);
        ::chmod((out + "/existing").c_str(), 0750);
        // The names "" and ".\" both stand for the destination itself. "existing" is stored as
        // 0700 but has 0750 on disk, so a change would be seen; only "new" is created by the
        // extraction and takes its stored mode.
        Make({Folder("", rootMode),
              Folder(".\\", rootMode),
              Folder("existing\\", 0700),
              Folder("new\\", 0700),
              {"new\\f.txt", TextBytes(10)}});
        Extract();
        EXPECT_EQ(PermissionsAt(out), 0755u) << rootMode;
        EXPECT_EQ(PermissionsAt(out + "/existing"), 0750u) << rootMode;
        EXPECT_EQ(PermissionsAt(out + "/new"), 0700u) << rootMode;
        EXPECT_EQ(ReadAll(out + "/new/f.txt"), TextBytes(10));
    }
}

TEST_F(ExtractionContainment, LinksAreJudgedWhereTheyLeadInTheFinishedTree) {
    // Names in kept must be links after a default extraction. Names in refused must not be, and
    // each of them must give exactly one report.
    struct Case {
        const char* what;
        std::vector<TEntry> entries;
        std::vector<std::string> kept;
        std::vector<std::string> refused;
    };
    // Plain text rules are not enough for these targets. "c/.." looks like the destination itself,
    // but c leads to ".", so following it and then going up ends in the parent folder. With the
    // escape stored first, c does not exist yet when "esc" is read, so the order of entries must
    // not change the verdict.
    const std::vector<Case> cases = {
        {"a chain through a link to the folder",
         {Link("c", "."), Link("esc", "c/..")},
         {"c"},
         {"esc"}},
        {"the same chain, the escape first", {Link("esc", "c/.."), Link("c", ".")}, {"c"}, {"esc"}},
        {"down and up again through a link",
         {Link("c", "."), Link("e2", "c/c/c/../../../etc")},
         {"c"},
         {"e2"}},
        {"absolute", {Link("abs", "/etc/passwd")}, {}, {"abs"}},
        // Refused, "up" is no link: "via" stays a link into the destination.
        {"through a link that leads out", {Link("up", ".."), Link("via", "up/x")}, {"via"}, {"up"}},
        // Lexically "deep/../.." climbs out; through the link it stays at the root.
        {"climbing back from a deep link",
         {Folder("a\\", 0755), Folder("a\\b\\", 0755), Link("deep", "a/b"),
          Link("in", "deep/../..")},
         {"deep", "in"},
         {}},
        {"a link in a folder that a link stands for",
         {Folder("sub\\", 0755), Link("s", "sub"), Link("sub\\x", "../..")},
         {"s"},
         {"sub/x"}},
    };
    for (const Case& c : cases) {
        // remove_all deletes links without following them, which matters here: the previous round
        // ended with links that lead outside.
        fs::remove_all(out);
        problems.clear();
        Make(c.entries);
        Extract();
        for (const std::string& name : c.kept)
            EXPECT_TRUE(fs::is_symlink(out + "/" + name)) << c.what << ": " << name;
        for (const std::string& name : c.refused)
            EXPECT_FALSE(fs::is_symlink(out + "/" + name)) << c.what << ": " << name;
        EXPECT_EQ(problems.size(), c.refused.size()) << c.what;
        // Has to run before the second extraction, which puts the outside links in place on
        // purpose.
        ExpectNoLinkLeadsOut();
        // Asked for, every link comes back as written.
        fs::remove_all(out);
        TArchiver a;
        a.SetOutsideLinks(true);
        Extract(a);
        for (const std::string& name : c.refused)
            EXPECT_TRUE(fs::is_symlink(out + "/" + name)) << c.what << ": " << name;
    }
}

TEST_F(ExtractionContainment, SpecialFilesComeBackAsWhatTheyAreOrAreReported) {
    Make({{"pipe", {}, Mode(S_IFIFO | 0640)},
          {"sock", {}, Mode(S_IFSOCK | 0755)},
          {"tty", {}, Mode(S_IFCHR | 0620)},
          {"disk", {}, Mode(S_IFBLK | 0660)},
          {"plain", TextBytes(5), Mode(S_IFREG | 0644)}});
    TArchiver a;
    Extract(a);
    struct stat st {};
    ASSERT_EQ(::lstat((out + "/pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // symlink_status does not follow links, so even a dangling link under one of these names would
    // count as something created.
    for (const char* name : {"sock", "tty", "disk"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(out + "/" + name))) << name;
    // An assertion that ends the test, because problems[0] is read next. That first report belongs
    // to "sock", the first refused entry in the archive.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("a socket"), std::string::npos) << problems[0];
    EXPECT_EQ(ReadAll(out + "/plain"), TextBytes(5));
    // A pipe already there follows the overwrite rule like a file.
    problems.clear();
    TArchiver again;
    Extract(again, TRestoreAction::raSkip);
    ASSERT_EQ(::lstat((out + "/pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(ExtractionContainment, NamesPastThePathLimitComeBack) {
    std::string stored;
    std::vector<std::string> folders;
    // 17 folders of 250 characters and a separator each give 17 * 251 = 4267 characters, beyond
    // Linux's limit of 4096 for a path, while each name stays below the 255 allowed for one
    // component.
    for (int k = 0; k < 17; ++k) {
        folders.push_back(std::string(250, static_cast<char>('a' + k)));
        stored += folders.back() + "\\";
    }
    Make({{stored + "deep.txt", TextBytes(300)}});
    // The first run creates the tree; the second and third meet the file already there, so
    // skipping and overwriting are both tried at this depth.
    for (const TRestoreAction action :
         {TRestoreAction::raOverwrite, TRestoreAction::raSkip, TRestoreAction::raOverwrite}) {
        TArchiver a;
        Extract(a, action);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    UniqueFd fd(::open(out.c_str(), O_RDONLY | O_DIRECTORY));
    // The full path is too long for a single open, so the walk goes down one folder at a time.
    // Each openat runs while fd still holds the parent. A failure carries through the remaining
    // steps and is caught by the assertion after the loop.
    for (const std::string& folder : folders)
        fd.Reset(::openat(fd.Get(), folder.c_str(), O_RDONLY | O_DIRECTORY));
    ASSERT_TRUE(fd);
    const UniqueFd file(::openat(fd.Get(), "deep.txt", O_RDONLY));
    ASSERT_TRUE(file);
    // Larger than the 300 bytes expected, so surplus data in the file would be noticed.
    std::vector<std::uint8_t> data(400);
    data.resize(static_cast<std::size_t>(::read(file.Get(), data.data(), data.size())));
    EXPECT_EQ(data, TextBytes(300));
}

TEST_F(ExtractionContainment, EveryStoredNameComesBackAsItWas) {
    // "B" and "B:c" lie in the same folder, so a colon treated as a separator or cut off would mix
    // up their contents.
    Make({{"d\\B", Bytes("plain")},
          {"d\\B:c", Bytes("colon")},
          {"man\\man3\\B::Hooks.3pm", Bytes("perl")},
          {"C:\\x.txt", Bytes("drive")}});
    Extract();
    EXPECT_EQ(ReadAll(out + "/d/B"), Bytes("plain"));
    EXPECT_EQ(ReadAll(out + "/d/B:c"), Bytes("colon"));
    EXPECT_EQ(ReadAll(out + "/man/man3/B::Hooks.3pm"), Bytes("perl"));
    // A drive is read at the start of the whole name only.
    EXPECT_EQ(ReadAll(out + "/C/x.txt"), Bytes("drive"));
}

// A working file that a killed extraction left in a folder goes with the next
// extraction into that folder, which says so; one of a running process stays.
TEST_F(ExtractionContainment, WorkingFilesOfStoppedRunsGoWithTheNextRun) {
    pid_t gone = 4000000;
    // Signal 0 only asks whether the process exists. ESRCH alone means it does not; a refusal such
    // as EPERM still means that the number is taken.
    while (::kill(gone, 0) == 0 || errno != ESRCH)
        ++gone;
    const std::string stale = ".~f.txt." + std::to_string(gone) + "-0.part";
    // The parent process is sure to be another process than this one, and it is running while the
    // test does.
    const std::string alive = ".~f.txt." + std::to_string(::getppid()) + "-0.part";
    MakeTree(out, {{"sub/" + stale, TextBytes(5)}, {"sub/" + alive, TextBytes(5)}});
    Make({{"sub\\f.txt", TextBytes(10)}});
    TArchiver a;
    std::vector<std::string> notices;
    a.OnNotice = [&](TArchiverRoot&, const std::string& text) { notices.push_back(text); };
    Extract(a);
    EXPECT_FALSE(fs::exists(out + "/sub/" + stale));
    EXPECT_TRUE(fs::exists(out + "/sub/" + alive));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(stale), std::string::npos) << notices[0];
    EXPECT_TRUE(problems.empty());
}

TEST_F(ExtractionContainment, RunsOfZeroPagesBecomeHoles) {
    std::vector<std::uint8_t> data = RandomBytes(5000);
    data.resize(data.size() + 4 * 1024 * 1024);
    const std::vector<std::uint8_t> tail = RandomBytes(3000, 2);
    data.insert(data.end(), tail.begin(), tail.end());
    // Nothing needs to be written for these last zeros, so the file's length has to be set some
    // other way; comparing the whole content below checks that.
    data.resize(data.size() + 200000); // ends in a hole
    Make({{"sparse.img", data}});
    Extract();
    EXPECT_EQ(ReadAll(out + "/sparse.img"), data);
    struct stat st {};
    ASSERT_EQ(::stat((out + "/sparse.img").c_str(), &st), 0);
    // st_blocks counts units of 512 bytes. The file is about 4.4 million bytes long, but only 8000
    // of them are random data, so it stays under 1 MiB only if the zeros take no space.
    EXPECT_LT(st.st_blocks * 512, 1024 * 1024);
}

// Another user who may write in the destination swaps a folder for a link to
// a place of theirs while a file in it is written: the rest of the folder's
// files still go into the folder the run made, nothing into that place.
TEST_F(ExtractionContainment, AFolderSwappedForALinkIsNeverWrittenThrough) {
    const std::string elsewhere = dir / "elsewhere";
    // Blocks of 16384 instead of 65536 cut big.bin finer: its 400000 bytes fill about 25 blocks
    // rather than 7. That gives the swap below more distinct moments while the file is being
    // written.
    Make({{"d\\big.bin", RandomBytes(400000)},
          {"d\\z.txt", TextBytes(10)},
          {"d\\sub\\y.txt", TextBytes(20)},
          {"e\\w.txt", TextBytes(30)}},
         16384);
    for (int swapAt = 1; swapAt <= 6; ++swapAt) {
        fs::remove_all(out);
        fs::remove_all(elsewhere);
        // Left from the previous round, this folder would make the rename in the handler fail.
        fs::remove_all(dir / "moved");
        fs::create_directories(elsewhere);
        TArchiver a;
        a.SetThreads(1);
        int calls = 0;
        a.OnFileProgress = [&](TArchiverRoot&, int) {
            // Calls are counted only once "d" exists, and the swap happens at exactly one of them.
            // The rename keeps the real folder alive under another name, so work that holds it
            // open can go on there.
            if (!fs::exists(out + "/d") || ++calls != swapAt) return;
            fs::rename(out + "/d", dir / "moved");
            fs::create_directory_symlink(elsewhere, out + "/d");
        };
        Extract(a);
        // Shows that the swap took place and the link still stands. Without it, an empty
        // "elsewhere" would prove nothing.
        ASSERT_TRUE(fs::is_symlink(out + "/d")) << swapAt;
        EXPECT_TRUE(fs::is_empty(elsewhere)) << swapAt;
        EXPECT_EQ(ReadAll(out + "/e/w.txt"), TextBytes(30)) << swapAt;
    }
}
