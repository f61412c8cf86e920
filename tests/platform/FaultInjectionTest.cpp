// The engine's calls that change names on disk, and the seam that stops them.
#include "TestFolder.h"

#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FaultInjection, MakeFoldersMakesTheMissingLevelsAndSaysWhatStandsInTheWay) {
    const TTestFolder folder;
    EXPECT_EQ(MakeFolders(folder / "a/b/c/"), 0);
    EXPECT_TRUE(fs::is_directory(folder / "a/b/c"));
    EXPECT_EQ(MakeFolders(folder / "a/b"), 0); // there already
    // A link to a folder is a folder on the way, as the path reaches through it.
    fs::create_directory_symlink(folder / "a", folder / "link");
    EXPECT_EQ(MakeFolders(folder / "link/d"), 0);
    EXPECT_TRUE(fs::is_directory(folder / "a/d"));
    // The level a file stands at fails, for a folder there or below it.
    folder.Write("file");
    EXPECT_EQ(MakeFolders(folder / "file"), EEXIST);
    EXPECT_EQ(MakeFolders(folder / "file/below"), EEXIST);
}

TEST(FaultInjection, EachCallIsCountedAndTheArmedOneFailsWithItsError) {
    const TTestFolder folder;
    ArmFault({3, ENOSPC, false});
    // Create, Create, then the third: the folder "c" is not made.
    EXPECT_EQ(MakeFolders(folder / "a/b/c"), ENOSPC);
    EXPECT_TRUE(FaultFired());
    EXPECT_TRUE(fs::is_directory(folder / "a/b"));
    EXPECT_FALSE(fs::exists(folder / "a/b/c"));
    EXPECT_TRUE(RemoveFolder(folder / "a/b"));
    EXPECT_EQ(FaultCallCount(), 4);
    DisarmFault();
    // A removal that fails leaves the name; an empty folder where a file was
    // expected goes as the file would have.
    folder.Write("f");
    ArmFault({1, EIO, false});
    EXPECT_FALSE(RemoveFile(folder / "f"));
    EXPECT_EQ(errno, EIO);
    EXPECT_TRUE(fs::exists(folder / "f"));
    EXPECT_TRUE(RemoveFile(folder / "f"));
    EXPECT_TRUE(RemoveFile(folder / "a"));
    DisarmFault();
    EXPECT_FALSE(fs::exists(folder / "a"));
}
