// One writer at a time, names that end in digits, and what a rewrite keeps:
// the writers never lose an archive or touch a file they were not given.
#include "ArchiverTestSupport.h"
#include "EnvironmentGuard.h"

#include "engine/Exceptions.h"
#include "platform/FileInfo.h"
#include "platform/UniqueFd.h"

#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void Add(const std::string& archive, const std::vector<std::string>& paths,
         const std::function<void(TArchiver&)>& configure = {}) {
    TArchiver a;
    a.SetThreads(1);
    if (configure) configure(a);
    a.SetFileName(archive);
    a.AddFiles(paths);
    a.Close();
}

pid_t Spawn(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        int code = 1;
        try {
            code = body();
        } catch (const std::exception&) {
            code = 1;
        }
        _exit(code);
    }
    return child;
}

int ExitCodeOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(WriterSafety, ASecondWriterWaitsThenFailsAsInUse) {
    TempFolder dir;
    MakeTree(dir.Path(), {{"a.txt", TextBytes(100)}});
    const std::string archive = dir / "c.zyk";
    Add(archive, {dir / "a.txt"});
    const std::vector<std::uint8_t> before = ReadAll(archive);
    // Another program's writer: a lock of its own description.
    const UniqueFd other(::open(archive.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(other.Get(), LOCK_EX), 0);
    const pid_t child = Spawn([&] {
        TArchiver a;
        a.SetLockWait(50);
        a.SetFileName(archive);
        try {
            a.AddFile(dir / "a.txt");
        } catch (const EArchiver& e) {
            return std::string(e.what()) == a.Messages().ArchiveInUse ? 2 : 1;
        }
        return 0;
    });
    EXPECT_EQ(ExitCodeOf(child), 2);
    // Readers share the archive with each other, never with a writer.
    const pid_t reader = Spawn([&] {
        TArchiver a;
        a.SetLockWait(50);
        a.SetReadAccessOnly(true);
        a.SetFileName(archive);
        try {
            a.Open();
        } catch (const EArchiver&) {
            return 2;
        }
        return 0;
    });
    EXPECT_EQ(ExitCodeOf(reader), 2);
    ASSERT_EQ(flock(other.Get(), LOCK_SH), 0);
    const pid_t sharing = Spawn([&] {
        TArchiver a;
        a.SetLockWait(50);
        a.SetReadAccessOnly(true);
        a.SetFileName(archive);
        a.Open();
        return a.FileCount() >= 0 ? 0 : 1;
    });
    EXPECT_EQ(ExitCodeOf(sharing), 0);
    EXPECT_EQ(ReadAll(archive), before);
}

// Two writers and a reader, many rounds: every entry a writer reported as
// added is in a sound archive.
TEST(WriterSafety, RacingWritersNeverLoseAReportedEntry) {
    TempFolder dir;
    const int rounds = 12;
    for (int i = 0; i < 2 * rounds; ++i)
        MakeTree(dir.Path(), {{"f" + std::to_string(i) + ".bin", RandomBytes(300000, i + 1)}});
    const std::string archive = dir / "race.zyk";
    std::set<std::string> reported;
    for (int round = 0; round < rounds; ++round) {
        std::vector<pid_t> writers;
        for (int w = 0; w < 2; ++w) {
            const std::string name = "f" + std::to_string(2 * round + w) + ".bin";
            writers.push_back(Spawn([&, name] {
                Add(archive, {dir / name}, [](TArchiver& a) { a.SetLockWait(20); });
                return 0;
            }));
        }
        const pid_t reader = Spawn([&] {
            TArchiver a;
            a.SetLockWait(20);
            a.SetReadAccessOnly(true);
            a.SetFileName(archive);
            a.Open();
            return 0;
        });
        for (int w = 0; w < 2; ++w)
            if (ExitCodeOf(writers[static_cast<std::size_t>(w)]) == 0)
                reported.insert("f" + std::to_string(2 * round + w) + ".bin");
        ExitCodeOf(reader);
        if (!FileExists(archive)) continue;
        const std::vector<std::string> names = EntryNames(archive);
        const std::set<std::string> stored(names.begin(), names.end());
        EXPECT_EQ(stored.size(), names.size()) << "round " << round;
        for (const std::string& name : reported)
            EXPECT_TRUE(stored.count(name)) << name << " lost in round " << round;
        TArchiver check;
        check.SetFileName(archive);
        check.SetErrorAction(TErrorAction::eaAbort);
        EXPECT_NO_THROW(check.CheckIntegrity()) << "round " << round;
    }
    EXPECT_FALSE(reported.empty());
}

// The name the user gave is the archive, whatever it ends in; no other file
// is touched, and the segments are found again.
TEST(WriterSafety, NamesEndingInDigits) {
    TempFolder dir;
    MakeTree(dir.Path(), {{"one.txt", TextBytes(100)}, {"r.bin", RandomBytes(20000)}});
    WriteAll(dir / "backup.zyk", TextBytes(9));
    Add(dir / "backup-2024.zyk", {dir / "one.txt"},
        [](TArchiver& a) { a.SetOptions(a.Options() + TOption::oCreateSolidArchives); });
    EXPECT_EQ(ReadAll(dir / "backup.zyk"), TextBytes(9));
    EXPECT_EQ(EntryNames(dir / "backup-2024.zyk"), std::vector<std::string>{"one.txt"});

    WriteAll(dir / "photos.zyk", TextBytes(7));
    Add(dir / "photos-2004.zyk", {dir / "r.bin"}, [](TArchiver& a) {
        a.SetBlockSize(1024);
        a.SetMaxSegmentSize(4096);
    });
    EXPECT_EQ(ReadAll(dir / "photos.zyk"), TextBytes(7));
    EXPECT_TRUE(FileExists(dir / "photos-2004-002.zyk"));
    EXPECT_EQ(EntryNames(dir / "photos-2004.zyk"), std::vector<std::string>{"r.bin"});
    // Opened at a later segment, the set is still found from its header.
    EXPECT_EQ(EntryNames(dir / "photos-2004-003.zyk"), std::vector<std::string>{"r.bin"});
}

// A rewrite (delete through a working copy, solid write-back) keeps the
// archive's permission bits; reading never writes.
TEST(WriterSafety, RewritesKeepTheModeAndReadersNeverWrite) {
    TempFolder dir;
    MakeTree(dir.Path(), {{"a.txt", TextBytes(100)}, {"b.txt", TextBytes(200)}});
    for (const bool solid : {false, true}) {
        const std::string archive = dir / (solid ? "s.zyk" : "p.zyk");
        const auto configure = [solid](TArchiver& a) {
            if (solid) a.SetOptions(a.Options() + TOption::oCreateSolidArchives);
        };
        Add(archive, {dir / "a.txt", dir / "b.txt"}, configure);
        ASSERT_EQ(chmod(archive.c_str(), 0640), 0);
        {
            TArchiver a;
            configure(a);
            a.SetFileName(archive);
            a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
                accept = e.Name == "a.txt";
            };
            a.DeleteFiles();
        }
        struct stat st {};
        ASSERT_EQ(stat(archive.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u) << archive;
        EXPECT_EQ(EntryNames(archive), std::vector<std::string>{"b.txt"});
    }
    // An empty solid archive, read by a reader: the same file, untouched.
    const std::string empty = dir / "emp.zyk";
    {
        TArchiver a;
        a.SetOptions(a.Options() + TOption::oCreateSolidArchives);
        a.SetFileName(empty);
        a.Open();
    }
    ASSERT_EQ(chmod(empty.c_str(), 0444), 0);
    struct stat before {
    }, after{};
    ASSERT_EQ(stat(empty.c_str(), &before), 0);
    const std::vector<std::uint8_t> bytes = ReadAll(empty);
    {
        TArchiver a;
        a.SetReadAccessOnly(true);
        a.SetFileName(empty);
        a.Open();
        a.Enumerate();
    }
    ASSERT_EQ(stat(empty.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(ReadAll(empty), bytes);
}

// The segment limit holds for what is written from now on, and an archive
// created read-only takes every file of the add first.
TEST(WriterSafety, SegmentLimitAndCreateReadOnlyAcrossSegments) {
    TempFolder dir;
    MakeTree(dir.Path(), {{"big.bin", RandomBytes(20000)},
                          {"b.bin", RandomBytes(9000, 2)},
                          {"c.bin", RandomBytes(9000, 3)}});
    const std::string archive = dir / "x.zyk";
    Add(archive, {dir / "big.bin"}, [](TArchiver& a) { a.SetBlockSize(1024); });
    const std::int64_t first = GetFileSize64(archive);
    Add(archive, {dir / "b.bin"}, [](TArchiver& a) {
        a.SetBlockSize(1024);
        a.SetMaxSegmentSize(4096);
    });
    EXPECT_EQ(GetFileSize64(archive), first); // over the limit already: nothing more there
    EXPECT_TRUE(FileExists(dir / "x-002.zyk"));
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"big.bin", "b.bin"}));

    const std::string ro = dir / "ro.zyk";
    Add(ro, {dir / "b.bin", dir / "c.bin"}, [](TArchiver& a) {
        a.SetBlockSize(1024);
        a.SetMaxSegmentSize(4096);
        a.SetOptions(a.Options() + TOption::oCreateReadOnly);
    });
    EXPECT_EQ(EntryNames(ro), (std::vector<std::string>{"b.bin", "c.bin"}));
}

