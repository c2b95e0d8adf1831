// The colour-count reduction to 256 fitted colours with dithering on one 24-megapixel picture,
// through the image window's command (dialog answered, packed DIB, the kit's quantiser, the
// picture drawn back), against GraphicsMagick's and ImageMagick's on the same picture. The
// tools are timed as whole commands, and their plain copy too: the difference of the best
// times is the tool's reduction. Also printed: each side's quantisation error against the
// picture and the peak memory the command adds.
#include "frame/MdiFrame.h"
#include "view/MdiView.h"

#include "FreshProcess.h"
#include "MainWindow.h"
#include "Photo.h"
#include "KitEntry.h"

#include "frame/ImagingKit.h"
#include "vcl/ModalSeam.h"
#include "win/Library.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

const bench::ToolFiles* files = nullptr;
QString imOut; // ImageMagick's result, beside gm's

// The settings the dialog shows and keeps on OK: 8 bits, a fitted palette, dithering.
void StoreSettings()
{
    FrameForm->CfgReduceColor = 8;
    FrameForm->CfgReducePallet = false;
    FrameForm->CfgReduceDither = true;
    // The undo step's file is the history's cost, measured by bench_undo.
    FrameForm->CfgCanUndo = false;
}

// The kit's entry points the command calls, from the program folder (the benchmark's own
// folder has no kit); false when they are not there.
bool BindKit()
{
    using bench::KitEntry;
    if (!pImgKitConvertColor) pImgKitConvertColor = KitEntry<ImgKitConvertColorProc>("libimgetc3.so", "ImgKitConvertColor");
    if (!pImgKitDisplayHdc) pImgKitDisplayHdc = KitEntry<ImgKitDisplayHdcProc>("libimgdsp3.so", "ImgKitDisplayHdc");
    if (!pImgKitMemFree) pImgKitMemFree = KitEntry<ImgKitMemFreeProc>("libimgcom3.so", "ImgKitMemFree");
    if (pImgKitConvertColor && pImgKitDisplayHdc && pImgKitMemFree) return true;
    std::fprintf(stderr, "imaging kit not found in %s\n", ZEMBRA_BIN_DIR);
    return false;
}

void AnswerDialogsOk()
{
    vcl::SetModalResponder([](vcl::ModalCall& call) {
        if (call.kind == vcl::ModalCall::Form && call.form) {
            call.form->ModalResult = mrOk;
            return int(mrOk);
        }
        std::fprintf(stderr, "unexpected message: %s\n", call.text.c_str());
        return 0;
    });
}

const QStringList kGmReduce{"-colors", "256", "-dither"};
const QStringList kImReduce{"-dither", "FloydSteinberg", "-colors", "256"};
void Im(const QStringList& options) { bench::RunTool("convert", QStringList{files->gmIn} + options + QStringList{imOut}); }

// Mean squared error per channel of b against a.
double MeanSquaredError(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return -1;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        int64_t row = 0;
        for (int x = 0; x < a.width(); ++x) {
            const int dr = qRed(p[x]) - qRed(q[x]), dg = qGreen(p[x]) - qGreen(q[x]), db = qBlue(p[x]) - qBlue(q[x]);
            row += dr * dr + dg * dg + db * db;
        }
        sum += double(row);
    }
    return sum / (3.0 * a.width() * a.height());
}

size_t ColourCount(const QImage& image)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() <= 257; ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) seen.insert(p[x] | 0xFF000000);
    }
    return seen.size();
}

// The peak resident size of a tool's command in MB, measured from a small process of its own.
double ToolPeakMb(const QStringList& command)
{
    return bench::MeasuredRun(bench::Command(command.first(), command.mid(1))).peakKb * 1024.0 / 1e6;
}

// Measuring process: opens the bitmap file in an image window, then prints how far one
// reduction raises the peak resident size above the size before it, in kB.
int MeasurePeak(char** argv, const QString& bitmapFile)
{
    QTemporaryDir platformDir;
    bench::StartMainWindow(platformDir, 1, argv); // the program's name only
    StoreSettings();
    AnswerDialogsOk();
    if (!BindKit()) return 1;
    bench::OpenInImageWindow(bitmapFile);
    if (!bench::ResetPeak()) return 1;
    const long before = bench::StatusKb("VmHWM");
    ActiveView->Reduce1Click(nullptr);
    const long peak = bench::StatusKb("VmHWM");
    std::printf("%ld\n", peak - before);
    DoneApplication();
    return 0;
}

void Tool(benchmark::State& state, const std::function<void()>& run)
{
    for (auto _ : state) run();
}

} // namespace

