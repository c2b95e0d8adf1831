// The flood fill of a uniform 24-megapixel picture through the image window's fill tool and
// through the fill function alone, against GraphicsMagick's flood fill of the same picture in
// the same run. All start from the same 24-bit BMP file: the image window opens it, and gm
// reads it. gm's fill is a whole command (read, fill, write); the same command without the
// fill is timed too, and the difference of the two best times is gm's fill.
#include "frame/MdiFrame.h"
#include "view/Filters.h"
#include "view/FloodFill.h"
#include "view/MdiView.h"

#include "graphics/GdiRaster.h"

#include "Command.h"
#include "MainWindow.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr int kSeedX = kWidth / 2, kSeedY = kHeight / 2;

struct Setup {
    std::string in, out;
};
Setup setup;

std::vector<std::string> GmFill()
{
    return {"gm", "convert", setup.in, "-fill", "red", "-draw",
            "color " + std::to_string(kSeedX) + "," + std::to_string(kSeedY) + " floodfill", setup.out};
}
std::vector<std::string> GmCopy() { return {"gm", "convert", setup.in, setup.out}; }

void Gm(benchmark::State& state, std::vector<std::string> (*command)())
{
    for (auto _ : state) bench::Run(command());
}

// Every fill covers the whole picture: the pen is the colour the picture is not, so each
// fill repaints every pixel, whichever side ran last.
TColor NextPen(TBitmap* bitmap)
{
    const uint32_t pixel = static_cast<const uint32_t*>(bitmap->ScanLine[kSeedY])[kSeedX];
    const TColor now = static_cast<TColor>(gdi::FromQRgb(pixel));
    return now == 0x0000FF ? 0xFF0000 : 0x0000FF;
}

void ViewFill(benchmark::State& state)
{
    TViewForm* v = ActiveView;
    for (auto _ : state) {
        FrameForm->PenColor = NextPen(v->Image1->Picture->Bitmap);
        v->SetToolPen();
        v->DrawDab(false, TPoint(kSeedX, kSeedY));
    }
}

// The fill function the tool calls, on the same pixels, without the window.
void FunctionFill(benchmark::State& state)
{
    TBitmap* bitmap = ActiveView->Image1->Picture->Bitmap;
    const std::vector<uint32_t*> rows = filters::RowsOf(bitmap);
    const filters::TFillRows picture{rows.data(), bitmap->Width, bitmap->Height};
    for (auto _ : state) {
        const TColor pen = NextPen(bitmap), seed = pen == 0x0000FF ? 0xFF0000 : 0x0000FF;
        filters::FloodFill(picture, TPoint(kSeedX, kSeedY), pen, filters::TFillSeed(seed, 0));
    }
}

// Whether every pixel of the image is the colour (0x00BBGGRR).
bool AllOf(const QImage& image, TColor colour)
{
    const QRgb want = qRgb(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] | 0xFF000000u) != want) return false;
    }
    return true;
}

} // namespace

int Fill(int argc, char** argv)
{
    QTemporaryDir dir;
    bench::StartMainWindow(dir, argc, argv);
    setup.in = (dir.path() + "/in.bmp").toStdString();
    setup.out = (dir.path() + "/out.bmp").toStdString();
    {
        TBitmap uniform;
        uniform.Width = kWidth;
        uniform.Height = kHeight;
        uniform.Canvas->Brush->Color = 0xFEFEFE;
        uniform.Canvas->FillRect(Rect(0, 0, kWidth, kHeight));
        uniform.SaveToFile(setup.in.c_str());
    }
    ActiveView = new TViewForm(FrameForm);
    ActiveView->LoadImageFile(setup.in.c_str());
    QCoreApplication::processEvents();
    FrameForm->DrawMode = true;
    FrameForm->DrawTool = 57;
    FrameForm->CfgVaguePaint = 0;

    // Both sides fill the whole picture, or the comparison means nothing.
    TBitmap gmOut;
    FrameForm->PenColor = 0x0000FF;
    ActiveView->SetToolPen();
    ActiveView->DrawDab(false, TPoint(kSeedX, kSeedY));
    bench::Run(GmFill());
    gmOut.LoadFromFile(setup.out.c_str());
    if (!AllOf(ActiveView->Image1->Picture->Bitmap->Image(), 0x0000FF) || !AllOf(gmOut.Image(), 0x0000FF)) {
        std::fprintf(stderr, "the two fills do not both fill the whole picture red\n");
        return 1;
    }
    std::printf("picture %d x %d, uniform, filled from (%d, %d); input %s\n", kWidth, kHeight, kSeedX, kSeedY,
                setup.in.c_str());

    const std::pair<const char*, void (*)(benchmark::State&)> sides[] = {
        {"image window fill", ViewFill},
        {"fill function", FunctionFill},
        {"gm read, fill, write", [](benchmark::State& s) { Gm(s, GmFill); }},
        {"gm read, write", [](benchmark::State& s) { Gm(s, GmCopy); }},
    };
    for (auto [name, run] : sides)
        bench::KeepBest(benchmark::RegisterBenchmark(name, run)
                            ->Unit(benchmark::kMillisecond)
                            ->UseRealTime() // gm's time is its process's
                            ->MinTime(0.5)
                            ->Repetitions(8));
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    const double view = bench::Best(recorder, "image window fill");
    const double function = bench::Best(recorder, "fill function");
    const double gmFill = bench::Best(recorder, "gm read, fill, write"), gmCopy = bench::Best(recorder, "gm read, write");
    const double gm = gmFill - gmCopy;
    std::printf("\nbest times (ms): image window fill %.1f; fill function %.1f; gm read, fill, write %.1f; gm read, "
                "write %.1f\n",
                view, function, gmFill, gmCopy);
    std::printf("gm's fill (the difference): %.1f ms\n", gm);
    if (gm > 0)
        std::printf("image window fill: %.2f x gm's fill (goal at most 1.0)\n", view / gm);
    else
        std::printf("gm's fill lies within its copy's spread: no ratio\n");
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Fill); }
