// Pictures opened from the command line, shown as independent decoders show them; and a
// file that cannot be read.
#include "E2E.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// An icon as the image window paints it: on the window's olive, stretched to side x side.
QImage OnOlive(const QImage& icon, int side)
{
    const QImage scaled = icon.convertToFormat(QImage::Format_ARGB32)
                              .scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage out(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb s = scaled.pixel(x, y), o = kImageOlive;
            const int a = qAlpha(s);
            auto mix = [&](int c, int d) { return (c * a + d * (255 - a) + 127) / 255; };
            out.setPixel(x, y, qRgb(mix(qRed(s), qRed(o)), mix(qGreen(s), qGreen(o)), mix(qBlue(s), qBlue(o))));
        }
    }
    return out;
}

// A PNG of the true-colour fixture, in dir.
std::string TruePng(const fs::path& dir)
{
    const fs::path png = dir / "true.png";
    DecodeWithQt(DataFile("bmp/true.ppm")).save(QString::fromStdString(png.string()));
    return png.string();
}

// A metafile's picture drawn by the test: white, then each shape's fill in turn. Pixels within
// margin of an edge, where the outline and the rounding of the mapping fall, are left out
// (transparent), since no independent player of these formats is at hand.
struct Shape {
    bool ellipse;
    QRectF box;
    QRgb fill;
};

QImage Drawn(QSize size, const std::vector<Shape>& shapes, double margin = 2.0)
{
    QImage out(size, QImage::Format_ARGB32);
    out.fill(0xFFFFFFFF);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QPointF c(x + 0.5, y + 0.5);
            for (const Shape& s : shapes) {
                double inside; // about the distance to the edge, positive inside
                if (s.ellipse) {
                    const QPointF m = s.box.center();
                    const double rx = s.box.width() / 2, ry = s.box.height() / 2;
                    const double f = std::hypot((c.x() - m.x()) / rx, (c.y() - m.y()) / ry);
                    inside = (1 - f) * std::min(rx, ry);
                } else {
                    inside = std::min({c.x() - s.box.left(), s.box.right() - c.x(), c.y() - s.box.top(),
                                       s.box.bottom() - c.y()});
                }
                if (inside >= margin) out.setPixel(x, y, s.fill);
                else if (inside > -margin) out.setPixel(x, y, 0);
            }
        }
    }
    return out;
}

constexpr QRgb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00A000;

struct Fixture {
    const char* name;
    // The file to open, made in the case's folder where the name matters.
    std::function<std::string(const fs::path& folder, const fs::path& platform)> file;
    std::function<QImage(const std::string& file)> expected;
    int tolerance = 0;
};

std::string Copied(const std::string& source, const fs::path& target)
{
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    return target.string();
}

auto InData(const char* relative)
{
    return [relative](const fs::path&, const fs::path&) { return DataFile(relative); };
}

auto ByQt(const char* format = nullptr)
{
    return [format](const std::string& file) { return DecodeWithQt(file, format); };
}

auto IconOnOlive(const char* reference, int side)
{
    return [reference, side](const std::string&) { return OnOlive(DecodeWithQt(DataFile(reference)), side); };
}

