// The printer: the page it measures, jobs that reach the file only when something is drawn,
// pictures placed in printer pixels, and failed jobs that leave the printer usable.
#include "graphics/Bitmap.h"
#include "vcl/Printers.h"
#include "vcl/QtBridge.h"
#include "win/Gdi.h"

#include "PdfPages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <memory>

using namespace vcl;

namespace {

struct PageCase {
    double widthIn, heightIn, marginIn;
    int horz, vert;
};

// A PDF page of widthIn x heightIn inches at 600 dpi with even margins.
void PdfPage(const QString& file, double widthIn, double heightIn, double marginIn = 0)
{
    testsupport::PdfPage(file, QSizeF(widthIn, heightIn), QPageSize::Inch, 600, QPageLayout::Portrait, marginIn);
}

int Caps(int index) { return win::GetDeviceCaps(Printer()->Canvas->Handle, index); }

// 160 x 120: red, green / blue, yellow quadrants.
std::unique_ptr<TBitmap> Quadrants()
{
    auto b = std::make_unique<TBitmap>();
    b->Width = 160;
    b->Height = 120;
    const TColor colours[4] = {clRed, clLime, clBlue, clYellow};
    for (int q = 0; q < 4; ++q) {
        b->Canvas->Brush->Color = colours[q];
        const int x = q % 2 * 80, y = q / 2 * 60;
        b->Canvas->FillRect(Rect(x, y, x + 80, y + 60));
    }
    return b;
}

using testsupport::Rasterised;

class PrinterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(name); }
};

TEST_F(PrinterTest, MeasuresThePageLessItsMarginsInPrinterPixels)
{
    const PageCase cases[] = {
        {8, 11, 0, 4800, 6600},
        {11, 8, 0, 6600, 4800},
        {8, 11, 0.5, 4200, 6000},
    };
    for (const PageCase& c : cases) {
        PdfPage(Path("m.pdf"), c.widthIn, c.heightIn, c.marginIn);
        Printer()->BeginDoc();
        EXPECT_EQ(Caps(win::HORZRES), c.horz) << c.widthIn << " x " << c.heightIn;
        EXPECT_EQ(Caps(win::VERTRES), c.vert);
        EXPECT_EQ(Caps(win::LOGPIXELSX), 600);
        EXPECT_EQ(Caps(win::LOGPIXELSY), 600);
        Printer()->Abort();
    }
}

TEST_F(PrinterTest, MeasuringWithBeginDocAndAbortWritesNoFile)
{
    const QString kept = Path("kept.pdf"), absent = Path("absent.pdf");
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    for (const QString& path : {kept, absent}) {
        PdfPage(path, 8, 11);
        Printer()->BeginDoc();
        EXPECT_GT(Caps(win::HORZRES), 0);
        Printer()->Abort();
        EXPECT_FALSE(Printer()->Printing);
    }
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep"));
    EXPECT_FALSE(QFile::exists(absent));
}

// The canvas's stretch and the handle's DIB transfer are one path: both place the picture at
// its rectangle in printer pixels, from the drawable area's corner.
TEST_F(PrinterTest, APictureLandsAtItsRectangleInPrinterPixels)
{
    const std::unique_ptr<TBitmap> picture = Quadrants();
    enum Way { Stretch, Dib };
    for (Way way : {Stretch, Dib}) {
        const QString pdf = Path(way == Stretch ? "stretch.pdf" : "dib.pdf");
        PdfPage(pdf, 8, 11, 0.25); // the margin moves the drawable corner to (150, 150)
        Printer()->BeginDoc();
        const int x = 300, y = 600, w = 1200, h = 900;
        if (way == Stretch) {
            Printer()->Canvas->StretchDraw(Rect(x, y, x + w, y + h), picture.get());
        } else {
            int headerSize = 0, imageSize = 0;
            GetDIBSizes(picture->Handle, headerSize, imageSize);
            std::vector<uint8_t> dib(size_t(headerSize) + size_t(imageSize));
            ASSERT_TRUE(GetDIB(picture->Handle, nullptr, dib.data(), dib.data() + headerSize));
            EXPECT_EQ(win::StretchDIBits(Printer()->Canvas->Handle, x, y, w, h, 0, 0, 160, 120, dib.data() + headerSize,
                                         reinterpret_cast<const win::BITMAPINFO*>(dib.data()), win::DIB_RGB_COLORS,
                                         win::SRCCOPY),
                      120);
        }
        Printer()->EndDoc();
        const QImage page = Rasterised(pdf);
        if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
        ASSERT_EQ(page.size(), QSize(4800, 6600));
        const int left = 150 + x, top = 150 + y;
        struct Probe {
            int px, py;
            QRgb colour;
        } probes[] = {
            {left + 1, top + 1, qRgb(255, 0, 0)},           {left + w - 2, top + 1, qRgb(0, 255, 0)},
            {left + 1, top + h - 2, qRgb(0, 0, 255)},       {left + w - 2, top + h - 2, qRgb(255, 255, 0)},
            {left + w / 2 - 2, top + h / 2 - 2, qRgb(255, 0, 0)}, {left + w / 2 + 1, top + h / 2 + 1, qRgb(255, 255, 0)},
            {left - 2, top + 10, qRgb(255, 255, 255)},      {left + w + 1, top + 10, qRgb(255, 255, 255)},
            {left + 10, top - 2, qRgb(255, 255, 255)},      {left + 10, top + h + 1, qRgb(255, 255, 255)},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(page.pixel(p.px, p.py) & 0xFFFFFF, p.colour & 0xFFFFFF)
                << (way == Stretch ? "stretch" : "dib") << " at " << p.px << ", " << p.py;
    }
}

TEST_F(PrinterTest, AJobThatCannotStartRaisesNamingTheFileAndTheNextJobPrints)
{
    const std::unique_ptr<TBitmap> picture = Quadrants();
    const QString unwritable = Path("missing-folder/out.pdf");
    PdfPage(unwritable, 8, 11);
    Printer()->BeginDoc();
    try {
        Printer()->Canvas->StretchDraw(Rect(0, 0, 160, 120), picture.get());
        FAIL() << "the job started";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message.Pos(FromQ(unwritable)), 0) << e.Message.c_str();
    }
    EXPECT_FALSE(Printer()->Printing);

    const QString good = Path("good.pdf");
    Printer()->Device().setOutputFileName(good);
    Printer()->BeginDoc();
    Printer()->Canvas->StretchDraw(Rect(0, 0, 160, 120), picture.get());
    Printer()->EndDoc();
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
}

