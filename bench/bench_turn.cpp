// Turning a 24-megapixel picture by 90 degrees and mirroring it through the image window's
// commands themselves (the progress window and its message loop after every row included),
// against libvips called in this process on the picture's own pixels, and GraphicsMagick on the
// same picture, timed as whole commands less its copy of the picture. A fresh process measures
// how far one turn raises the peak resident memory.
#include "Vips.h"

#include "frame/MdiFrame.h"
#include "frame/Timer.h"
#include "view/MdiView.h"

#include "FreshProcess.h"
#include "MainWindow.h"
#include "Photo.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTransform>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Handler = void (TViewForm::*)(TObject*);

// One command, the command that undoes it (run untimed after each timed one, so that every run
// starts from the picture as it was opened), and the tools' operations that do the same.
struct Turn {
    const char* name;
    const char* flag; // for the measuring process
    Handler command, inverse;
    int (*vips)(VipsImage* in, VipsImage** out);
    QStringList gm;
    QImage (*expected)(const QImage&);
};

const std::vector<Turn> kTurns{
    {"turn by 90", "90", &TViewForm::N901Click, &TViewForm::N2701Click,
     [](VipsImage* in, VipsImage** out) { return vips_rot(in, out, VIPS_ANGLE_D90, nullptr); }, {"-rotate", "90"},
     [](const QImage& i) { return i.transformed(QTransform().rotate(90)); }},
    {"mirror", "mirror", &TViewForm::Revers1Click, &TViewForm::Revers1Click,
     [](VipsImage* in, VipsImage** out) { return vips_flip(in, out, VIPS_DIRECTION_HORIZONTAL, nullptr); }, {"-flop"},
     [](const QImage& i) { return i.mirrored(true, false); }},
};

const bench::ToolFiles* files = nullptr;

// libvips' turn of the picture's pixels, into pixels made as the command makes its turned picture.
QImage Vips(const Turn& t)
{
    VipsImage* picture = bench::VipsView(bench::Picture()->Image());
    VipsImage* result = nullptr;
    const int rc = t.vips(picture, &result);
    g_object_unref(picture);
    if (rc != 0) bench::VipsFailed(t.name);
    return bench::ComputeIntoPixels(result, t.name);
}

using bench::Settle;

// The command as the menu runs it, the window settled after it.
void Command(Handler handler)
{
    (ActiveView->*handler)(nullptr);
    Settle();
}

void Ours(benchmark::State& state, const Turn& t)
{
    for (auto _ : state) {
        (ActiveView->*t.command)(nullptr);
        state.PauseTiming();
        Settle();
        Command(t.inverse);
        state.ResumeTiming();
    }
}

// The progress window's protocol alone for the picture's rows, as a command walks it: the
// window shown, the bar and caption after every row and the message loop run once a row.
void Protocol(benchmark::State& state, int rows)
{
    for (auto _ : state) {
        {
            TProgress progress("Turning " + ActiveView->Caption, rows, true);
            for (int y = 0; y < rows && !progress.Aborted(); ++y) progress.UnitDone();
        }
        state.PauseTiming();
        Settle();
        state.ResumeTiming();
    }
}

void Tool(benchmark::State& state, const std::function<void()>& run)
{
    for (auto _ : state) run();
}

// The result of each side must be the turned picture, or the comparison means nothing.
bool SidesAgree(const Turn& t, const QImage& original)
{
    const QImage expected = t.expected(original).convertToFormat(QImage::Format_RGB32);
    Command(t.command);
    const bool ours = bench::Picture()->Image() == expected;
    Command(t.inverse);
    const bool back = bench::Picture()->Image() == original;
    const bool vips = Vips(t) == expected;
    files->Gm(t.gm);
    const bool gm = QImage(files->gmOut).convertToFormat(QImage::Format_RGB32) == expected;
    if (ours && back && vips && gm) return true;
    std::fprintf(stderr, "%s: %s\n", t.name,
                 !ours ? "ours is not the turned picture" : !back ? "the inverse does not give the picture back"
                 : !vips ? "libvips' result is not the turned picture" : "gm's result is not the turned picture");
    return false;
}

