// Decoding pictures with image plug-ins: the order the plug-ins are tried in, what counts
// as taking a file, faults inside a plug-in, plug-ins that hand back nonsense, the sample
// PNG plug-in, and the helper session underneath.
#include "FrameFixture.h"
#include "Fifo.h"

#include "win/Memory.h"
#include "win/PlatformDir.h"
#include "win/PluginHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace {

// A test plug-in (tests/plugins) or the sample one, by its built file.
std::string BuiltPlugin(const std::string& variant)
{
    const QString dir = QCoreApplication::applicationDirPath();
    if (variant == "ifpng") return (dir + "/../bin/ifpng.spi").toStdString();
    return (dir + "/plugins/").toStdString() + variant + ".spi";
}

// The 3 x 2 picture every test plug-in decodes, top row first, as 0xRRGGBB.
const QRgb kTestPicture[2][3] = {{0xFF0000, 0x00FF00, 0x102030}, {0x0000FF, 0xFFFFFF, 0x000000}};

class PluginTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_TRUE(work_.isValid());
        log_ = work_.filePath("calls.log").toStdString();
        qputenv("ZEMBRA_TEST_SPI_LOG", QByteArray::fromStdString(log_));
        target_.Width = 7;
        target_.Height = 5;
        target_.Image().fill(0xFF123456);
    }
    void TearDown() override
    {
        qunsetenv("ZEMBRA_TEST_SPI_LOG");
        FrameTest::TearDown();
    }
    // Copies plug-ins into the System folder as (installed name, built variant), then
    // starts the main window, whose create handler lists them.
    void StartWith(const std::vector<std::pair<std::string, std::string>>& plugins)
    {
        const std::string sys = win::WindowsFolder() + "/System/";
        for (const auto& [name, variant] : plugins)
            ASSERT_TRUE(QFile::copy(QString::fromStdString(BuiltPlugin(variant)), QString::fromStdString(sys + name)))
                << variant;
        Start();
        ASSERT_EQ(FrameForm->PluginCount, static_cast<int>(plugins.size()));
    }
    std::string File(const char* name, const QByteArray& bytes)
    {
        const QString path = work_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path.toStdString();
    }
    // The calls the plug-ins noted, one "<call> <variant>" per line.
    QStringList Calls() const
    {
        QFile f(QString::fromStdString(log_));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    void ExpectTestPicture()
    {
        ASSERT_EQ(target_.Width, 3);
        ASSERT_EQ(target_.Height, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(target_.Image().pixel(x, y) & 0xFFFFFF, kTestPicture[y][x]) << x << "," << y;
    }
    void ExpectTargetUntouched()
    {
        ASSERT_EQ(target_.Width, 7);
        ASSERT_EQ(target_.Height, 5);
        EXPECT_EQ(target_.Image().pixel(3, 2), 0xFF123456u);
    }
    bool Load(const std::string& path) { return FrameForm->LoadByPlugin(AnsiString(path.c_str()), &target_); }

    QTemporaryDir work_;
    std::string log_;
    TBitmap target_;
};

} // namespace

TEST_F(PluginTest, NothingToTryWithoutPluginsOrWithoutAReadableFile)
{
    StartWith({});
    EXPECT_FALSE(Load(File("p.bin", "ZTST")));
    ExpectTargetUntouched();
}

TEST_F(PluginTest, AFileThatCannotBeOpenedLoadsNoPlugin)
{
    StartWith({{"a.spi", "accept"}});
    EXPECT_FALSE(Load(work_.filePath("missing.bin").toStdString()));
    EXPECT_FALSE(Load(work_.path().toStdString())) << "a folder is no picture file";
    // Nor is a named pipe: its open must not wait for a writer that never comes.
    const std::string fifo = work_.filePath("pipe.png").toStdString();
    ASSERT_TRUE(testsupport::MakeFifo(fifo));
    bool loaded = true;
    EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(fifo, [&] { loaded = Load(fifo); }));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(Calls().isEmpty()) << Calls().join("; ").toStdString();
    ExpectTargetUntouched();
}