// Working files of a process that no longer runs are removed by the next
// writer; those of a running one stay.
TEST(WriterSafety, LeftoversOfEndedProcessesAreRemoved) {
    TempFolder dir;
    MakeTree(dir.Path(), {{"a.txt", TextBytes(100)}});
    const std::string archive = dir / "arc.zyk";
    Add(archive, {dir / "a.txt"});
    const pid_t ended = Spawn([] { return 0; });
    ExitCodeOf(ended);
    const std::string dead = "~" + std::to_string(ended);
    const std::string alive = "~" + std::to_string(getppid());
    for (const std::string& name : {dead + "~arc.zyk", dead + ".2~arc.zyk", dead + "~arc-002.zyk",
                                    alive + "~arc.zyk", dead + "~other.zyk"})
        WriteAll(dir / name, TextBytes(10));
    std::vector<std::string> said;
    {
        TArchiver a;
        a.OnAddToLog = [&](TArchiverRoot&, const std::string& msg) { said.push_back(msg); };
        a.SetFileName(archive);
        a.AddFile(dir / "a.txt");
    }
    EXPECT_FALSE(FileExists(dir / (dead + "~arc.zyk")));
    EXPECT_FALSE(FileExists(dir / (dead + ".2~arc.zyk")));
    EXPECT_FALSE(FileExists(dir / (dead + "~arc-002.zyk")));
    EXPECT_TRUE(FileExists(dir / (alive + "~arc.zyk")));
    EXPECT_TRUE(FileExists(dir / (dead + "~other.zyk"))); // another archive's
    EXPECT_GE(said.size(), 3u);
}

