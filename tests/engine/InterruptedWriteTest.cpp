// A process killed while it adds a large file leaves an archive whose earlier
// entries all list, test and extract, and nothing that the next writer does
// not remove.
#include "ArchiverTestSupport.h"
#include "EnvironmentGuard.h"

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs add in a child that is killed once progress reaches the tenth block of
// the file named large.
void KillWhileAdding(const std::function<void(TArchiver&)>& add, const std::string& large) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TArchiver a;
        int blocks = 0;
        a.OnFileProgress = [&](TArchiverRoot& sender, int) {
            if (sender.CurrentEntry().Name == large && ++blocks == 10) {
                (void)!write(ready[1], "x", 1);
                for (;;)
                    pause();
            }
        };
        add(a);
        _exit(1);
    }
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(InterruptedWrite, KilledWhileAddingKeepsEveryEarlierEntry) {
    TempFolder dir;
    MakeTree(dir / "src", {{"1.txt", TextBytes(100000)},
                           {"2.bin", RandomBytes(50000)},
                           {"3.txt", TextBytes(10)},
                           {"4-large.bin", RandomBytes(4 << 20)}});
    const std::string archive = dir / "k.zyk";
    // Stops in the middle of the large file and is killed there.
    KillWhileAdding(
        [&](TArchiver& a) {
            a.SetBlockSize(65536);
            a.SetFileName(archive);
            a.AddDirectory(dir / "src");
        },
        "4-large.bin");

    EXPECT_GT(ReadAll(archive).size(), 500000u); // part of the large file is there
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"1.txt", "2.bin", "3.txt"}));
    TArchiver check;
    check.SetFileName(archive);
    check.SetErrorAction(TErrorAction::eaAbort);
    EXPECT_NO_THROW(check.CheckIntegrity());
    check.SetExtractPath(dir / "out");
    check.ExtractFiles();
    EXPECT_EQ(ReadAll(dir / "out/2.bin"), ReadAll(dir / "src/2.bin"));
    EXPECT_EQ(ReadTree(dir / "out").size(), 3u);

    // Adding again continues after the last complete entry.
    check.AddFile(dir / "src/3.txt");
    check.Close();
    EXPECT_EQ(EntryNames(archive).size(), 4u);
}

// The later segments of a spanning add, and the private folder that holds the
// inner archive of a solid one, go with the next add, which says so.
TEST(InterruptedWrite, TheNextAddRemovesWhatAKilledOneLeft) {
    for (const bool solid : {false, true}) {
        TempFolder dir;
        std::filesystem::create_directories(dir / "tmp");
        const TEnvironmentGuard tmp("TMPDIR", (dir / "tmp").c_str());
        MakeTree(dir / "src", {{"1.txt", TextBytes(1000)}, {"large.bin", RandomBytes(2 << 20)}});
        const std::string archive = dir / "arc/k.zyk";
        std::filesystem::create_directories(dir / "arc");
        const auto configure = [&](TArchiver& a) {
            a.SetBlockSize(65536);
            if (solid)
                a.SetOptions(a.Options() + TOption::oCreateSolidArchives);
            else
                a.SetMaxSegmentSize(256 * 1024);
            a.SetFileName(archive);
        };
        {
            TArchiver a;
            configure(a);
            a.AddFile(dir / "src/1.txt");
        }
        KillWhileAdding(
            [&](TArchiver& a) {
                configure(a);
                a.AddFile(dir / "src/large.bin");
                a.Close();
            },
            "large.bin");
        EXPECT_FALSE(solid ? FilesIn(dir / "tmp").empty() : FilesIn(dir / "arc").size() == 1)
            << solid;

        std::vector<std::string> said;
        {
            TArchiver a;
            configure(a);
            a.OnNotice = [&](TArchiverRoot&, const std::string& msg) {
                if (msg.find("interrupted") != std::string::npos) said.push_back(msg);
            };
            a.AddFile(dir / "src/1.txt");
        }
        EXPECT_EQ(FilesIn(dir / "arc"), std::vector<std::string>{"k.zyk"}) << solid;
        EXPECT_TRUE(FilesIn(dir / "tmp").empty()) << solid;
        EXPECT_FALSE(said.empty()) << solid;
        EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"1.txt", "1.txt"})) << solid;
    }
}
