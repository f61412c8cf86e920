/*
 * Creates real files, folders, links and fifos in a throwaway folder and checks what the file
 * functions report about them and change in them. The results for a missing path differ by
 * function and are part of what is tested: -1 for attributes and the 64-bit size, 0 for the plain
 * size and the time, false for the setters. Only the TMPDIR test touches state outside such a
 * folder, and does so through TEnvironmentGuard.
 */
#include "platform/FileInfo.h"

#include "EnvironmentGuard.h"
#include "TestFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The mask keeps the permission bits with setuid, setgid and sticky and drops the file type.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(FileInfoTest, AttributesOfRealFiles) {
    const TTestFolder folder;
    const std::string plain = folder.Write("plain.txt");
    const std::string readOnly = folder.Write("locked.txt");
    ::chmod(readOnly.c_str(), 0444);
    const std::string hidden = folder.Write(".hidden");
    std::filesystem::create_directory(folder / "dir");
    std::filesystem::create_directory(folder / ".config");
    std::filesystem::create_directory_symlink(folder / "dir", folder / "link");
    ::mkfifo((folder / "fifo").c_str(), 0644);

    // -1 has every bit set, so code that tests a single flag must rule out -1 first, or a missing
    // path would look like a hidden, read-only folder.
    const std::pair<std::string, std::int32_t> cases[] = {
        {plain, kAttrArchive},
        {readOnly, kAttrArchive | kAttrReadOnly},
        {hidden, kAttrArchive | kAttrHidden},
        {folder / "dir", kAttrDirectory},
        {folder / "dir/", kAttrDirectory},
        {folder / ".config/", kAttrDirectory | kAttrHidden},
        {folder / "link", kAttrDirectory},
        {folder / "dir/..", kAttrDirectory}, // ".." is not a hidden name
        {folder / "fifo", 0},
        {folder / "missing", -1},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(GetFileAttributesOf(path), expected) << path;
}

TEST(FileInfoTest, ReadOnlyTakesAllWriteBitsAndGivesBackTheOwners) {
    const TTestFolder folder;
    const std::string file = folder.Write("file");
    ::chmod(file.c_str(), 0666);

    // The first mode is not restored: 0666 loses all write bits and becomes 0444, then only the
    // owner's bit 0200 comes back, which makes 0644.
    ASSERT_TRUE(SetReadOnly(file, true));
    EXPECT_EQ(ModeOf(file), 0444U);
    EXPECT_EQ(GetFileAttributesOf(file) & kAttrReadOnly, kAttrReadOnly);

    ASSERT_TRUE(SetReadOnly(file, false));
    EXPECT_EQ(ModeOf(file), 0644U);
    EXPECT_EQ(GetFileAttributesOf(file) & kAttrReadOnly, 0);

    EXPECT_FALSE(SetReadOnly(folder / "missing", true));
}

TEST(FileInfoTest, LastWriteTimeRoundTrips) {
    const TTestFolder folder;
    const std::string file = folder.Write("file", "x");
    // 2023-03-15 12:34:56.789 local time.
    const double moment = 45000 + (12 * 3600 + 34 * 60 + 56) / 86400.0 + 789 / 86'400'000.0;

    ASSERT_TRUE(SetFileDateTime(file, moment));
    // Compared in whole milliseconds, as a double near 45000 days steps by about 0.6 microseconds
    // and the sum need not come back bit for bit.
    EXPECT_EQ(TimeOfDayMSecs(GetFileDateTime(file)), TimeOfDayMSecs(moment));
    EXPECT_EQ(std::trunc(GetFileDateTime(file)), 45000);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, UnixFromDateTime(moment));
    EXPECT_EQ(st.st_mtim.tv_nsec, 789'000'000);

    EXPECT_EQ(GetFileDateTime(folder / "missing"), 0);
    EXPECT_FALSE(SetFileDateTime(folder / "missing", moment));
    EXPECT_FALSE(SetFileDateTime(file, std::numeric_limits<double>::quiet_NaN()));
}

TEST(FileInfoTest, SizesOfRegularFilesOnly) {
    const TTestFolder folder;
    const std::string file = folder.Write("file", std::string(1234, 'x'));
    std::filesystem::create_directory(folder / "dir");
    ::mkfifo((folder / "fifo").c_str(), 0644);

    EXPECT_EQ(GetFileSizeOf(file), 1234);
    EXPECT_EQ(GetFileSize64(file), 1234);
    EXPECT_EQ(GetFileSizeOf(folder.Write("empty")), 0);
    // GetFileSizeOf gives 0 for these as it does for an empty file; only GetFileSize64 tells the
    // cases apart.
    for (const std::string& other : {folder / "missing", folder / "dir", folder / "fifo"}) {
        EXPECT_EQ(GetFileSizeOf(other), 0) << other;
        EXPECT_EQ(GetFileSize64(other), -1) << other;
    }
}

TEST(FileInfoTest, FilesOf2GiBOrMoreAreReportedAsSuch) {
    const TTestFolder folder;
    const std::string file = folder.Write("big");
    const std::int64_t threeGiB = 3LL << 30;
    ASSERT_EQ(::truncate(file.c_str(), threeGiB), 0); // sparse: takes no space
    EXPECT_EQ(GetFileSize64(file), threeGiB);
    // 3 GiB is 3221225472 and does not fit 32 bits with a sign, so the result stops at the largest
    // such value instead of wrapping to a negative one.
    EXPECT_EQ(GetFileSizeOf(file), 2147483647);
}

TEST(FileInfoTest, UnreadableFileHasNoSize) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const TTestFolder folder;
    const std::string file = folder.Write("secret", "abc");
    ::chmod(file.c_str(), 0);
    // stat alone would still give 3 here, as it needs no right to read the file; the size counts
    // as known only if the file can be read.
    EXPECT_EQ(GetFileSizeOf(file), 0);
    EXPECT_EQ(GetFileSize64(file), -1);
}

TEST(FileInfoTest, ExistenceAndFolders) {
    const TTestFolder folder;
    const std::string file = folder.Write("file");
    std::filesystem::create_directory(folder / "dir");
    std::filesystem::create_directory_symlink(folder / "dir", folder / "dirlink");
    std::filesystem::create_symlink(folder / "nowhere", folder / "dangling");

    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(folder / "dir"));
    EXPECT_TRUE(FileExists(folder / "dangling")); // the link itself is there
    EXPECT_FALSE(FileExists(folder / "nowhere"));

    EXPECT_TRUE(IsDirectory(folder / "dir"));
    EXPECT_TRUE(IsDirectory(folder / "dirlink"));
    EXPECT_FALSE(IsDirectory(file));
    EXPECT_FALSE(IsDirectory(folder / "dangling"));
    EXPECT_FALSE(IsDirectory(folder / "nowhere"));
}

TEST(FileInfoTest, TempDirectoryEndsInSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"/var/tmp", "/var/tmp/"}, {"/var/tmp/", "/var/tmp/"}, {"", "/tmp/"}, {nullptr, "/tmp/"}};
    for (const auto& [value, expected] : cases) {
        const TEnvironmentGuard tmpdir("TMPDIR", value);
        EXPECT_EQ(GetTempDirectory(), expected) << (value ? value : "(unset)");
    }
}

} // namespace
