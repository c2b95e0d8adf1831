// The freedesktop.org trash, on the bytes of the names: the home trash for files on its file
// system, the trash at the top of their own file system for the others.
#include "win/FileOperation.h"
#include "win/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace win {
namespace {

constexpr char kInfoSuffix[] = ".trashinfo";

std::string DataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return xdg;
    return HomeFolder() + "/.local/share";
}

std::string Absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return path;
    char* cwd = ::getcwd(nullptr, 0);
    std::string out = cwd ? std::string(cwd) + "/" + path : path;
    std::free(cwd);
    return out;
}

std::string Parent(const std::string& absolute)
{
    const size_t slash = absolute.rfind('/');
    return slash == 0 ? "/" : absolute.substr(0, slash);
}

bool WriteAll(int fd, const std::string& text)
{
    return ::write(fd, text.data(), text.size()) == ssize_t(text.size());
}

// A folder of the user's own, made where it is missing; never through a link.
bool OwnFolder(const std::string& path)
{
    ::mkdir(path.c_str(), 0700);
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// The folder the file system of `absolute` is mounted on.
std::string TopDirectory(const std::string& absolute, dev_t device)
{
    std::string top = Parent(absolute);
    while (top != "/") {
        const std::string up = Parent(top);
        struct stat st;
        if (::stat(up.c_str(), &st) != 0 || st.st_dev != device) break;
        top = up;
    }
    return top;
}

// The trash of a top directory: "$top/.Trash/$uid" where the administrator made a sticky
// ".Trash" (no link), else "$top/.Trash-$uid".
std::optional<std::string> TopTrash(const std::string& top)
{
    const std::string uid = std::to_string(::getuid());
    const std::string base = top == "/" ? "" : top;
    struct stat shared;
    if (::lstat((base + "/.Trash").c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX)) {
        const std::string trash = base + "/.Trash/" + uid;
        if (OwnFolder(trash)) return trash;
    }
    const std::string trash = base + "/.Trash-" + uid;
    if (OwnFolder(trash)) return trash;
    return std::nullopt;
}

// The name of the n-th try in the trash: the file's own name, then with ".n" after it, cut
// (at a character's start) so that its info file's name stays within a name's bytes.
std::string TrashedName(const std::string& base, int n)
{
    const std::string suffix = n == 1 ? "" : "." + std::to_string(n);
    size_t room = NAME_MAX - (sizeof kInfoSuffix - 1) - suffix.size();
    if (base.size() <= room) return base + suffix;
    while (room > 0 && (static_cast<unsigned char>(base[room]) & 0xC0) == 0x80) --room;
    return base.substr(0, room) + suffix;
}

// The freedesktop steps in `trash`: an info file claimed first, then the file renamed beside
// it under the same name. Path is `original` as the info file holds it.
bool MoveInto(const std::string& trash, const std::string& path, const std::string& base, const std::string& original)
{
    if (!OwnFolder(trash + "/files") || !OwnFolder(trash + "/info")) return false;
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string info = "[Trash Info]\nPath=" + PercentEncoded(original) + "\nDeletionDate=" + date + "\n";
    // A name taken in files/ or info/ moves on to the next; any other failure ends the attempt.
    for (int n = 1; n < 10000; ++n) {
        const std::string name = TrashedName(base, n);
        const std::string infoPath = trash + "/info/" + name + kInfoSuffix;
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        const bool written = WriteAll(fd, info);
        if (::close(fd) != 0 || !written) {
            ::unlink(infoPath.c_str());
            return false;
        }
        if (MoveFileA(path, trash + "/files/" + name)) return true;
        const int error = errno;
        ::unlink(infoPath.c_str());
        if (error != EEXIST) return false;
    }
    return false;
}

} // namespace

bool MoveToTrash(const std::string& path)
{
    struct stat file;
    if (path.empty() || ::lstat(path.c_str(), &file) != 0) return false;
    const std::string absolute = Absolute(path);
    const std::string base = absolute.substr(absolute.rfind('/') + 1);
    // The home trash takes what lies on its file system; it is made where it is missing.
    const std::string data = DataHome();
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    const std::string home = data + "/Trash";
    struct stat homeFs;
    if (::stat(data.c_str(), &homeFs) == 0 && homeFs.st_dev == file.st_dev)
        return OwnFolder(home) && MoveInto(home, path, base, absolute);
    // Elsewhere the trash of the file's own file system, with paths from its top.
    const std::string top = TopDirectory(absolute, file.st_dev);
    const std::optional<std::string> trash = TopTrash(top);
    if (!trash) return false;
    const std::string relative = top == "/" ? absolute.substr(1) : absolute.substr(top.size() + 1);
    return MoveInto(*trash, path, base, relative);
}

} // namespace win
