// The Effect menu's filters on one 24-megapixel picture through the image window's commands
// (dialog answered, progress window, write-back), against the same kernels without the
// dialog and the progress window, and against libvips and GraphicsMagick on the same picture.
// The tools are timed as whole commands, and the same command without the filter (a copy)
// too: the difference of the best times is the tool's filter.
#include "frame/MdiFrame.h"
#include "view/Filters.h"
#include "view/MdiView.h"

#include "MainWindow.h"
#include "Photo.h"

#include "graphics/Pixels.h"
#include "vcl/ModalSeam.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = bench::kPhotoWidth, kHeight = bench::kPhotoHeight;

using filters::TFilterRows;
using TUnit = std::function<void(const TFilterRows&, int)>;

// One filter: its command, its kernels as the command runs them with the settings below, and
// the nearest commands of the two tools (empty: none). "IN" and "OUT" stand for the files.
struct Filter {
    const char* name;
    void (TViewForm::*handler)(TObject*);
    std::function<int(int height)> units;
    TUnit unit;
    std::function<void(const TFilterRows&)> afterUnits;
    bool startFromSource; // the result starts as a copy of the picture
    std::vector<QStringList> vips; // run one after the other
    QStringList gm;                // between "gm convert IN" and "OUT"
};

// The parameters the dialogs offer, as the settings hold them before each command.
void StoreSettings()
{
    TFrameForm* f = FrameForm;
    f->CfgBright = 50;
    f->CfgContrastMax = 30;
    f->CfgContrastMin = 20;
    f->CfgSobel = f->CfgPaintSobel = 50;
    f->CfgEdge = 50;
    f->CfgMedian = 50;
    f->CfgPoster = 4;
    f->CfgMosaic = 30;
    f->CfgRedElement = 20;
    f->CfgGreenElement = -20;
    f->CfgBlueElement = 40;
    f->CfgMonoColor = 0xFF0000;
    f->CfgMonochrome = false;
    f->CfgFramingShape = true;
    f->CfgFramingWidth = 10;
    f->CfgFramingRatio = 200;
    // The undo step's file is the history's cost, measured by bench_undo.
    f->CfgCanUndo = false;
}

int Rows(int h) { return h; }