// A file the job cannot write whole (a full disk, /dev/full) is no printed page: the job's end
// raises naming it, and no file cut short is left behind.
TEST_F(PrinterTest, AFileThatCannotBeWrittenWholeRaisesAndIsNotLeft)
{
    const std::unique_ptr<TBitmap> picture = Quadrants();
    auto print = [&](const QString& file) {
        PdfPage(file, 8, 11);
        Printer()->BeginDoc();
        Printer()->Canvas->StretchDraw(Rect(0, 0, 160, 120), picture.get());
        Printer()->EndDoc();
    };
    const QString whole = Path("whole.pdf");
    print(whole);
    const qint64 size = QFile(whole).size();
    ASSERT_GT(size, 100);

    // A limit on the size of the files this process writes cuts the file as a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const struct {
        const char* name;
        QString file;
        rlim_t limit; // 0: none
    } cases[] = {
        {"cut in the middle", Path("half.pdf"), rlim_t(size / 2)},
        {"its last byte missing", Path("short.pdf"), rlim_t(size - 1)},
        {"a device that takes nothing", "/dev/full", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rlimit limited = before;
        if (c.limit) limited.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        try {
            print(c.file);
            ADD_FAILURE() << "reported as printed";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message.Pos(FromQ(c.file)), 0) << e.Message.c_str();
        }
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
        EXPECT_FALSE(Printer()->Printing);
        if (c.limit) {
            EXPECT_FALSE(QFile::exists(c.file)) << "a broken file is left";
        }
    }
    EXPECT_TRUE(QFile::exists("/dev/full")) << "a device is never removed";
    print(Path("after.pdf"));
    EXPECT_EQ(QFile(Path("after.pdf")).size(), size) << "the next job prints";
}

// A picture far larger than the page at its scale is sent only where it meets the page.
TEST_F(PrinterTest, AHugePictureMostlyOffThePageSendsOnlyWhatItCovers)
{
    // Noise, so that the file's size shows how many pixels went in.
    TBitmap wide;
    wide.Width = 20000;
    wide.Height = 50;
    QImage& pixels = wide.Image();
    uint32_t seed = 1;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 20000; ++x) {
            seed = seed * 1664525u + 1013904223u;
            pixels.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    const QString pdf = Path("wide.pdf");
    PdfPage(pdf, 8, 11);
    Printer()->BeginDoc();
    Printer()->Canvas->StretchDraw(Rect(0, 0, 300000, 750), &wide);
    Printer()->EndDoc();
    EXPECT_LT(QFile(pdf).size(), 200000); // the 320 columns on the page, not 20000
    const QImage page = Rasterised(pdf);
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
    // Source column 319 at 15 printer pixels a column ends the page.
    EXPECT_EQ(page.pixel(4790, 700) & 0xFFFFFF, wide.Image().pixel(319, 46) & 0xFFFFFF);
    EXPECT_EQ(page.pixel(10, 760) & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace

namespace {

// A picture with more pixels than the page area it lands on is sent at the page's pixels, in
// strips: its quadrants at their places, and no seam between the strips.
TEST_F(PrinterTest, AReducedPictureKeepsItsPlacesAndHasNoSeams)
{
    TBitmap tall;
    tall.Width = 1000;
    tall.Height = 3000;
    const TColor colours[4] = {clRed, clLime, clBlue, clYellow};
    for (int q = 0; q < 4; ++q) {
        tall.Canvas->Brush->Color = colours[q];
        const int x = q % 2 * 500, y = q / 2 * 1500;
        tall.Canvas->FillRect(Rect(x, y, x + 500, y + 1500));
    }
    const QString pdf = Path("reduced.pdf");
    PdfPage(pdf, 8, 11);
    Printer()->BeginDoc();
    Printer()->Canvas->StretchDraw(Rect(100, 200, 300, 800), &tall); // 200 x 600 printer pixels
    Printer()->EndDoc();
    const QImage page = Rasterised(pdf);
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
    const struct {
        int x, y;
        QRgb colour;
    } probes[] = {
        {101, 201, 0xFF0000}, {298, 201, 0x00FF00}, {101, 798, 0x0000FF}, {298, 798, 0xFFFF00},
        {198, 498, 0xFF0000}, {201, 501, 0xFFFF00}, {99, 300, 0xFFFFFF},  {301, 300, 0xFFFFFF},
    };
    for (const auto& p : probes) EXPECT_EQ(page.pixel(p.x, p.y) & 0xFFFFFF, p.colour) << p.x << ", " << p.y;
    // Strips of 256 rows meet at rows 456 and 712; the quadrants' edge at 500 may blend.
    for (int y = 200; y < 800; ++y) {
        if (y < 499 || y > 501) {
            ASSERT_EQ(page.pixel(150, y) & 0xFFFFFF, y < 500 ? 0xFF0000u : 0x0000FFu) << "row " << y;
        }
    }
}

} // namespace