int Reduce(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--measure-peak") == 0) return MeasurePeak(argv, argv[2]);
    QTemporaryDir platformDir;
    bench::StartMainWindow(platformDir, argc, argv);
    if (!BindKit()) return 1;
    const bench::ToolFiles tools("bench_reduce");
    files = &tools;
    imOut = tools.path + "/im-out.ppm";
    QString what;
    const QImage picture = bench::MakePhoto(tools.path, what);
    tools.Write(picture);
    Im({});
    const QString bitmapFile = tools.path + "/in.bmp";
    bench::SaveAsBitmapFile(picture, bitmapFile);
    const QImage original = bench::OpenInImageWindow(bitmapFile)->Image().copy();
    StoreSettings();
    AnswerDialogsOk();

    // Each side's result once, before timing: its colours and its error.
    ActiveView->Reduce1Click(nullptr);
    const QImage ours = bench::Picture()->Image().copy();
    tools.Gm(kGmReduce);
    Im(kImReduce);
    const QImage gm = QImage(tools.gmOut).convertToFormat(QImage::Format_RGB32);
    const QImage im = QImage(imOut).convertToFormat(QImage::Format_RGB32);
    if (ours == original) {
        std::fprintf(stderr, "the command changed nothing (is the kit built?)\n");
        return 1;
    }
    std::printf("picture %d x %d: %s\n", picture.width(), picture.height(), what.toUtf8().constData());

    constexpr int kRepetitions = 5;
    bench::AddBestOfRuns("ours 256 dithered", [&original](benchmark::State& s) {
        for (auto _ : s) {
            s.PauseTiming();
            bench::RestorePixels(original);
            s.ResumeTiming();
            ActiveView->Reduce1Click(nullptr);
        }
    }, kRepetitions);
    bench::AddBestOfRuns("gm 256 dithered", [](benchmark::State& s) { Tool(s, [] { files->Gm(kGmReduce); }); },
                         kRepetitions);
    bench::AddBestOfRuns("gm copy", [](benchmark::State& s) { Tool(s, [] { files->GmCopy(); }); }, kRepetitions);
    bench::AddBestOfRuns("im 256 dithered", [](benchmark::State& s) { Tool(s, [] { Im(kImReduce); }); }, kRepetitions);
    bench::AddBestOfRuns("im copy", [](benchmark::State& s) { Tool(s, [] { Im({}); }); }, kRepetitions);
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    auto best = [&](const std::string& name) { return bench::Best(recorder, name); };
    const double oursMs = best("ours 256 dithered");
    const double gmCopy = best("gm copy"), imCopy = best("im copy");
    const double gmMs = best("gm 256 dithered") - gmCopy, imMs = best("im 256 dithered") - imCopy;
    std::vector<double> peers;
    for (double p : {gmMs, imMs})
        if (p > 0) peers.push_back(p);
    const double fastest = peers.empty() ? -1 : *std::min_element(peers.begin(), peers.end());
    std::printf("\nbest times (ms); the tools' as the difference to their copy (gm %.1f, ImageMagick %.1f)\n", gmCopy,
                imCopy);
    std::printf("  ours %.1f, gm %.1f, ImageMagick %.1f; ours / fastest peer %.2f (goal: at most 1.0)\n", oursMs, gmMs,
                imMs, fastest > 0 ? oursMs / fastest : -1.0);

    const double oursError = MeanSquaredError(original, ours), gmError = MeanSquaredError(original, gm),
                 imError = MeanSquaredError(original, im);
    std::printf("\nmean squared error per channel against the picture, and colours used\n");
    std::printf("  ours %.2f (%zu), gm %.2f (%zu), ImageMagick %.2f (%zu)\n", oursError, ColourCount(ours), gmError,
                ColourCount(gm), imError, ColourCount(im));
    std::printf("  ours / gm %.3f, ours / ImageMagick %.3f (goal: at most 1.10)\n", oursError / gmError,
                oursError / imError);

    const double pictureMb = double(picture.width()) * picture.height() * 4 / 1e6;
    std::string out;
    long riseKb = -1;
    std::printf("\npeak memory: the rise of the peak resident size during one command, in a fresh process,\n"
                "against the picture's %.1f MB of 4-byte pixels (goal: at most 2.0)\n", pictureMb);
    if (bench::OutputOfFreshProcess({"--measure-peak", bitmapFile.toStdString()}, out) &&
        std::sscanf(out.c_str(), "%ld", &riseKb) == 1)
        std::printf("  ours %.1f MB = %.2f x the picture\n", riseKb * 1024.0 / 1e6, riseKb * 1024.0 / 1e6 / pictureMb);
    else
        std::printf("  ours: the measuring process failed\n");
    std::printf("  the tools' whole processes, for comparison: gm %.1f MB, ImageMagick %.1f MB\n",
                ToolPeakMb(QStringList{"gm", "convert", tools.gmIn} + kGmReduce + QStringList{tools.gmOut}),
                ToolPeakMb(QStringList{"convert", tools.gmIn} + kImReduce + QStringList{imOut}));
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Reduce); }
