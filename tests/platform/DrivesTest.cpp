/*
 * Tests the drive queries on the running machine where stat can confirm the answer, and on a
 * made-up sysfs tree or a fake drive where the result must not depend on the hardware. File
 * systems are told apart by their device number, which changes where a mount begins. The free
 * functions answer through whichever services object is in force, and an override swaps that
 * object for the length of a scope.
 */
#include "platform/Drives.h"

#include "TestFolder.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

namespace {

// EXPECT, because ASSERT needs a function returning void. If stat fails, the failure is recorded
// and the zeroed device number is returned.
dev_t DeviceOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_dev;
}

bool IsSeparateMount(const std::string& path) {
    return DeviceOf(path) != DeviceOf("/");
}

TEST(DrivesTest, MountPointHoldsThePath) {
    const TTestFolder folder;
    const TPosixDriveServices services;
    const std::string mount = services.MountPointOf(folder.Path());

    EXPECT_EQ(services.MountPointOf("/"), "/");
    // This check and the next pin the mount point down: it is on the folder's device, and its
    // parent is not. The root has no parent on another device, so it is accepted by name.
    EXPECT_EQ(DeviceOf(mount), DeviceOf(folder.Path()));
    EXPECT_TRUE(mount == "/" ||
                DeviceOf(std::filesystem::path(mount).parent_path()) != DeviceOf(mount));
    // A path that does not exist yet belongs to the mount of its folder.
    EXPECT_EQ(services.MountPointOf(folder / "not/yet/there.zyk"), mount);
}

TEST(DrivesTest, MountPointFollowsLinksAcrossFileSystems) {
    // Without a separate /proc there is no second file system to cross into, and the expected
    // answers would not hold.
    if (!IsSeparateMount("/proc")) GTEST_SKIP() << "/proc is not mounted";
    const TTestFolder folder;
    std::filesystem::create_directory_symlink("/proc", folder / "proc-link");
    const TPosixDriveServices services;
    EXPECT_EQ(services.MountPointOf("/proc/self/status"), "/proc");
    // The link lies in the test folder but its target decides. Going up the path as written would
    // end at the mount of the test folder.
    EXPECT_EQ(services.MountPointOf(folder / "proc-link/self"), "/proc");
}

TEST(DrivesTest, DiskSpace) {
    const TTestFolder folder;
    const TPosixDriveServices services;
    double total = 0;
    double free = 0;
    services.GetDiskSpace(folder.Path(), total, free);
    EXPECT_GT(total, 0);
    EXPECT_GE(free, 0);
    EXPECT_LE(free, total);

    // Both variables still hold the sizes from the first call, so this shows that a failing call
    // overwrites them with -1.
    services.GetDiskSpace(folder / "missing", total, free);
    EXPECT_EQ(total, -1);
    EXPECT_EQ(free, -1);
}

TEST(DrivesTest, VolumeInfo) {
    const TTestFolder folder;
    std::filesystem::create_directory(folder / "sub");
    const TPosixDriveServices services;
    // Start values that a successful call has to replace.
    std::string label = "stale";
    std::uint32_t serial = 7;
    std::uint32_t subSerial = 0;

    ASSERT_TRUE(services.GetVolumeInfo(folder.Path(), label, serial));
    // The label is the last part of the mount point: /media/usb would give "usb", and "/" gives an
    // empty label, as checked below.
    EXPECT_EQ(label, std::filesystem::path(services.MountPointOf(folder.Path())).filename());
    ASSERT_TRUE(services.GetVolumeInfo(folder / "sub", label, subSerial));
    EXPECT_EQ(subSerial, serial); // one file system, one serial

    ASSERT_TRUE(services.GetVolumeInfo("/", label, serial));
    EXPECT_EQ(label, "");

    // A failing call must also reset its outputs, here the serial left by the query for the root.
    EXPECT_FALSE(services.GetVolumeInfo(folder / "missing", label, serial));
    EXPECT_EQ(label, "");
    EXPECT_EQ(serial, 0U);
}

TEST(DrivesTest, DiskInDriveNeedsAnExistingFolder) {
    const TTestFolder folder;
    const TPosixDriveServices services;
    EXPECT_TRUE(services.DiskInDrive(folder.Path()));
    EXPECT_FALSE(services.DiskInDrive(folder / "missing"));
    // The path exists but is a regular file, so existence alone is not enough.
    EXPECT_FALSE(services.DiskInDrive(folder.Write("file")));
}

