#include "win/FileOperation.h"
#include "win/Files.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace win {
namespace {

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

bool WriteAll(int fd, const std::string& text)
{
    return ::write(fd, text.data(), text.size()) == ssize_t(text.size());
}

// The freedesktop steps on the bytes of the name: an info file claimed first, then the file
// renamed beside it. Only the home trash, which must be on the file's own file system.
bool MoveToHomeTrash(const std::string& path)
{
    const std::string trash = DataHome() + "/Trash";
    ::mkdir(trash.c_str(), 0700);
    ::mkdir((trash + "/files").c_str(), 0700);
    ::mkdir((trash + "/info").c_str(), 0700);
    struct stat file, bin;
    if (::lstat(path.c_str(), &file) != 0 || ::stat((trash + "/files").c_str(), &bin) != 0) return false;
    if (file.st_dev != bin.st_dev) return false;
    const std::string absolute = Absolute(path);
    const std::string base = absolute.substr(absolute.rfind('/') + 1);
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string info = "[Trash Info]\nPath=" + PercentEncoded(absolute) + "\nDeletionDate=" + date + "\n";
    for (int n = 1; n < 10000; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        const std::string infoPath = trash + "/info/" + name + ".trashinfo";
        int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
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
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return false;
    // Both ways find the home trash only where its folder exists.
    std::error_code ec;
    std::filesystem::create_directories(DataHome(), ec);
    // Qt's own trash, where the name survives its trip through a QString.
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    if (QFile::encodeName(name).toStdString() == path) return QFile::moveToTrash(name);
    return MoveToHomeTrash(path);
}

} // namespace win