// The private temporary folder of a run that ended without removing it (the
// inner archive of a solid one in it) goes with the next writer, at once and
// saying so.
TEST(WriterSafety, ThePrivateFolderOfAnEndedRunIsRemoved) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "tmp/velmora-a1b2c3");
    WriteAll(dir / "tmp/velmora-a1b2c3/~Archiv-1-1.tmp", TextBytes(1000));
    std::filesystem::permissions(dir / "tmp/velmora-a1b2c3", std::filesystem::perms::owner_all);
    MakeTree(dir.Path(), {{"a.txt", TextBytes(100)}});
    const TEnvironmentGuard tmp("TMPDIR", (dir / "tmp").c_str());
    std::vector<std::string> said;
    {
        TArchiver a;
        a.OnAddToLog = [&](TArchiverRoot&, const std::string& msg) { said.push_back(msg); };
        a.SetFileName(dir / "arc.zyk");
        a.AddFile(dir / "a.txt");
    }
    EXPECT_FALSE(FileExists(dir / "tmp/velmora-a1b2c3"));
    const std::string text = said.empty() ? "" : said.front();
    EXPECT_NE(text.find("velmora-a1b2c3"), std::string::npos) << text;
}

// The window keeps an archive open while it shows it: other programs may write
// to it between two operations, and the next operation sees what they wrote.
TEST(WriterSafety, AnArchiveShownBetweenOperationsIsNotLockedAndIsReadAgainWhenChanged) {
    TempFolder dir;
    MakeTree(dir.Path(), {{"a.txt", TextBytes(100)}, {"b.txt", TextBytes(200)}});
    const std::string archive = dir / "c.zyk";
    Add(archive, {dir / "a.txt"});
    TArchiver shown;
    shown.SetThreads(1);
    shown.SetLockBetweenOperations(false);
    shown.SetOptions(shown.Options().Set(TOption::oMaintainFileDirectory, true));
    shown.SetFileName(archive);
    shown.Open();
    ASSERT_EQ(shown.FileCount(), 1);
    const pid_t writer = Spawn([&] {
        TArchiver a;
        a.SetThreads(1);
        a.SetLockWait(50);
        a.SetFileName(archive);
        a.AddFile(dir / "b.txt");
        a.Close();
        return 0;
    });
    EXPECT_EQ(ExitCodeOf(writer), 0);
    shown.AddFile(dir / "a.txt");
    shown.Close();
    std::set<std::string> names;
    TArchiver check;
    check.SetOptions(check.Options().Set(TOption::oMaintainFileDirectory, true));
    check.SetFileName(archive);
    check.Open();
    for (int i = 0; i < check.FileCount(); ++i)
        names.insert(check.FileEntries(i).FileEntry.Name);
    EXPECT_EQ(check.FileCount(), 3);
    EXPECT_EQ(names, (std::set<std::string>{"a.txt", "b.txt"}));
}