std::vector<Filter> Filters()
{
    const TFrameForm* f = FrameForm;
    auto contrast = std::make_shared<std::array<int32_t, 256>>();
    filters::ContrastTable(f->CfgContrastMax, f->CfgContrastMin, contrast->data());
    const int mosaic = f->CfgMosaic;
    auto bands = std::make_shared<filters::TFramingBands>(kWidth, kHeight, f->CfgFramingWidth, f->CfgFramingShape,
                                                          f->CfgFramingRatio);
    const auto sobelRows = [](int h) { return std::max(0, h - 2); };
    const auto sobelBorder = [](const TFilterRows& r) { filters::SobelBorder(r); };
    return {
        {"brightness +50", &TViewForm::Bright1Click, Rows,
         [](const TFilterRows& r, int y) { filters::BrightnessRow(r, y, 50); }, nullptr, false,
         {{"linear", "IN", "OUT", "1.5", "0", "--uchar"}}, {"-operator", "All", "Multiply", "1.5"}},
        {"contrast 30, 20", &TViewForm::Contrast1Click, Rows,
         [contrast](const TFilterRows& r, int y) { filters::ContrastRow(r, y, contrast->data()); }, nullptr, false,
         {{"linear", "IN", "OUT", "1.2439", "-24.878", "--uchar"}}, {"-level", "20,1.0,225"}},
        {"outline 50", &TViewForm::Sobel1Click, sobelRows,
         [](const TFilterRows& r, int u) { filters::SobelRow(r, u + 1, 50, false); }, sobelBorder, false,
         {{"sobel", "IN", "OUT"}}, {"-edge", "1"}},
        {"outline drawing 50", &TViewForm::PaintSobel1Click, sobelRows,
         [](const TFilterRows& r, int u) { filters::SobelRow(r, u + 1, 50, true); }, sobelBorder, false,
         {{"sobel", "IN", "OUT"}}, {"-edge", "1"}},
        {"edge enhancement 50", &TViewForm::Edge1Click, Rows,
         [](const TFilterRows& r, int y) { filters::EdgeEnhanceRow(r, y, 50); }, nullptr, false,
         {{"conv", "IN", "OUT", "DIR/edge.mat", "--precision", "integer"}},
         {"-convolve", "0,-1,0,-1,6,-1,0,-1,0"}},
        {"blur", &TViewForm::Flat1Click, Rows, [](const TFilterRows& r, int y) { filters::BlurRow(r, y); }, nullptr, false,
         {{"conv", "IN", "OUT", "DIR/box.mat", "--precision", "integer"}}, {"-convolve", "1,1,1,1,1,1,1,1,1"}},
        {"noise removal 50", &TViewForm::Median1Click, Rows,
         [](const TFilterRows& r, int y) { filters::MedianRow(r, y, 50); }, nullptr, false,
         {{"rank", "IN", "OUT", "3", "3", "4"}}, {"-median", "1"}},
        {"posterisation 4", &TViewForm::Posterisation1Click, Rows,
         [](const TFilterRows& r, int y) { filters::PosterizeRow(r, y, 4); }, nullptr, false,
         {{"boolean_const", "IN", "OUT", "and", "240"}}, {"-posterize", "16"}},
        {"mosaic 30", &TViewForm::Mosaic1Click, [mosaic](int h) { return (h + mosaic - 1) / mosaic; },
         [mosaic](const TFilterRows& r, int row) { filters::MosaicRow(r, row, mosaic); }, nullptr, false,
         {{"subsample", "IN", "DIR/small.v", "30", "30"}, {"zoom", "DIR/small.v", "OUT", "30", "30"}},
         {"-sample", "200x134!", "-sample", "6000x4000!"}},
        {"negative", &TViewForm::Negative1Click, Rows, [](const TFilterRows& r, int y) { filters::NegativeRow(r, y); },
         nullptr, false, {{"invert", "IN", "OUT"}}, {"-negate"}},
        {"RGB 20, -20, 40", &TViewForm::RGB1Click, Rows,
         [](const TFilterRows& r, int y) { filters::RGBRow(r, y, 20, -20, 40); }, nullptr, false,
         {{"linear", "IN", "OUT", "1 1 1", "20 -20 40", "--uchar"}},
         {"-operator", "Red", "Add", "7.84%", "-operator", "Green", "Subtract", "7.84%", "-operator", "Blue", "Add",
          "15.7%"}},
        {"single colour", &TViewForm::MonoColor1Click, Rows,
         [](const TFilterRows& r, int y) { filters::MonoColorRow(r, y, 0xFF0000); }, nullptr, false,
         {{"colourspace", "IN", "OUT", "b-w"}},
         {"-colorspace", "Gray"}},
        {"frame effect 10, 200", &TViewForm::Framing1Click, [bands](int) { return bands->Units(); },
         [bands](const TFilterRows& r, int u) { bands->Unit(r, u); }, nullptr, true, {}, {"-raise", "10x10"}},
    };
}

struct Setup {
    const bench::ToolFiles* files = nullptr;
    QImage original; // the picture's pixels before every run
    std::vector<Filter> filters;
    bool ok = true;
} setup;

using bench::Picture;

// Puts the original pixels back and lets the window's repaint run, outside the timing.
void Restore(benchmark::State& state)
{
    state.PauseTiming();
    bench::RestorePixels(setup.original);
    state.ResumeTiming();
}

// The command as the menu runs it, its dialog answered with OK.
void Command(const Filter& f) { (ActiveView->*f.handler)(nullptr); }

