/*
 * Answers questions about the file system behind a path: its mount point, space, label and serial,
 * and whether its disk is removable. Mount point and removability follow from the device number
 * stat gives, after a path that need not exist has been cut back to an existing ancestor; space
 * and serial come from statvfs on the path as given. Callers reach the service through one
 * process-wide pointer, which can be replaced for a time and gives way to a built-in POSIX
 * instance when null.
 */
#include "platform/Drives.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The path made absolute with its links resolved, cut back to the nearest
// part that exists.
fs::path NearestExisting(const std::string& path) {
    std::error_code error;
    fs::path current = fs::weakly_canonical(fs::absolute(path, error), error);
    // exists also reports false on an error, so a part that cannot be examined is cut too; the
    // loop ends at the root, which has no relative path.
    while (!fs::exists(current, error) && current.has_relative_path())
        current = current.parent_path();
    return current;
}

bool DeviceOf(const fs::path& path, dev_t& device) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    device = st.st_dev;
    return true;
}

// Mixes both halves so that ids differing only in the high one still give different results:
// 0x100000002 gives 3.
std::uint32_t FoldTo32(std::uint64_t value) {
    return static_cast<std::uint32_t>(value ^ (value >> 32));
}

bool ReadsOne(const fs::path& file) {
    std::ifstream in(file);
    char first = '\0';
    return in.get(first) && first == '1';
}

std::atomic<TDriveServices*> installed{nullptr};

} // namespace

TPosixDriveServices::TPosixDriveServices(std::string sysRoot) : sysRoot_(std::move(sysRoot)) {}

std::string TPosixDriveServices::MountPointOf(const std::string& path) const {
    fs::path current = NearestExisting(path);
    dev_t device{};
    if (!DeviceOf(current, device)) return current.string();
    // Climb while the parent lies on the same device.
    while (current.has_relative_path()) {
        dev_t parentDevice{};
        // A parent on another device makes current the mount point: with /mnt/usb on 8:17 and /mnt
        // on 8:2, the climb from /mnt/usb/a stops at /mnt/usb.
        if (!DeviceOf(current.parent_path(), parentDevice) || parentDevice != device) break;
        current = current.parent_path();
    }
    return current.string();
}

void TPosixDriveServices::GetDiskSpace(const std::string& folder, double& total,
                                       double& free) const {
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) != 0) {
        total = -1;
        free = -1;
        return;
    }
    total = static_cast<double>(vfs.f_blocks) * static_cast<double>(vfs.f_frsize);
    free = static_cast<double>(vfs.f_bavail) * static_cast<double>(vfs.f_frsize);
}

bool TPosixDriveServices::GetVolumeInfo(const std::string& path, std::string& label,
                                        std::uint32_t& serial) const {
    label.clear();
    serial = 0;
    struct statvfs vfs {};
    if (::statvfs(path.c_str(), &vfs) != 0) return false;
    // The last name of the mount point: /mnt/usb gives "usb", the root an empty label.
    label = fs::path(MountPointOf(path)).filename().string();
    serial = FoldTo32(vfs.f_fsid);
    return true;
}

bool TPosixDriveServices::IsRemovableDrive(const std::string& path) const {
    dev_t device{};
    if (!DeviceOf(NearestExisting(path), device)) return false;
    // dev/block/MAJ:MIN leads to the device's folder; a partition's
    // "removable" is that of the disk it belongs to, its parent folder.
    const fs::path link = fs::path(sysRoot_) / "dev/block" /
                          (std::to_string(major(device)) + ":" + std::to_string(minor(device)));
    std::error_code error;
    // Resolved first, since the parent of the link itself would be dev/block and not the disk's
    // folder.
    const fs::path node = fs::canonical(link, error);
    if (error) return false;
    const bool isPartition = fs::exists(node / "partition", error);
    return ReadsOne((isPartition ? node.parent_path() : node) / "removable");
}

bool TPosixDriveServices::DiskInDrive(const std::string& folder) const {
    struct stat st {};
    struct statvfs vfs {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::statvfs(folder.c_str(), &vfs) == 0;
}

TDriveServices& DriveServices() {
    static TPosixDriveServices posix;
    TDriveServices* services = installed.load();
    return services != nullptr ? *services : posix;
}

void SetDriveServices(TDriveServices* services) {
    installed.store(services);
}

// Overrides can nest: each puts back the pointer it replaced, so they must end in reverse order of
// creation, and services must outlive its override.
TDriveServicesOverride::TDriveServicesOverride(TDriveServices& services)
    : previous_(installed.exchange(&services)) {}

TDriveServicesOverride::~TDriveServicesOverride() {
    installed.store(previous_);
}

// The root alone does not count: "/" is too short, while "/a" passes.
bool IsDriveAnswer(const std::string& answer) {
    return answer.size() >= 2 && answer[0] == '/';
}
