/*
 * Exercises the making of temporary files and folders on a real file system: permission bits,
 * refusal of names already taken, clean-up of folders left behind, and ownership of a descriptor.
 * Where a test needs its own temporary folder, it points TMPDIR at a TTestFolder through
 * TEnvironmentGuard, so what the calls make can be inspected and goes away with that folder. The
 * process folder is the exception, being one for the whole run.
 */
#include "platform/TempFiles.h"

#include "EnvironmentGuard.h"
#include "TestFolder.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened reads as an empty string, so the tests compare with text that is
// not empty.
std::string ContentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(TempFilesTest, CreatesANewFileForTheUserAlone) {
    const TTestFolder folder;
    const std::string path = folder / "new.tmp";
    const UniqueFd fd = CreateExclusiveFile(path);
    ASSERT_TRUE(fd.IsValid());
    ASSERT_EQ(::write(fd.Get(), "data", 4), 4);
    struct stat st {};
    ASSERT_EQ(::fstat(fd.Get(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600U);
    EXPECT_EQ(ContentOf(path), "data");
}

TEST(TempFilesTest, RefusesEveryExistingName) {
    const TTestFolder folder;
    const std::string target = folder.Write("target", "keep");
    std::filesystem::create_symlink(target, folder / "link");
    std::filesystem::create_symlink(folder / "absent", folder / "dangling");
    std::filesystem::create_directory(folder / "dir");

    // A check that follows links would take the dangling one for a free name, so the creation
    // itself has to refuse links.
    for (const std::string& name : {target, folder / "link", folder / "dangling", folder / "dir"})
        EXPECT_FALSE(CreateExclusiveFile(name).IsValid()) << name;
    EXPECT_EQ(ContentOf(target), "keep");
    // The dangling link was not followed to create its target.
    EXPECT_FALSE(std::filesystem::exists(folder / "absent"));
}

TEST(TempFilesTest, PrivateFoldersAreNewEachTime) {
    const TTestFolder folder;
    std::string first, second;
    {
        const TEnvironmentGuard tmpdir("TMPDIR", folder.Path().c_str());
        first = MakePrivateTempDir("velmora-");
        second = MakePrivateTempDir("velmora-");
    }

    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(std::filesystem::path(first).parent_path(), folder.Path());
    EXPECT_TRUE(std::filesystem::path(first).filename().string().starts_with("velmora-"));
    struct stat st {};
    ASSERT_EQ(::stat(first.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700U);
}

TEST(TempFilesTest, PrivateFolderFailsWhereNoneCanBeMade) {
    const TTestFolder folder;
    // A fallback to some other folder would return a name here, and the test would fail.
    const TEnvironmentGuard tmpdir("TMPDIR", (folder / "missing").c_str());
    EXPECT_EQ(MakePrivateTempDir("x"), "");
}

// Sets a folder's change time back, as a folder left long ago has it.
void MakeOld(const std::string& path) {
    // The first entry, the access time, stays as it is; the second puts the modification time one
    // hour back.
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(TempFilesTest, OnlyFoldersOfGoneProcessesAreRemoved) {
    const TTestFolder folder;
    const TEnvironmentGuard tmpdir("TMPDIR", folder.Path().c_str());
    // MakeOld comes last, because writing the inner file renews the folder's modification time.
    const auto make = [&](const std::string& name, std::filesystem::perms perms) {
        std::filesystem::create_directory(folder / name);
        folder.Write(name + "/inside", "data");
        std::filesystem::permissions(folder / name, perms);
        MakeOld(folder / name);
    };
    const auto privateOnly = std::filesystem::perms::owner_all;
    make("stale-gone01", privateOnly); // its process is gone
    make("stale-opened", std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                             std::filesystem::perms::others_read); // not one of ours
    make("other-gone01", privateOnly);                             // another prefix
    // Six characters follow the prefix in the names that are removed, such as "gone01";
    // "longer-name" has eleven, so this folder stays although it is old and private.
    make("stale-longer-name", privateOnly);
    std::filesystem::create_directory_symlink(folder / "other-gone01", folder / "stale-linked");
    const std::string running = MakePrivateTempDir("stale-"); // this process holds it
    ASSERT_FALSE(running.empty());
    // With its age out of the way, only being in use can keep this folder.
    MakeOld(running);
    // Under its name, a folder is locked from the start: one just left is stale
    // at once. Still marked as being made, it may be on its way.
    for (const std::string name : {"stale-ended1", ".stale-fresh1", ".stale-ended1"}) {
        // Made after MakePrivateTempDir has done its own clean-up, so that these are left for the
        // call below.
        std::filesystem::create_directory(folder / name);
        folder.Write(name + "/inside");
        std::filesystem::permissions(folder / name, privateOnly);
    }
    // The two dotted folders now differ in age alone: the old one goes, the fresh one stays.
    MakeOld(folder / ".stale-ended1");

    const std::vector<std::string> removed = RemoveStaleTempDirs("stale-");

    // stale-gone01 went when the running one was made.
    EXPECT_FALSE(std::filesystem::exists(folder / "stale-gone01"));
    for (const std::string name : {"stale-ended1", ".stale-ended1"}) {
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
        EXPECT_NE(std::find(removed.begin(), removed.end(), folder / name), removed.end()) << name;
    }
    // Just the two folders named above: a third entry would mean that something else was taken.
    EXPECT_EQ(removed.size(), 2u);
    for (const std::string name :
         {"stale-opened", "other-gone01/inside", "stale-longer-name", ".stale-fresh1/inside"})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "stale-linked"));
    EXPECT_TRUE(std::filesystem::exists(running));
}

TEST(TempFilesTest, TheProcessFolderIsPrivateAndKnowsItsFiles) {
    const std::string& folder = ProcessTempDir();
    ASSERT_FALSE(folder.empty());
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700U);
    EXPECT_EQ(ProcessTempDir(), folder); // one for the whole run
    EXPECT_TRUE(IsInProcessTempDir(folder + "/inner.tmp"));
    // A bare comparison of leading text would accept this sibling, as its name begins with the
    // folder's.
    EXPECT_FALSE(IsInProcessTempDir(folder + "-other/inner.tmp"));
    EXPECT_FALSE(IsInProcessTempDir("/tmp/inner.tmp"));
}

bool IsOpen(int fd) {
    // Asking for the descriptor's flags changes nothing and fails when the number is not open.
    return ::fcntl(fd, F_GETFD) != -1;
}

TEST(TempFilesTest, UniqueFdClosesWhatItOwnsOnce) {
    const TTestFolder folder;
    int raw = -1;
    {
        UniqueFd first = CreateExclusiveFile(folder / "file");
        raw = first.Get();
        UniqueFd second = std::move(first);
        EXPECT_FALSE(first.IsValid());
        EXPECT_EQ(second.Get(), raw);
        EXPECT_TRUE(IsOpen(raw));
    }
    // Checked before anything else is opened, since the system hands out the lowest free number
    // again.
    EXPECT_FALSE(IsOpen(raw));

    UniqueFd kept(::open((folder / "file").c_str(), O_RDONLY | O_CLOEXEC));
    // After Release the number belongs to the test, which has to close it itself.
    const int released = kept.Release();
    EXPECT_FALSE(kept.IsValid());
    EXPECT_TRUE(IsOpen(released));
    ::close(released);
}

} // namespace
