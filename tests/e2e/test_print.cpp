// Printing as a user prints: the print dialog's PDF target, and the preview placing the
// picture by a click; judged on the PDF file, rasterised by poppler.
#include "E2E.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>

#include <optional>

namespace e2e {
namespace {

// 160 x 120: red, green / blue, yellow quadrants.
QImage Quadrants()
{
    QImage out(160, 120, QImage::Format_RGB32);
    const QRgb colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) out.setPixel(x, y, colours[(y / 60) * 2 + x / 80]);
    return out;
}

// Where a PDF target's drawable area starts on the page by default, in pixels at 600 dpi.
QPoint PrintableCorner()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    return printer.pageLayout().paintRectPixels(600).topLeft();
}

class Print : public E2ETest {
protected:
    // What pdfinfo says of the PDF; none when it did not run to its end.
    static std::optional<QByteArray> PdfInfo(const std::string& pdf)
    {
        QProcess info;
        info.start("pdfinfo", {QString::fromStdString(pdf)});
        if (!info.waitForFinished()) return std::nullopt;
        return info.readAllStandardOutput();
    }

    // The quadrants printed with their top-left at `corner`, w x h printer pixels less the
    // exclusive right and bottom edge, each colour within one raster pixel of its place.
    void ExpectQuadrants(const QImage& page, QPoint corner, int w, int h)
    {
        const int r = corner.x() + w - 2, b = corner.y() + h - 2;
        const struct {
            int x, y;
            QRgb colour;
        } probes[] = {
            {corner.x() + 1, corner.y() + 1, 0xFF0000}, {r - 1, corner.y() + 1, 0x00FF00},
            {corner.x() + 1, b - 1, 0x0000FF},          {r - 1, b - 1, 0xFFFF00},
            {corner.x() - 2, corner.y() + 10, 0xFFFFFF}, {r + 3, corner.y() + 10, 0xFFFFFF},
            {corner.x() + 10, corner.y() - 2, 0xFFFFFF}, {corner.x() + 10, b + 3, 0xFFFFFF},
        };
        for (const auto& p : probes)
            EXPECT_EQ(page.pixel(p.x, p.y) & 0xFFFFFF, p.colour) << "at " << p.x << ", " << p.y;
    }
};

// Ratio 50 (the default): 160 displayed pixels are one inch, 600 printer pixels, from the
// drawable area's corner.
TEST_F(Print, ThePrintDialogWritesThePictureToAPdfFile)
{
    WindowId main = Start({Written("quadrants.bmp", Quadrants())});
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(ShownSize(main, 0xFFFF0000, {80, 60}));
    Menu(main, {"alt+f", "p", "p"});
    const std::string pdf = (Folder() / "printed.pdf").string();
    PrintTo(pdf);
    const std::optional<QByteArray> info = PdfInfo(pdf);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->contains("Pages:           1"));
    const QImage page = KeptPage(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) is missing";
    ExpectQuadrants(page, PrintableCorner(), 600, 450);
    Exit(main);
}

// A click on the preview's page at (15, 25) puts the picture's corner 10 and 20 preview units
// (1/20 inch) into the page; Print in the preview prints it there.
TEST_F(Print, AClickInThePreviewPlacesThePictureOnThePage)
{
    WindowId main = Start({Written("quadrants.bmp", Quadrants())});
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(ShownSize(main, 0xFFFF0000, {80, 60}));
    Menu(main, {"alt+f", "p", "v"});
    const WindowId preview = WaitForWindow("Print Preview");
    ASSERT_NE(preview, 0u);
    ASSERT_TRUE(WaitUntil([&] { return !Regions(Grab(preview), 0xFFFF0000, 50).empty(); })) << "no picture shown";
    Click(preview, {15, 25 + 2}); // the page's image stands 2 pixels down
    ASSERT_TRUE(WaitUntil([&] {
        const auto red = Regions(Grab(preview), 0xFFFF0000, 20);
        return red.size() == 1 && red[0].topLeft() == QPoint(15, 27);
    })) << "the picture does not stand at the click";
    // Print: its buttons are centred below the page (the first one at u as the layout computes it).
    const QRect g = Geometry(preview);
    const int u = g.width() > 144 ? (g.width() < 160 ? (g.width() - 129) / 2 : (g.width() - 134) / 2) : 8;
    Click(preview, {u + 28, g.height() - 74 + 52});
    const std::string pdf = (Folder() / "placed.pdf").string();
    PrintTo(pdf);
    const QImage page = KeptPage(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) is missing";
    ExpectQuadrants(page, PrintableCorner() + QPoint(300, 600), 600, 450);
    Exit(main);
}

