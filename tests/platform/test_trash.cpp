// The trash of a file on another file system than the home trash: at the top of its own.
#include "win/FileOperation.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The marker for a missing file keeps it apart from an empty one.
std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<missing>";
}

} // namespace

TEST(TrashTest, AFileOnAnotherFileSystemGoesToTheTrashAtItsTop)
{
    QTemporaryDir home;
    QTemporaryDir other("/dev/shm/ztrash-XXXXXX");
    struct stat homeFs, otherFs;
    // Different device numbers prove two file systems; with only one, the home trash would be the
    // right place.
    if (!other.isValid() || ::stat(home.path().toUtf8().constData(), &homeFs) != 0 ||
        ::stat(other.path().toUtf8().constData(), &otherFs) != 0 || homeFs.st_dev == otherFs.st_dev)
        GTEST_SKIP() << "no second file system on this machine";
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv.
    const std::string savedValue = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", home.path().toUtf8().constData(), 1);

    const std::string folder = other.path().toStdString();
    const std::string base = folder.substr(folder.rfind('/') + 1);
    const std::string file = folder + "/picture one.bmp";
    std::ofstream(file, std::ios::binary) << "bytes";
    const std::string trash = "/dev/shm/.Trash-" + std::to_string(::getuid());
    // A trash that was already there may hold other files, so the cleanup then removes only this
    // test's two.
    const bool trashWasThere = std::filesystem::exists(trash);

    EXPECT_TRUE(win::MoveToTrash(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Content(trash + "/files/picture one.bmp"), "bytes");
    const std::string info = Content(trash + "/info/picture one.bmp.trashinfo");
    // The recorded path is relative to the top of the file system, with the space as %20:
    // /dev/shm/ztrash-Ab12cd gives ztrash-Ab12cd/picture%20one.bmp.
    EXPECT_NE(info.find("\nPath=" + base + "/picture%20one.bmp\n"), std::string::npos) << "a path from the top: " << info;
    EXPECT_FALSE(std::filesystem::exists(home.path().toStdString() + "/Trash/files/picture one.bmp"));

    // With an error code the removals do not throw, so the variable below is always restored.
    std::error_code ec;
    if (trashWasThere) {
        std::filesystem::remove(trash + "/files/picture one.bmp", ec);
        std::filesystem::remove(trash + "/info/picture one.bmp.trashinfo", ec);
    } else {
        std::filesystem::remove_all(trash, ec);
    }
    // A variable that was unset is removed again, not left empty.
    saved ? ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}