// The first plug-in that takes the file decides; the calls each plug-in saw show that no
// later one was asked, and that each one was released.
TEST_F(PluginTest, TheFirstPluginThatTakesTheFileDecides)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> plugins;
        QByteArray content;
        bool decoded;
        QStringList calls;
    };
    const QStringList decodes = {"load accept", "IsSupported accept", "GetPictureInfo accept", "GetPicture accept",
                                 "release accept"};
    const Case cases[] = {
        {"both take it: the first in directory order decodes",
         {{"b.spi", "reader"}, {"a.spi", "accept"}}, "ZTST", true, decodes},
        {"the first takes it and fails: no second try",
         {{"a.spi", "nogetpicture"}, {"b.spi", "accept"}}, "ZTST", false,
         {"load nogetpicture", "IsSupported nogetpicture", "GetPictureInfo nogetpicture", "release nogetpicture"}},
        {"one without IsSupported is passed over",
         {{"a.spi", "noissupported"}, {"b.spi", "accept"}}, "ZTST", true,
         QStringList{"load noissupported", "release noissupported"} + decodes},
        {"the next plug-in reads the file from its start again",
         {{"a.spi", "skim"}, {"b.spi", "reader"}}, "ZTST", true,
         {"load skim", "IsSupported skim", "release skim", "load reader", "IsSupported reader",
          "GetPictureInfo reader", "GetPicture reader", "release reader"}},
        {"one that declines by the file's first bytes",
         {{"a.spi", "reader"}, {"b.spi", "accept"}}, "XXXX", true,
         QStringList{"load reader", "IsSupported reader", "release reader"} + decodes},
        // The crash leaves no "release": its helper is gone, and the next one starts afresh.
        {"a fault in IsSupported means no",
         {{"a.spi", "crash"}, {"b.spi", "accept"}}, "BOOM", true,
         QStringList{"load crash", "IsSupported crash"} + decodes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith(c.plugins);
        EXPECT_EQ(Load(File("p.bin", c.content)), c.decoded);
        EXPECT_EQ(Calls(), c.calls);
        if (c.decoded) ExpectTestPicture();
        else ExpectTargetUntouched();

        Exit();
        testsupport::ResetApplication();
        FrameForm = nullptr;
        QDir(QString::fromStdString(win::WindowsFolder() + "/System")).removeRecursively();
        QFile::remove(QString::fromStdString(log_));
        target_.Width = 7;
        target_.Height = 5;
        target_.Image().fill(0xFF123456);
    }
}

TEST_F(PluginTest, ACrashInGetPictureIsAFailedDecodeAndTheProgramGoesOn)
{
    StartWith({{"a.spi", "reader"}, {"b.spi", "crash"}});
    EXPECT_FALSE(Load(File("other.bin", "XXXX")));
    ExpectTargetUntouched();
    EXPECT_TRUE(Load(File("p.bin", "ZTST")));
    ExpectTestPicture();
}

TEST_F(PluginTest, APictureWhoseHeaderDoesNotFitItsBlocksIsRefusedBeforeAnyPixel)
{
    // badbits: 300 x 200 pixels in 24 bytes; badinfo: a 40-byte header in a 16-byte
    // block; badbitcount: 7 bits per pixel.
    for (const char* variant : {"badbits", "badinfo", "badbitcount"}) {
        SCOPED_TRACE(variant);
        StartWith({{"a.spi", variant}});
        EXPECT_FALSE(Load(File("p.bin", "ZTST")));
        ExpectTargetUntouched();
        Exit();
        testsupport::ResetApplication();
        FrameForm = nullptr;
        QDir(QString::fromStdString(win::WindowsFolder() + "/System")).removeRecursively();
    }
}

