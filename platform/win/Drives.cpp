/*
 * Answers questions about drives from the text of a mount table. The table is read again for each
 * query, so a mount made in between shows up at the next call; the only state kept is the path set
 * by SetMountTableFile. GetDriveTypeA resolves the path, finds the mount entry that holds it and
 * lets TypeOf class that entry, by file system type first and by device name after.
 */
#include "win/Drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace win {
namespace {

std::string& TableFile()
{
    static std::string file;
    return file;
}

// "\040" and its kind stand for blanks, tabs and backslashes in a mount table.
std::string Unescaped(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash, else it is copied as it stands. For "\040"
        // strtol reads 040 in base 8, giving 32, a blank; the skip of 3 and the loop's own step
        // then pass all four characters.
        if (field[i] == '\\' && i + 3 < field.size() && std::isdigit(static_cast<unsigned char>(field[i + 1]))) {
            out += static_cast<char>(std::strtol(field.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<MountEntry> Table()
{
    std::ifstream in(TableFile().empty() ? "/proc/self/mounts" : TableFile());
    std::ostringstream s;
    // A file that cannot be opened adds nothing here, so the table comes out empty.
    s << in.rdbuf();
    return ParseMountTable(s.str());
}

// File systems of the kernel's own, which no user keeps files on.
bool IsVirtual(const std::string& type)
{
    static const std::set<std::string> kinds = {"proc", "sysfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs",
                                                "tracefs", "pstore", "bpf", "mqueue", "hugetlbfs", "configfs",
                                                "fusectl", "binfmt_misc", "autofs", "devtmpfs", "nsfs", "rpc_pipefs"};
    return kinds.count(type) != 0;
}

unsigned TypeOf(const MountEntry& m)
{
    static const std::set<std::string> remote = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "fuse.sshfs", "afs", "ceph"};
    static const std::set<std::string> ram = {"tmpfs", "ramfs"};
    static const std::set<std::string> cd = {"iso9660", "udf"};
    if (remote.count(m.type)) return DRIVE_REMOTE;
    if (ram.count(m.type)) return DRIVE_RAMDISK;
    if (cd.count(m.type) || m.device.rfind("/dev/sr", 0) == 0) return DRIVE_CDROM;
    if (IsVirtual(m.type)) return DRIVE_UNKNOWN;
    // A block device the kernel calls removable (a USB stick, a card).
    if (m.device.rfind("/dev/", 0) == 0) {
        // The kernel keeps the flag for the whole disk, so the partition number is cut off:
        // "/dev/sdb1" becomes "sdb", and "mmcblk0p1" loses its "1" and then its "p". When the flag
        // cannot be read, the drive counts as fixed.
        std::string name = m.device.substr(5);
        while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
        if (name.size() > 1 && name.back() == 'p' && name.rfind("mmcblk", 0) == 0) name.pop_back();
        std::ifstream flag("/sys/block/" + name + "/removable");
        int removable = 0;
        if (flag >> removable && removable == 1) return DRIVE_REMOVABLE;
    }
    return DRIVE_FIXED;
}

bool Holds(const std::string& point, const std::string& path)
{
    // The root needs its own case, since the test below would look for a second slash after it.
    if (point == "/") return !path.empty() && path[0] == '/';
    // The slash after the prefix matters: "/mnt/a" holds "/mnt/a/b" but not "/mnt/ab".
    return path == point || (path.rfind(point, 0) == 0 && path.size() > point.size() && path[point.size()] == '/');
}

} // namespace

std::vector<MountEntry> ParseMountTable(const std::string& text)
{
    std::vector<MountEntry> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        MountEntry m;
        // Fields after the third are ignored, and a line with fewer than three is dropped.
        if (!(fields >> m.device >> m.point >> m.type)) continue;
        // Escapes are undone only after the split, so that a blank within a mount point does not
        // cut the field in two.
        m.device = Unescaped(m.device);
        m.point = Unescaped(m.point);
        out.push_back(m);
    }
    return out;
}

void SetMountTableFile(const std::string& path) { TableFile() = path; }

std::vector<std::string> MountPoints()
{
    std::vector<std::string> out;
    for (const MountEntry& m : Table())
        if (!IsVirtual(m.type) && std::find(out.begin(), out.end(), m.point) == out.end()) out.push_back(m.point);
    return out;
}

unsigned GetDriveTypeA(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return DRIVE_NO_ROOT_DIR;
    // Links are resolved first, so a link is classed by the file system it leads to. If that
    // fails, the path is used as given.
    char* real = ::realpath(path.c_str(), nullptr);
    const std::string resolved = real ? real : path;
    std::free(real);
    // The last entry of the longest mount point holding the path is the one in force.
    const MountEntry* best = nullptr;
    // The chosen entry is a pointer into this vector, which must therefore live until TypeOf has
    // read it.
    const std::vector<MountEntry> table = Table();
    for (const MountEntry& m : table)
        if (Holds(m.point, resolved) && (!best || m.point.size() >= best->point.size())) best = &m;
    return best ? TypeOf(*best) : DRIVE_UNKNOWN;
}

std::string GetCurrentDirectoryA()
{
    // With a null buffer getcwd allocates one of the right size, which has to be freed here.
    char* cwd = ::getcwd(nullptr, 0);
    std::string out = cwd ? cwd : "";
    std::free(cwd);
    return out;
}

bool SetCurrentDirectoryA(const std::string& path) { return !path.empty() && ::chdir(path.c_str()) == 0; }

} // namespace win