// Runs unit(0) .. unit(units - 1) on as many threads as the command uses, in chunks of
// consecutive units as the command takes them.
void OnThreads(int units, const std::function<void(int)>& unit)
{
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    const int chunk = std::max(1, units / (threads * 16));
    std::atomic<int> next{0};
    std::vector<std::jthread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            gfx::ClearUpperRegisters(); // as the command's workers do
            for (int c = next++ * chunk; c < units; c = next++ * chunk)
                for (int u = c; u < std::min(units, c + chunk); ++u) unit(u);
        });
}

// The same work without the dialog and the progress window: a temporary picture, the kernels
// on as many threads as the command uses, and the result copied back over the picture.
void Kernels(const Filter& f)
{
    TBitmap* source = Picture();
    const int w = source->Width, h = source->Height;
    QImage result = gfx::NewPixels(w, h);
    std::vector<uint32_t*> pixels(static_cast<size_t>(h)), out(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        pixels[size_t(y)] = static_cast<uint32_t*>(source->ScanLine[y]);
        out[size_t(y)] = reinterpret_cast<uint32_t*>(result.scanLine(y));
    }
    const std::vector<const uint32_t*> in(pixels.begin(), pixels.end());
    const auto copy = [w](uint32_t* const* to, const uint32_t* const* from) {
        return [=](int y) { std::memcpy(to[y], from[y], size_t(w) * sizeof(uint32_t)); };
    };
    if (f.startFromSource) OnThreads(h, copy(out.data(), in.data()));
    const TFilterRows rows{in.data(), out.data(), w, h};
    OnThreads(f.units(h), [&](int u) { f.unit(rows, u); });
    if (f.afterUnits) f.afterUnits(rows);
    OnThreads(h, copy(pixels.data(), out.data()));
    source->Changed();
}

QStringList Substituted(QStringList args)
{
    for (QString& a : args) {
        if (a == "IN") a = setup.files->vipsIn;
        else if (a == "OUT") a = setup.files->vipsOut;
        a.replace("DIR", setup.files->path);
    }
    return args;
}

bool Vips(const std::vector<QStringList>& commands)
{
    for (const QStringList& c : commands)
        if (!bench::RunTool("vips", Substituted(c))) return false;
    return true;
}
bool Gm(const QStringList& options) { return setup.files->Gm(options); }

void Side(benchmark::State& state, const std::function<bool()>& run, bool restore)
{
    for (auto _ : state) {
        if (restore) Restore(state);
        if (!run()) state.SkipWithError("the command failed");
    }
}

