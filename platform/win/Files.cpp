#include "win/Files.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace win {

bool CreateDirectory(const std::string& path) { return !path.empty() && ::mkdir(path.c_str(), 0777) == 0; }

bool RemoveDirectory(const std::string& path) { return !path.empty() && ::rmdir(path.c_str()) == 0; }

bool CopyFile(const std::string& from, const std::string& to, bool failIfExists)
{
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    if (fs::is_directory(to, ec)) return false;
    const auto option = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    return fs::copy_file(from, to, option, ec) && !ec;
}

bool DeleteFile(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool MoveFileExA(const std::string& from, const std::string& to, unsigned flags)
{
    struct stat st;
    if (from.empty() || to.empty()) return false;
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && ::lstat(to.c_str(), &st) == 0) return false;
    if (::lstat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string HomeFolder() { return QDir::homePath().toStdString(); }

} // namespace win