// A sysfs tree that describes the device holding the test folder.
class TFakeSysfs {
public:
    // The deviceFolder is a disk such as "sdz" or a disk and partition such as "sdz/sdz1". The
    // tree is built inside the given folder, which must exist as long as the tree is used.
    TFakeSysfs(const TTestFolder& folder, const std::string& deviceFolder, const char* removable)
        : root_(folder / "sys") {
        // The real device number of the folder, so that a lookup starting from the folder arrives
        // at this tree.
        const dev_t device = DeviceOf(folder.Path());
        const std::filesystem::path devices = root_ / "devices/virtual/block";
        const std::filesystem::path node = devices / deviceFolder;
        // Creates the disk's folder along with the partition's. This has to come first, because
        // ofstream creates no folders.
        std::filesystem::create_directories(node);
        std::filesystem::create_directories(root_ / "dev/block");
        // "sdz/sdz1" gives "sdz". Without a slash find returns npos, and substr then keeps the
        // whole name.
        const std::string disk = deviceFolder.substr(0, deviceFolder.find('/'));
        // Written for the disk only, so for a partition the flag must be looked up one level
        // higher.
        std::ofstream(devices / disk / "removable") << removable << "\n";
        if (deviceFolder != disk) std::ofstream(node / "partition") << "1\n";
        // Named major:minor, as in the real sysfs. The target is relative to dev/block, so the two
        // steps up lead to the root of the tree.
        std::filesystem::create_directory_symlink(
            "../../devices/virtual/block/" + deviceFolder,
            root_ / "dev/block" /
                (std::to_string(major(device)) + ":" + std::to_string(minor(device))));
    }
    std::string Root() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

TEST(DrivesTest, RemovableIsReadFromTheDiskOfTheMount) {
    struct {
        const char* deviceFolder;
        const char* removable;
        bool expected;
    } const cases[] = {
        {"sdz", "1", true},      // a whole disk
        {"sdz/sdz1", "1", true}, // a partition: its disk decides
        {"sdz/sdz1", "0", false},
        {"vdz", "0", false},
    };
    for (const auto& c : cases) {
        // A new folder for each case, because every tree needs a link of the same name when the
        // device is the same.
        const TTestFolder folder;
        const TFakeSysfs sysfs(folder, c.deviceFolder, c.removable);
        const TPosixDriveServices services(sysfs.Root());
        EXPECT_EQ(services.IsRemovableDrive(folder.Path()), c.expected) << c.deviceFolder;
        // A file not yet created is answered for the drive it would be on.
        EXPECT_EQ(services.IsRemovableDrive(folder / "not-yet.zyk"), c.expected);
    }
    const TTestFolder folder;
    // With no sysfs tree to read, the drive counts as not removable.
    EXPECT_FALSE(TPosixDriveServices(folder / "no-sysfs").IsRemovableDrive(folder.Path()));
}

// Plays a removable drive with an ordinary folder.
class TFakeDrive : public TPosixDriveServices {
public:
    // Only the mount point and the removable flag are faked; the other queries run the inherited
    // code. The path is returned as given and need not exist.
    explicit TFakeDrive(std::string drive) : drive_(std::move(drive)) {}
    std::string MountPointOf(const std::string&) const override { return drive_; }
    bool IsRemovableDrive(const std::string&) const override { return true; }

private:
    std::string drive_;
};

TEST(DrivesTest, ServicesCanBeReplacedForAWhile) {
    const TTestFolder folder;
    // Taken before any override, as the answers that must return at the end.
    const bool real = ::IsRemovableDrive(folder.Path());
    const std::string realMount = ::MountPointOf(folder.Path());
    {
        // Declared before the override, so it is destroyed after it and outlives its use.
        TFakeDrive fake(folder / "drive");
        const TDriveServicesOverride override(fake);
        EXPECT_TRUE(::IsRemovableDrive(folder.Path()));
        EXPECT_EQ(::MountPointOf(folder.Path()), folder / "drive");
        EXPECT_TRUE(::DiskInDrive(folder.Path())); // the rest stays as on this machine
        {
            // Overrides nest: the inner one brings back the real answers, and its end must restore
            // the fake, not the default services.
            TPosixDriveServices posix;
            const TDriveServicesOverride inner(posix);
            EXPECT_EQ(::IsRemovableDrive(folder.Path()), real);
        }
        EXPECT_TRUE(::IsRemovableDrive(folder.Path()));
    }
    EXPECT_EQ(::IsRemovableDrive(folder.Path()), real);
    EXPECT_EQ(::MountPointOf(folder.Path()), realMount);
}

// An answer to "insert the disk" is a mount point; anything else keeps the
// drive asked for.
TEST(DrivesTest, ADriveAnswerIsAnAbsoluteFolderBelowTheRoot) {
    // "/m" shows that one character below the root is enough. "A:" and "media/usb" fail for want
    // of a leading slash, and "/" because it is the root itself.
    for (const auto& [answer, isDrive] : {std::pair{"/media/usb", true},
                                          {"/m", true},
                                          {"/", false},
                                          {"media/usb", false},
                                          {"", false},
                                          {"A:", false}})
        EXPECT_EQ(IsDriveAnswer(answer), isDrive) << '"' << answer << '"';
}

} // namespace
