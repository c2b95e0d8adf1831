#include "win/Files.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace win {

bool CreateDirectory(const std::string& path) { return !path.empty() && ::mkdir(path.c_str(), 0777) == 0; }

bool RemoveDirectory(const std::string& path) { return !path.empty() && ::rmdir(path.c_str()) == 0; }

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

bool MoveFileA(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty()) return false;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link refuses an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

namespace {

bool CopyBytes(int from, int to)
{
    // The kernel copies within itself where it can.
    for (;;) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
        if (n == 0) return true;
        if (n > 0) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
        break;
    }
    std::vector<char> buffer(size_t(1) << 20);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!WriteAll(to, {buffer.data(), size_t(n)})) return false;
    }
}

// The copied bytes, mode and modification time of the open source in to.
bool WriteCopy(int source, const struct stat& st, int to)
{
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    return CopyBytes(source, to) && ::fchmod(to, st.st_mode & 07777) == 0 && ::futimens(to, times) == 0;
}

// The copy as a file without a name in the target's folder, which a complete copy links to the
// new name; a link refuses a name that appeared meanwhile, and a copy that ends part way
// leaves nothing behind. Empty when the file system makes no such files.
std::optional<bool> CopyUnnamed(int source, const struct stat& st, const std::string& folder, const std::string& to)
{
    static const bool procFds = ::access("/proc/self/fd", X_OK) == 0;
    if (!procFds) return std::nullopt;
    const int file = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (file < 0) return std::nullopt;
    const std::string self = "/proc/self/fd/" + std::to_string(file);
    bool ok = WriteCopy(source, st, file) &&
              ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0;
    if (::close(file) != 0 && ok) {
        ::unlink(to.c_str());
        ok = false;
    }
    return ok;
}

} // namespace

bool WriteAll(int fd, std::string_view data)
{
    for (size_t done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool ReplaceFileContents(const std::string& path, const std::string& data, const std::function<void()>& beforeRename)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    try {
        if (beforeRename) beforeRename();
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new name itself is on the disk too.
    const std::string folder = fs::path(path).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool CopyFileA(const std::string& from, const std::string& to, bool failIfExists)
{
    if (from.empty() || to.empty()) return false;
    // A new name is refused where it is taken when the copy takes it (below).
    struct stat target;
    if (!failIfExists && ::lstat(to.c_str(), &target) == 0) {
        if (S_ISDIR(target.st_mode) || ::access(to.c_str(), W_OK) != 0) return false;
    }
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return false;
    struct stat st;
    if (::fstat(source, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(source);
        return false;
    }
    const size_t slash = to.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : to.substr(0, slash + 1);
    // The name is taken only by a complete copy: a failed write, a full disk or the program's
    // end part way leaves the target as it was. Flushing to the disk is left to the file system
    // as for any copy (it writes a replaced file's data before the rename).
    if (failIfExists) {
        if (const std::optional<bool> done = CopyUnnamed(source, st, folder, to)) {
            ::close(source);
            return *done;
        }
    }
    std::string name = folder + ".zcopy-XXXXXX";
    const int temp = ::mkostemp(name.data(), O_CLOEXEC);
    if (temp < 0) {
        ::close(source);
        return false;
    }
    bool ok = WriteCopy(source, st, temp);
    ::close(source);
    ok = ::close(temp) == 0 && ok;
    if (ok) ok = failIfExists ? MoveFileA(name, to) : std::rename(name.c_str(), to.c_str()) == 0;
    if (!ok) ::unlink(name.c_str());
    return ok;
}

std::string PercentEncoded(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool PathExists(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool SameFileSystem(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

std::string FullPathName(const std::string& path, const std::string& folder)
{
    fs::path whole = path;
    if (whole.is_relative()) {
        std::error_code ec;
        const fs::path base = folder.empty() ? fs::current_path(ec) : fs::path(folder);
        if (ec || base.is_relative()) return path;
        whole = base / whole;
    }
    fs::path out = "/";
    for (const fs::path& part : whole.relative_path())
        if (!part.empty() && part != ".") out /= part;
    return out.string();
}

std::string HomeFolder() { return QDir::homePath().toStdString(); }

} // namespace win
