// A process killed while it adds a large file leaves an archive whose earlier
// entries all list, test and extract, and nothing that the next writer does
// not remove.
#include "ArchiverTestSupport.h"
#include "EnvironmentGuard.h"
#include "FaultStop.h"

#include <algorithm>
#include <functional>

namespace {

// Runs add in a child that is killed once progress reaches the tenth block of
// the file named large.
void KillWhileAdding(const std::function<void(TArchiver&)>& add, const std::string& large) {
    int blocks = 0;
    ASSERT_TRUE(KillWhen(add, [&](TArchiverRoot& sender) {
        return sender.CurrentEntry().Name == large && ++blocks == 10;
    }));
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

// The later segments of a spanning add go with the next add, which says so;
// the inner archive of a solid one, which has no name, leaves nothing.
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
        // A solid archive's inner archive has no name: nothing is left of it.
        if (solid)
            EXPECT_TRUE(FilesIn(dir / "tmp").empty());
        else
            EXPECT_NE(FilesIn(dir / "arc").size(), 1u);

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
        EXPECT_EQ(said.empty(), solid);
        EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"1.txt", "1.txt"})) << solid;
    }
}