TEST_F(PluginTest, ThePngPluginDecodesWhatQtWrotePixelExact)
{
    StartWith({{"ifpng.spi", "ifpng"}, {"z.spi", "accept"}});

    QImage opaque(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) opaque.setPixel(x, y, qRgb(x * 50 + 1, y * 100 + 7, (x * 37 + y * 91) & 0xFF));
    const std::string png = work_.filePath("opaque.png").toStdString();
    ASSERT_TRUE(opaque.save(QString::fromStdString(png), "PNG"));
    ASSERT_TRUE(Load(png));
    ASSERT_EQ(target_.Width, 5);
    ASSERT_EQ(target_.Height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(target_.Image().pixel(x, y) & 0xFFFFFF, opaque.pixel(x, y) & 0xFFFFFF) << x << "," << y;

    // Alpha is composited over white: clear pixels come out white, opaque ones as they are.
    QImage alpha(2, 1, QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(10, 20, 30, 0));
    alpha.setPixel(1, 0, qRgba(10, 20, 30, 255));
    const std::string withAlpha = work_.filePath("alpha.png").toStdString();
    ASSERT_TRUE(alpha.save(QString::fromStdString(withAlpha), "PNG"));
    ASSERT_TRUE(Load(withAlpha));
    ASSERT_EQ(target_.Width, 2);
    EXPECT_EQ(target_.Image().pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(target_.Image().pixel(1, 0) & 0xFFFFFF, 0x0A141Eu);

    // Not a PNG: the PNG plug-in declines and the next one gets the file.
    ASSERT_TRUE(Load(File("p.bin", "\x89PNG\r\n\x1a")));
    ExpectTestPicture();
}

// The session alone: a hung plug-in is cut off at the time limit, and a fault takes every
// module of its helper with it.
TEST(PluginSession, FaultsEndTheHelperAndItsModules)
{
    using win::PluginCall;
    win::PluginSession session(-1, std::chrono::milliseconds(500));
    EXPECT_EQ(session.LoadPlugin("accept.spi"), 0u) << "never through the library search path";
    EXPECT_EQ(session.LoadPlugin(BuiltPlugin("missing")), 0u);
    EXPECT_EQ(session.LoadPlugin(testsupport::DataFile("")), 0u) << "a folder";

    const uint32_t hang = session.LoadPlugin(BuiltPlugin("hang"));
    const uint32_t accept = session.LoadPlugin(BuiltPlugin("accept"));
    ASSERT_NE(hang, 0u);
    ASSERT_NE(accept, 0u);
    EXPECT_EQ(session.Starts(), 1);
    win::HLOCAL info = nullptr, bits = nullptr;
    int32_t result = -5;
    EXPECT_EQ(session.GetPicture(hang, "p.bin", info, bits, result), PluginCall::Fault);
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(session.IsSupported(accept, "p.bin", result), PluginCall::Fault) << "its helper is gone";
    EXPECT_EQ(session.Starts(), 1) << "nothing is reloaded behind the caller's back";

    const uint32_t again = session.LoadPlugin(BuiltPlugin("accept"));
    ASSERT_NE(again, 0u);
    EXPECT_EQ(session.Starts(), 2);
    EXPECT_EQ(session.IsSupported(again, "p.bin", result), PluginCall::Ok);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(session.GetPicture(again, "p.bin", info, bits, result), PluginCall::Ok);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(win::LocalSize(info), 40u) << "the header as it describes itself";
    EXPECT_EQ(win::LocalSize(bits), 24u);
    win::LocalFree(info);
    win::LocalFree(bits);

    const uint32_t missing = session.LoadPlugin(BuiltPlugin("noissupported"));
    EXPECT_EQ(session.IsSupported(missing, "p.bin", result), PluginCall::MissingExport);
    session.ReleasePlugin(missing);
    EXPECT_EQ(session.IsSupported(missing, "p.bin", result), PluginCall::Fault) << "released";
}