const Fixture kFixtures[] = {
    {"Bmp", InData("bmp/rgb24.bmp"), ByQt()},
    {"Rle", [](const fs::path& dir, const fs::path&) { return Copied(DataFile("bmp/rle8.bmp"), dir / "rle8.rle"); },
     ByQt("bmp")},
    {"Jpeg", InData("imgkit/baseline.jpg"), DecodeWithDjpeg, 1},
    {"ProgressiveJpeg", InData("imgkit/progressive.jpg"), DecodeWithDjpeg, 1},
    {"Tiff", InData("imgkit/two-page.tif"), [](const std::string& f) { return DecodeWithMagick(f + "[0]"); }},
    // An icon file's side follows its size: 1150 bytes show as 48, 190 bytes as 16.
    {"Icon32Bit", InData("icons/im16.ico"), IconOnOlive("icons/im16.png", 48), 1},
    {"Icon4Bit", InData("icons/im8pal.ico"), IconOnOlive("icons/im8pal.png", 16)},
    {"Cursor", [](const fs::path&, const fs::path&) { return SourceFile("data/PENCIL2.cur"); },
     [](const std::string& f) { return OnOlive(DecodeWithQt(f, "cur"), 32); }},
    // SetWindowExt 100 x 50 at 96 units per inch: one unit is one pixel.
    {"Wmf", InData("view/rect100x50.wmf"),
     [](const std::string&) {
         return Drawn({100, 50}, {{false, {10, 5, 80, 40}, kRed}, {true, {30, 10, 30, 30}, kBlue}});
     }},
    // Its frame is 67.7 x 33.9 of its device's pixels, mapped onto the 80 x 40 it declares and
    // shown one pixel larger each way: the scale is taken halfway, the margin covers the rest.
    {"Emf", InData("metafile/libemf-shapes.emf"),
     [](const std::string&) {
         const double sx = 80.5 / 67.74, sy = 40.5 / 33.86;
         return Drawn({81, 41}, {{false, {5 * sx, 5 * sy, 25 * sx, 20 * sy}, kRed},
                                 {true, {35 * sx, 5 * sy, 25 * sx, 25 * sy}, kGreen}},
                      2.5);
     }},
    // A program file shows its icon at its own size.
    {"Exe", InData("pe/icon16.exe"), IconOnOlive("icons/im16.png", 16), 1},
    {"Dll", [](const fs::path& dir, const fs::path&) { return Copied(DataFile("pe/icon16.exe"), dir / "icon16.dll"); },
     IconOnOlive("icons/im16.png", 16), 1},
    // No reader of the program's own knows PNG: the sample plug-in in the system folder does.
    {"PngByPlugin",
     [](const fs::path& dir, const fs::path& platform) {
         fs::create_directories(platform / "Windows/System");
         fs::copy_file(PngPluginPath(), platform / "Windows/System/ifpng.spi");
         return TruePng(dir);
     },
     ByQt()},
    // On a first run, where the README's run command has put the plug-ins of the build.
    {"PngAfterTheRunCommand",
     [](const fs::path& dir, const fs::path& platform) {
         const std::string place = "ZEMBRANT_PLATFORM_DIR='" + platform.string() + "' '" +
                                   SourceFile("scripts/place-plugins") + "' '" + ProgramFolder().string() + "'";
         EXPECT_EQ(std::system(place.c_str()), 0);
         return TruePng(dir);
     },
     ByQt()},
};

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

class Reader : public E2ETest, public ::testing::WithParamInterface<Fixture> {};

TEST_P(Reader, ShowsThePictureAsAnIndependentDecoderDoes)
{
    const std::string file = GetParam().file(Folder(), PlatformDir());
    const QImage expected = GetParam().expected(file);
    ASSERT_FALSE(expected.isNull());
    WindowId main = Start({file});
    ASSERT_NE(main, 0u);
    EXPECT_EQ(WaitForPicture(main, expected, GetParam().tolerance), "") << file;
}

INSTANTIATE_TEST_SUITE_P(Open, Reader, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

using CantOpen = E2ETest;

// The message stands before the main window shows; the next file on the line opens after it.
TEST_F(CantOpen, ReportsTheFileClosesItsWindowAndGoesOn)
{
    const std::string bad = CopyAs(DataFile("imgkit/header-cut.jpg"), "bad.jpg");
    const std::string good = DataFile("bmp/rgb24.bmp");
    Launch({bad, good});
    WindowId box = WaitForWindow("Zembra");
    ASSERT_NE(box, 0u);
    Keys(box, "Return");
    EXPECT_TRUE(WaitUntilGone(box));

    WindowId main = WaitForWindow(kMainTitle);
    ASSERT_NE(main, 0u);
    EXPECT_EQ(WaitForPicture(main, DecodeWithQt(good)), "") << "the good file alone has a window";
    EXPECT_TRUE(FindWindows("Zembra").empty()) << "one message only";
    Exit(main);
}

// A named pipe under a picture's name has no writer: opening it must not wait for one.
TEST_F(CantOpen, ANamedPipeIsReportedAndTheProgramGoesOn)
{
    const std::string pipe = (Folder() / "pipe.png").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Launch({pipe});
    WindowId box = WaitForWindow("Zembra");
    ASSERT_NE(box, 0u);
    Keys(box, "Return");
    WindowId main = WaitForWindow(kMainTitle);
    ASSERT_NE(main, 0u);
    Exit(main);
}

// A name typed into the open dialog that names no file reaches the program, which reports it.
TEST_F(CantOpen, ANameTypedIntoTheOpenDialogThatNamesNothingIsReportedByTheProgram)
{
    const WindowId main = Start();
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(ChooseInOpenDialog(main, {"alt+f", "o"}, (Folder() / "missing.bmp").string()))
        << "the dialog refused the name";
    const WindowId box = WaitForWindow("Zembra");
    ASSERT_NE(box, 0u);
    Keys(box, "Return");
    EXPECT_TRUE(WaitUntilGone(box));
    EXPECT_TRUE(Regions(Grab(main), kImageOlive).empty()) << "no image window stays";
    Exit(main);
}

} // namespace
} // namespace e2e