// No writer stores the archive it writes, any of its segments or a file that
// is one of them under another name, whatever the mode: compared by device
// and inode, not by name.
TEST(WriterSafety, AnArchiveNeverStoresItself) {
    struct TCase {
        const char* Name;
        std::function<void(TArchiver&)> Configure;
        bool TempInTree = false; // the temporary folder inside what is added
    };
    const auto solid = [](TArchiver& a) {
        a.SetOptions(a.Options() + TOption::oCreateSolidArchives);
    };
    const std::vector<TCase> cases = {
        {"plain", {}},
        {"solid", solid},
        {"solid, its inner archive in the tree", solid, true},
        {"segmented",
         [](TArchiver& a) {
             a.SetBlockSize(16384);
             a.SetMaxSegmentSize(65536);
         }},
        {"solid segmented",
         [](TArchiver& a) {
             a.SetOptions(a.Options() + TOption::oCreateSolidArchives);
             a.SetBlockSize(16384);
             a.SetMaxSegmentSize(65536);
         }},
    };
    for (const TCase& c : cases) {
        TempFolder dir;
        // "a" sorts before the archive, "z" after it and its segments.
        MakeTree(dir / "t", {{"a.bin", RandomBytes(150000, 1)}, {"z.bin", RandomBytes(150000, 2)}});
        const std::string archive = dir / "t/s.zyk";
        std::filesystem::create_directories(dir / "t/tmp");
        const TEnvironmentGuard tmp("TMPDIR", (dir / (c.TempInTree ? "t/tmp" : "")).c_str());
        const auto configure = [&](TArchiver& a) {
            if (c.Configure) c.Configure(a);
            a.SetOptions(a.Options() + TOption::oRecurseFolders);
        };
        for (int round = 0; round < 2; ++round) {
            Add(archive, {dir / "t"}, configure);
            if (round == 0) {
                // Reached under other names too.
                ASSERT_EQ(::link(archive.c_str(), (dir / "t/hard.zyk").c_str()), 0) << c.Name;
                std::filesystem::create_directory(dir / "t/sub");
                std::filesystem::create_symlink(archive, dir / "t/sub/link.zyk");
                Add(archive, {dir / "t/sub/link.zyk", dir / "t/hard.zyk"}, [&](TArchiver& a) {
                    configure(a);
                    a.SetDereference(true);
                });
                ::unlink((dir / "t/hard.zyk").c_str());
                ::unlink((dir / "t/sub/link.zyk").c_str());
            }
        }
        for (const std::string& name : EntryNames(archive)) {
            EXPECT_EQ(name.find(".zyk"), std::string::npos) << c.Name << ": " << name;
            EXPECT_EQ(name.find("velmora-"), std::string::npos) << c.Name << ": " << name;
        }
    }
}

// Through a symbolic link, every writer works on the file it leads to and the
// link stays, as tar and zip do.
TEST(WriterSafety, WritersKeepALinkToTheArchive) {
    for (const bool solid : {false, true}) {
        TempFolder dir;
        MakeTree(dir.Path(), {{"a.txt", TextBytes(100)}, {"b.txt", TextBytes(200)}});
        std::filesystem::create_directories(dir / "home");
        std::filesystem::create_directories(dir / "usb");
        const std::string real = dir / "usb/real.zyk";
        const std::string link = dir / "home/backup.zyk";
        const auto configure = [solid](TArchiver& a) {
            if (solid) a.SetOptions(a.Options() + TOption::oCreateSolidArchives);
        };
        Add(real, {dir / "a.txt", dir / "b.txt"}, configure);
        std::filesystem::create_symlink("../usb/real.zyk", link);
        {
            TArchiver a;
            configure(a);
            a.SetFileName(link);
            a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
                accept = e.Name == "a.txt";
            };
            a.DeleteFiles();
        }
        WriteAll(dir / "b.txt", TextBytes(50));
        Add(link, {dir / "b.txt"}, [&](TArchiver& a) {
            configure(a);
            a.SetAddMode(TAddMode::amAddAndReplace);
        });
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << solid;
        EXPECT_EQ(EntryNames(real), std::vector<std::string>{"b.txt"}) << solid;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "home"),
                                std::filesystem::directory_iterator()),
                  1)
            << solid;
    }
}
