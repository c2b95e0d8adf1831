// The readers of picture files take only regular files: a named pipe, a folder or a device
// under a picture's name is a failed read at once, never a wait for a writer.
#include "Fifo.h"

#include "graphics/Picture.h"
#include "vcl/FileStream.h"
#include "win/FileFind.h"
#include "win/Icons.h"
#include "win/InputFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

using namespace vcl;

namespace {

// True when the read raised, as the class library's readers report a failure.
bool Raises(const std::function<void()>& read)
{
    try {
        read();
    } catch (const std::exception&) {
        return true;
    }
    return false;
}

// Bytes this process has taken in through read() and its kin so far, from any file.
int64_t BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    int64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

} // namespace

TEST(InputFiles, OnlyARegularFileOpens)
{
    QTemporaryDir dir;
    const std::string d = dir.path().toStdString();
    const std::string fifo = d + "/pipe.bmp";
    ASSERT_TRUE(testsupport::MakeFifo(fifo));
    std::ofstream(d + "/file.bin") << "x";
    const std::pair<std::string, bool> cases[] = {
        {d + "/file.bin", true}, {fifo, false}, {d, false}, {"/dev/zero", false}, {d + "/missing", false}, {"", false},
    };
    for (const auto& [path, opens] : cases) {
        int fd = -1;
        EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(fifo, [&] { fd = win::OpenInputFile(path.c_str()); })) << path;
        EXPECT_EQ(fd >= 0, opens) << path;
        if (fd < 0) continue;
        EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "whoever reads it gets an ordinary descriptor";
        EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "no program started later inherits it";
        char c = 0;
        EXPECT_EQ(::read(fd, &c, 1), 1);
        EXPECT_EQ(c, 'x');
        ::close(fd);
    }
}

TEST(InputFiles, EveryPictureReaderRefusesANamedPipeAtOnce)
{
    QTemporaryDir dir;
    struct Reader {
        const char* what;
        const char* name; // the extension some readers choose by
        std::function<bool(const std::string&)> fails;
    };
    const Reader readers[] = {
        {"file stream", "pipe.dat", [](const std::string& p) { return Raises([&] { TFileStream(p, fmOpenRead); }); }},
        {"bitmap", "pipe.bmp", [](const std::string& p) { return Raises([&] { TBitmap().LoadFromFile(p); }); }},
        {"metafile", "pipe.wmf", [](const std::string& p) { return Raises([&] { TMetafile().LoadFromFile(p); }); }},
        {"icon object", "pipe.ico", [](const std::string& p) { return Raises([&] { TIcon().LoadFromFile(p); }); }},
        {"picture", "pipe.emf", [](const std::string& p) { return Raises([&] { TPicture().LoadFromFile(p); }); }},
        {"icon", "pipe.ico",
         [](const std::string& p) {
             return !win::LoadImageA(nullptr, p, win::IMAGE_ICON, 0, 0, win::LR_LOADFROMFILE);
         }},
        {"cursor", "pipe.cur",
         [](const std::string& p) {
             return !win::LoadImageA(nullptr, p, win::IMAGE_CURSOR, 0, 0, win::LR_LOADFROMFILE);
         }},
        {"program icon", "pipe.exe",
         [](const std::string& p) {
             win::SHFILEINFO info;
             return !win::SHGetFileInfoA(p, win::FILE_ATTRIBUTE_ARCHIVE, &info, sizeof info, win::SHGFI_ICON);
         }},
    };
    for (const Reader& r : readers) {
        const std::string fifo = dir.path().toStdString() + "/" + r.what + "-" + r.name;
        ASSERT_TRUE(testsupport::MakeFifo(fifo));
        bool failed = false;
        EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(fifo, [&] { failed = r.fails(fifo); })) << r.what;
        EXPECT_TRUE(failed) << r.what;
    }
}

// A .bmp file whose headers show it cannot be read is refused after its first bytes, however
// large the file: here 900 MB, all but the headers a hole, and each time a header that does
// not fit it.
TEST(InputFiles, ABitmapFileIsRefusedByItsHeadersBeforeItsBitsAreRead)
{
    QTemporaryDir dir;
    constexpr int64_t kFileSize = int64_t(900) << 20;
    struct Case {
        const char* what;
        const char* magic;
        uint32_t width, height, bits, bitsOffset;
    };
    const Case cases[] = {
        {"no BMP file", "XX", 100, 100, 24, 54},
        {"more pixels than a bitmap may have", "BM", 20000, 20000, 24, 54},
        {"rows past the end of the file", "BM", 16384, 16384, 32, 54},
        {"bits offset past the end of the file", "BM", 100, 100, 24, 0xF0000000u},
    };
    ASSERT_GE(BytesRead(), 0) << "the system counts what a process reads";
    for (const Case& c : cases) {
        const QString path = dir.path() + "/huge.bmp";
        {
            QByteArray head(54, '\0');
            auto put = [&](int at, uint32_t v, int bytes) {
                for (int i = 0; i < bytes; ++i) head[at + i] = char(v >> (8 * i) & 0xFF);
            };
            head[0] = c.magic[0], head[1] = c.magic[1];
            put(2, uint32_t(kFileSize), 4);
            put(10, c.bitsOffset, 4);
            put(14, 40, 4);
            put(18, c.width, 4);
            put(22, c.height, 4);
            put(26, 1, 2);
            put(28, c.bits, 2);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(head), head.size());
            ASSERT_TRUE(f.resize(kFileSize));
        }
        TBitmap b;
        const int64_t before = BytesRead();
        EXPECT_THROW(b.LoadFromFile(path.toStdString()), EInvalidGraphic) << c.what;
        EXPECT_LT(BytesRead() - before, 64 * 1024) << c.what << ": read past the headers";
    }
}