// Measuring process: opens the bitmap file in an image window, then prints how far one
// command raises the peak resident size above the resident size before it, in kB.
int MeasurePeak(char** argv, const std::string& flag, const QString& bitmapFile)
{
    QTemporaryDir platformDir;
    bench::StartMainWindow(platformDir, 1, argv); // the program's name only
    FrameForm->CfgCanUndo = false;
    bench::OpenInImageWindow(bitmapFile);
    const auto t = std::find_if(kTurns.begin(), kTurns.end(), [&](const Turn& x) { return flag == x.flag; });
    if (t == kTurns.end()) return 1;
    // Once there and back first, so that what the process sets up once (the progress window's
    // first showing, the workers' heaps) is not taken for the command's.
    Command(t->command);
    Command(t->inverse);
    if (!bench::ResetPeak()) return 1;
    const long before = bench::StatusKb("VmHWM");
    (ActiveView->*t->command)(nullptr);
    const long peak = bench::StatusKb("VmHWM");
    std::printf("%ld\n", peak - before);
    DoneApplication();
    return 0;
}

} // namespace

int Run(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--measure-peak") == 0) return MeasurePeak(argv, argv[2], argv[3]);
    bench::StartVips(argv[0]);
    QTemporaryDir platformDir;
    bench::StartMainWindow(platformDir, argc, argv);
    const bench::ToolFiles tools("bench_turn");
    files = &tools;
    QString what;
    const QImage picture = bench::MakePhoto(tools.path, what);
    tools.Write(picture);
    const QString bitmapFile = tools.path + "/in.bmp";
    bench::SaveAsBitmapFile(picture, bitmapFile);
    const QImage original = bench::OpenInImageWindow(bitmapFile)->Image().copy();
    // The undo step's file is the history's cost, measured by bench_undo.
    FrameForm->CfgCanUndo = false;
    for (const Turn& t : kTurns)
        if (!SidesAgree(t, original)) return 1;
    std::printf("picture %d x %d: %s\n", picture.width(), picture.height(), what.toUtf8().constData());

    // gm's differences are of whole commands some ten times longer than its turns.
    constexpr int kRepetitions = 20;
    for (const Turn& t : kTurns) {
        bench::AddBestOfRuns(std::string("ours ") + t.name, [&t](benchmark::State& s) { Ours(s, t); }, kRepetitions);
        bench::AddBestOfRuns(std::string("vips ") + t.name, [&t](benchmark::State& s) { Tool(s, [&] { Vips(t); }); },
                             kRepetitions);
        bench::AddBestOfRuns(std::string("gm ") + t.name, [&t](benchmark::State& s) { Tool(s, [&] { files->Gm(t.gm); }); },
                             kRepetitions);
    }
    bench::AddBestOfRuns("protocol", [&](benchmark::State& s) { Protocol(s, picture.height()); }, kRepetitions);
    bench::AddBestOfRuns("gm copy", [](benchmark::State& s) { Tool(s, [] { files->GmCopy(); }); }, kRepetitions);
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    auto best = [&](const std::string& name) { return bench::Best(recorder, name); };
    const double gmCopy = best("gm copy"), protocol = best("protocol");
    std::printf("\nbest times (ms); gm's as the difference to its copy (%.1f)\n", gmCopy);
    std::printf("%-12s %9s %9s %9s %9s %12s\n", "command", "ours", "protocol", "libvips", "gm", "ours/fastest");
    for (const Turn& t : kTurns) {
        const double ours = best(std::string("ours ") + t.name), vips = best(std::string("vips ") + t.name);
        const double gm = best(std::string("gm ") + t.name) - gmCopy;
        // A gm turn within its copy's spread has no figure of its own to be compared with.
        const double fastest = gm > 0 ? std::min(vips, gm) : vips;
        std::printf("%-12s %9.1f %9.1f %9.1f %9.1f %12.2f\n", t.name, ours, protocol, vips, gm, ours / fastest);
    }
    std::printf("(goal: ours/fastest at most 1.0; protocol: the progress window and its message loop alone for\n"
                " the %d rows; a gm figure at or below 0 lies within its copy's spread and is left out of the ratio)\n",
                picture.height());

    const double pictureMb = double(picture.width()) * picture.height() * 4 / 1e6;
    std::printf("\npeak memory: the rise of the peak resident size during one command, in a fresh process,\n"
                "against the picture's %.1f MB of 4-byte pixels (goal: at most 1.0)\n", pictureMb);
    for (const Turn& t : kTurns) {
        std::string out;
        long riseKb = -1;
        if (!bench::OutputOfFreshProcess({"--measure-peak", t.flag, bitmapFile.toStdString()}, out) ||
            std::sscanf(out.c_str(), "%ld", &riseKb) != 1) {
            std::printf("  %-12s the measuring process failed\n", t.name);
            continue;
        }
        std::printf("  %-12s %7.1f MB = %.2f x the picture\n", t.name, riseKb * 1024.0 / 1e6, riseKb * 1024.0 / 1e6 / pictureMb);
    }
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Run); }