// The page set-up makes the page landscape: the picture prints from the turned page's corner,
// not turned itself.
TEST_F(Print, ALandscapePageFromTheSetUpPrintsThePictureUnturned)
{
    WindowId main = Start({Written("quadrants.bmp", Quadrants())});
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(ShownSize(main, 0xFFFF0000, {80, 60}));
    ASSERT_TRUE(Answer(main, {"alt+f", "p", "s"}, "Print Ratio", "Return"));
    const WindowId setup = WaitForWindow(kPageSetupDialog);
    ASSERT_NE(setup, 0u);
    ASSERT_TRUE(WaitUntil([&] { return !Regions(Grab(setup), 0xFFFFFFFF, 500).empty(); })) << "not painted";
    Click(setup, {29, 201}); // "Landscape"
    Keys(setup, "Return");
    EXPECT_TRUE(WaitUntilGone(setup));
    Menu(main, {"alt+f", "p", "p"});
    const std::string pdf = (Folder() / "landscape.pdf").string();
    PrintTo(pdf);
    const std::optional<QByteArray> info = PdfInfo(pdf);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->contains("842 x 595 pts")) << "not a landscape A4 page";
    const QImage page = KeptPage(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) is missing";
    ExpectQuadrants(page, PrintableCorner(), 600, 450);
    Exit(main);
}

// The selection's frame and the text not yet committed are not printed; after the print the
// text tool stands again with its text.
TEST_F(Print, ThePrintHoldsNeitherTheFrameNorTheTextNotYetCommitted)
{
    const QRgb paper = 0xFFE0FFC0;
    const QImage picture = Solid({96, 72}, paper);
    WindowId main = StartOn("paper.bmp", picture);
    ASSERT_NE(main, 0u);
    const QPoint at = ImageClient(main);
    Menu(main, {"alt+e", "t"}); // the text tool, with the selection
    const WindowId bar = WaitForWindow("Zembra");
    ASSERT_NE(bar, 0u) << "the text bar";
    auto textAndFrame = [&] {
        const QImage shown = Grab(main, QRect(at, picture.size()));
        return !Regions(shown, 0xFF0000FF, 20).empty() && !Regions(shown, 0xFF000000, 1).empty();
    };
    for (int i = 0; i < 3 && !textAndFrame(); ++i) {
        Type(bar, "W");
        WaitUntil(textAndFrame, 2s);
    }
    ASSERT_TRUE(textAndFrame()) << "the frame and the text on the picture";

    Menu(main, {"alt+f", "p", "p"});
    const std::string pdf = (Folder() / "paper.pdf").string();
    PrintTo(pdf);
    EXPECT_TRUE(WaitUntil(textAndFrame, 5s)) << "the text tool is back with its text";
    const QImage page = KeptPage(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) is missing";
    // 96 x 72 displayed pixels at ratio 50: 360 x 270 printer pixels.
    const QImage printed = page.copy(QRect(PrintableCorner() + QPoint(2, 2), QSize(356, 266)));
    EXPECT_EQ(Differences(printed, Solid(printed.size(), paper)), "") << "the paper's colour only";
    Exit(main);
}

// A PDF that does not fit on its disk (a file system of 16 kB, which the program alone sees):
// the error box says so and no PDF cut short is left there.
TEST_F(Print, APdfThatDoesNotFitOnItsDiskShowsTheErrorBoxAndIsNotLeft)
{
    if (QProcess::execute("unshare", {"-r", "-m", "true"}) != 0) GTEST_SKIP() << "no user namespace for a small disk";
    QImage noise(96, 80, QImage::Format_RGB32);
    uint32_t seed = 7;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, 0xFF000000u | seed >> 8);
        }
    const std::string picture = Written("noise.bmp", noise);
    const std::filesystem::path small = Folder() / "small";
    std::filesystem::create_directories(small);
    MovePointerAway();
    Program program({"-r", "-m", "sh", "-c", "mount -t tmpfs -o size=16k tmpfs \"$1\" && shift && exec \"$@\"", "sh",
                     small.string(), ProgramPath(), picture},
                    PlatformDir(), Folder() / "program.log", "unshare");
    const WindowId main = WaitForWindow(kMainTitle);
    ASSERT_NE(main, 0u);
    ASSERT_EQ(WaitForPicture(main, noise), "");
    // The program's own view of the folder, on its small disk.
    const std::filesystem::path seen =
        std::filesystem::path("/proc/" + std::to_string(program.Pid()) + "/root") / small.relative_path();
    ASSERT_TRUE(std::filesystem::exists(seen)) << "the program's folders cannot be seen";

    Menu(main, {"alt+f", "p", "p"});
    PrintTo((small / "noise.pdf").string(), false);
    const WindowId box = WaitForWindow("Zembra");
    EXPECT_NE(box, 0u) << "no error box";
    EXPECT_TRUE(std::filesystem::is_empty(seen)) << "a PDF cut short is left";
    if (box) Keys(box, "Return");
    EXPECT_TRUE(WaitUntilGone(box));
    Menu(main, {"alt+f", "x"});
    EXPECT_EQ(program.WaitExit(), 0);
}

} // namespace
} // namespace e2e
