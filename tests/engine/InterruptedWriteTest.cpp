// A process killed while it adds a large file leaves an archive whose earlier
// entries all list, test and extract.
#include "ArchiverTestSupport.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

TEST(InterruptedWrite, KilledWhileAddingKeepsEveryEarlierEntry) {
    TempFolder dir;
    MakeTree(dir / "src", {{"1.txt", TextBytes(100000)},
                           {"2.bin", RandomBytes(50000)},
                           {"3.txt", TextBytes(10)},
                           {"4-large.bin", RandomBytes(4 << 20)}});
    const std::string archive = dir / "k.zyk";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Stops in the middle of the large file and waits to be killed.
        TArchiver a;
        a.SetBlockSize(65536);
        a.SetFileName(archive);
        int blocksOfLarge = 0;
        a.OnFileProgress = [&](TArchiverRoot& sender, int) {
            if (sender.CurrentEntry().Name == "4-large.bin" && ++blocksOfLarge == 10) {
                (void)!write(ready[1], "x", 1);
                for (;;)
                    pause();
            }
        };
        a.AddDirectory(dir / "src");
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
