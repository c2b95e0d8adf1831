// Drives on a system of mount points: the mount table gives the "drives" and their types;
// the current directory as the process holds it.
#pragma once

#include <string>
#include <vector>

namespace win {

constexpr unsigned DRIVE_UNKNOWN = 0, DRIVE_NO_ROOT_DIR = 1, DRIVE_REMOVABLE = 2, DRIVE_FIXED = 3, DRIVE_REMOTE = 4,
                   DRIVE_CDROM = 5, DRIVE_RAMDISK = 6;

struct MountEntry {
    std::string device, point, type;
};

// The entries of a mount table's text (the layout of /proc/self/mounts, octal escapes undone).
std::vector<MountEntry> ParseMountTable(const std::string& text);
// The table read from here from now on; empty: the process's own.
void SetMountTableFile(const std::string& path);
// Mount points of real file systems, in the table's order.
std::vector<std::string> MountPoints();
// The type of the file system that holds the path: DRIVE_NO_ROOT_DIR when the path does not
// exist, DRIVE_UNKNOWN when no entry of the table holds it.
unsigned GetDriveTypeA(const std::string& path);

// The process's current directory; empty when it cannot be read.
std::string GetCurrentDirectoryA();
bool SetCurrentDirectoryA(const std::string& path);

} // namespace win
