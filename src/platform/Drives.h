#pragma once

#include <cstdint>
#include <string>

// The services Windows gives per drive, here per mount: the mount point
// stands in for the drive part of a path.
class TDriveServices {
public:
    virtual ~TDriveServices() = default;

    // The mount point that holds the path (or, for a path that does not exist
    // yet, its nearest existing folder).
    virtual std::string MountPointOf(const std::string& path) const = 0;

    // Total bytes of the file system holding the folder and the bytes free
    // to the caller; -1 and -1 when the folder cannot be queried.
    virtual void GetDiskSpace(const std::string& folder, double& total, double& free) const = 0;

    // The label and serial number of the volume holding the path. False (and
    // an empty label, serial 0) when the path cannot be queried.
    virtual bool GetVolumeInfo(const std::string& path, std::string& label,
                               std::uint32_t& serial) const = 0;

    // True when the block device under the path's mount is removable.
    virtual bool IsRemovableDrive(const std::string& path) const = 0;

    // True when the folder exists and its file system answers: the medium of a
    // removable drive is there.
    virtual bool DiskInDrive(const std::string& folder) const = 0;
};

// The services of this machine. Volume labels are the last component of the
// mount point (desktops mount removable media under their label; the root
// has an empty label); serial numbers are the file system id folded to 32
// bits. Removable devices are found in sysfs, under sysRoot.
class TPosixDriveServices : public TDriveServices {
public:
    explicit TPosixDriveServices(std::string sysRoot = "/sys");

    std::string MountPointOf(const std::string& path) const override;
    void GetDiskSpace(const std::string& folder, double& total, double& free) const override;
    bool GetVolumeInfo(const std::string& path, std::string& label,
                       std::uint32_t& serial) const override;
    bool IsRemovableDrive(const std::string& path) const override;
    bool DiskInDrive(const std::string& folder) const override;

private:
    std::string sysRoot_;
};

// The process-wide services: those of this machine unless replaced.
TDriveServices& DriveServices();

// Replaces the process-wide services (tests play removable drives with
// ordinary folders); nullptr restores those of this machine. The caller keeps
// ownership and keeps the object alive while it is installed.
void SetDriveServices(TDriveServices* services);

// Installs services for the lifetime of the guard, then restores the previous.
class TDriveServicesOverride {
public:
    explicit TDriveServicesOverride(TDriveServices& services);
    ~TDriveServicesOverride();
    TDriveServicesOverride(const TDriveServicesOverride&) = delete;
    TDriveServicesOverride& operator=(const TDriveServicesOverride&) = delete;

private:
    TDriveServices* previous_;
};

// The process-wide services, called the way the engine calls them.
inline std::string MountPointOf(const std::string& path) {
    return DriveServices().MountPointOf(path);
}
inline void GetDiskSpace(const std::string& folder, double& total, double& free) {
    DriveServices().GetDiskSpace(folder, total, free);
}
inline bool GetVolumeInfo(const std::string& path, std::string& label, std::uint32_t& serial) {
    return DriveServices().GetVolumeInfo(path, label, serial);
}
inline bool IsRemovableDrive(const std::string& path) {
    return DriveServices().IsRemovableDrive(path);
}
inline bool DiskInDrive(const std::string& folder) {
    return DriveServices().DiskInDrive(folder);
}

// An answer to a disk question names a mount point: an absolute folder below
// the root.
bool IsDriveAnswer(const std::string& answer);