bool WriteFile(const QString& path, const char* text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == qint64(std::strlen(text));
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir platformDir;
    bench::StartMainWindow(platformDir, argc, argv);
    const bench::ToolFiles files("bench_filters");
    setup.files = &files;

    QString what;
    const QImage picture = bench::MakePhoto(files.path, what);
    if (!files.Write(picture)) return 1;
    if (!WriteFile(files.path + "/box.mat", "3 3 9 0\n1 1 1\n1 1 1\n1 1 1\n") ||
        !WriteFile(files.path + "/edge.mat", "3 3 2 0\n0 -1 0\n-1 6 -1\n0 -1 0\n")) {
        std::fprintf(stderr, "cannot write the kernels' files in %s\n", files.path.toUtf8().constData());
        return 1;
    }
    bench::SaveAsBitmapFile(picture, files.path + "/in.bmp");
    setup.original = bench::OpenInImageWindow(files.path + "/in.bmp")->Image().copy();
    QFile::remove(files.path + "/in.bmp");

    StoreSettings();
    // Every dialog closes with OK and shows the settings.
    vcl::SetModalResponder([](vcl::ModalCall& call) {
        if (call.kind == vcl::ModalCall::Form && call.form) {
            call.form->ModalResult = mrOk;
            return int(mrOk);
        }
        std::fprintf(stderr, "unexpected message: %s\n", call.text.c_str());
        setup.ok = false;
        return 0;
    });
    setup.filters = Filters();

    // The command must compute what its kernels compute, or the comparison means nothing.
    for (const Filter& f : setup.filters) {
        std::memcpy(Picture()->Image().bits(), setup.original.constBits(), size_t(setup.original.sizeInBytes()));
        Command(f);
        const QImage byCommand = Picture()->Image().copy();
        std::memcpy(Picture()->Image().bits(), setup.original.constBits(), size_t(setup.original.sizeInBytes()));
        Kernels(f);
        if (!setup.ok || byCommand != Picture()->Image() || byCommand == setup.original) {
            std::fprintf(stderr, "%s: the command's result is not its kernels' result\n", f.name);
            return 1;
        }
        QCoreApplication::processEvents();
    }
    std::printf("picture %d x %d: %s\n", kWidth, kHeight, what.toUtf8().constData());

    auto add = [](const std::string& name, std::function<void(benchmark::State&)> run) {
        bench::AddBestOfRuns(name, std::move(run), 8);
    };
    for (const Filter& f : setup.filters) {
        add(std::string("ours ") + f.name, [&f](benchmark::State& s) { Side(s, [&] { Command(f); return true; }, true); });
        add(std::string("kernels ") + f.name,
            [&f](benchmark::State& s) { Side(s, [&] { Kernels(f); return true; }, true); });
        if (!f.vips.empty()) add(std::string("vips ") + f.name, [&f](benchmark::State& s) { Side(s, [&] { return Vips(f.vips); }, false); });
        add(std::string("gm ") + f.name, [&f](benchmark::State& s) { Side(s, [&] { return Gm(f.gm); }, false); });
    }
    add("vips copy", [&files](benchmark::State& s) { Side(s, [&] { return files.VipsCopy(); }, false); });
    add("gm copy", [&files](benchmark::State& s) { Side(s, [&] { return files.GmCopy(); }, false); });
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    auto best = [&](const std::string& name) { return recorder.bestMs.count(name) ? recorder.bestMs[name] : -1.0; };
    const double vipsCopy = best("vips copy"), gmCopy = best("gm copy");
    auto cell = [](double ms) { return ms > 0 ? QString::asprintf("%9.1f", ms) : QString("%1").arg("-", 9); };
    std::printf("\nbest times (ms); the tools' as the difference to their copy (vips %.1f, gm %.1f)\n", vipsCopy, gmCopy);
    std::printf("%-22s %9s %9s %9s %9s %9s %9s\n", "filter", "ours", "kernels", "protocol", "libvips", "gm",
                "ours/vips");
    for (const Filter& f : setup.filters) {
        const double ours = best(std::string("ours ") + f.name), kernels = best(std::string("kernels ") + f.name);
        const double vipsAll = best(std::string("vips ") + f.name), gmAll = best(std::string("gm ") + f.name);
        const double vips = vipsAll > 0 && vipsCopy > 0 ? vipsAll - vipsCopy : -1;
        const double gm = gmAll > 0 && gmCopy > 0 ? gmAll - gmCopy : -1;
        const QString share = ours > 0 ? QString::asprintf("%8.1f%%", 100 * (ours - kernels) / ours) : "-";
        const QString ratio = vips > 0 ? QString::asprintf("%9.2f", ours / vips) : QString("%1").arg("-", 9);
        std::printf("%-22s %s %s %9s %s %s %s\n", f.name, cell(ours).toUtf8().constData(),
                    cell(kernels).toUtf8().constData(), share.toUtf8().constData(), cell(vips).toUtf8().constData(),
                    cell(gm).toUtf8().constData(), ratio.toUtf8().constData());
    }
    std::printf("(protocol: the share of ours that the dialog and the progress window take; a tool's\n"
                " difference at or below 0 is shown as -: its filter hides in its reading and writing)\n");
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}
