// The Effect menu's filters on one 24-megapixel picture through the image window's commands
// (dialog answered, progress window, write-back), against the same kernels without the
// dialog and the progress window and the dialog alone, against libvips called in this process on the picture's own
// pixels, and against GraphicsMagick. gm is timed as whole commands, and the same command
// without the filter (a copy) too: the difference of the best times is gm's filter.
#include "Vips.h"

#include "frame/MdiFrame.h"
#include "view/Bright.h"
#include "view/Contrast.h"
#include "view/Filters.h"
#include "view/Framing.h"
#include "view/MdiView.h"
#include "view/MonoColor.h"
#include "view/RGB.h"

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
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = bench::kPhotoWidth, kHeight = bench::kPhotoHeight;

using filters::TFilterRows;
using TUnit = std::function<void(const TFilterRows&, int)>;

// A libvips pipeline from the picture: each step makes the next image from the one before it,
// the picture's own pixels first; the last image is the result, null once a step has failed.
class Pipeline {
public:
    explicit Pipeline(VipsImage* picture) : last_(picture) { g_object_ref(picture); }
    Pipeline(Pipeline&& other) noexcept : last_(std::exchange(other.last_, nullptr)) {}
    Pipeline& operator=(Pipeline&&) = delete;
    ~Pipeline()
    {
        if (last_) g_object_unref(last_);
    }
    template <class Step>
    Pipeline&& Then(Step step) &&
    {
        if (!last_) return std::move(*this);
        VipsImage* next = nullptr;
        const bool ok = step(last_, &next) == 0;
        g_object_unref(last_);
        last_ = ok ? next : nullptr;
        return std::move(*this);
    }
    VipsImage* Result() && { return std::exchange(last_, nullptr); }

private:
    VipsImage* last_;
};

using VipsFilter = std::function<VipsImage*(VipsImage* picture)>;

// A small matrix for libvips' convolution and recombination, its rows one after the other.
VipsImage* Matrix(int width, int height, std::vector<double> values, double scale = 1)
{
    VipsImage* m = vips_image_new_matrix_from_array(width, height, values.data(), int(values.size()));
    if (m) vips_image_set_double(m, "scale", scale);
    return m;
}

// Convolves with a 3 x 3 kernel, divided by scale.
int Convolve(VipsImage* in, VipsImage** out, std::vector<double> kernel, double scale, VipsPrecision precision)
{
    VipsImage* mask = Matrix(3, 3, std::move(kernel), scale);
    if (!mask) return -1;
    const int rc = vips_conv(in, out, mask, "precision", precision, nullptr);
    g_object_unref(mask);
    return rc;
}

// A step that convolves with an integer kernel, divided by scale.
auto Convolution(std::vector<double> kernel, double scale)
{
    return [kernel, scale](VipsImage* in, VipsImage** out) {
        return Convolve(in, out, kernel, scale, VIPS_PRECISION_INTEGER);
    };
}

// libvips' outline at the filter's full strength: each channel's gradient magnitude, the square
// root of the sum of the squares of the two Sobel gradients (the modulus of the complex number
// they make), clipped to 255; bitwise OR over the three channels, inverted, grey in every band.
// (libvips' own Sobel operator adds the gradients' absolute values: another result.)
Pipeline Outline(VipsImage* picture)
{
    return Pipeline(picture)
        .Then([](VipsImage* in, VipsImage** out) {
            VipsImage *gx = nullptr, *gy = nullptr;
            const int rc = Convolve(in, &gx, {1, 0, -1, 2, 0, -2, 1, 0, -1}, 1, VIPS_PRECISION_FLOAT) ||
                           Convolve(in, &gy, {1, 2, 1, 0, 0, 0, -1, -2, -1}, 1, VIPS_PRECISION_FLOAT) ||
                           vips_complexform(gx, gy, out, nullptr);
            for (VipsImage* g : {gx, gy})
                if (g) g_object_unref(g);
            return rc;
        })
        .Then([](VipsImage* in, VipsImage** out) { return vips_abs(in, out, nullptr); })
        .Then([](VipsImage* in, VipsImage** out) { return vips_cast_uchar(in, out, nullptr); })
        .Then([](VipsImage* in, VipsImage** out) { return vips_extract_band(in, out, 0, "n", 3, nullptr); })
        .Then([](VipsImage* in, VipsImage** out) { return vips_bandor(in, out, nullptr); })
        .Then([](VipsImage* in, VipsImage** out) { return vips_invert(in, out, nullptr); })
        .Then([](VipsImage* in, VipsImage** out) {
            VipsImage* grey[] = {in, in, in, in};
            return vips_bandjoin(grey, out, 4, nullptr);
        });
}

// One filter: its command, its kernels as the command runs them with the settings below, and
// the nearest operations of the two tools (null, empty: none; gm has no gradient magnitude,
// its -edge is another filter).
struct Filter {
    const char* name;
    void (TViewForm::*handler)(TObject*);
    std::function<int(int height)> units;
    TUnit unit;
    std::function<void(const TFilterRows&)> afterUnits;
    bool startFromSource; // the result starts as a copy of the picture
    VipsFilter vips;
    QStringList gm; // between "gm convert IN" and "OUT"
    // libvips' nearest operation follows a rule of its own: the median of each channel, in
    // place of the pixel of the median brightness where it differs enough from the pixel.
    bool vipsOtherRule = false;
};

// The outline filters at their full strength compute each channel's plain gradient magnitude,
// as libvips' Sobel operator does.
constexpr int kOutlineStrength = 100;

// The parameters the dialogs offer, as the settings hold them before each command.
void StoreSettings()
{
    TFrameForm* f = FrameForm;
    f->CfgBright = 50;
    f->CfgContrastMax = 30;
    f->CfgContrastMin = 20;
    f->CfgSobel = f->CfgPaintSobel = kOutlineStrength;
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
    // Contrast 30, 20 stretches 20 .. 225 onto 0 .. 255.
    const double stretch = 255.0 / (255 - f->CfgContrastMax - f->CfgContrastMin);
    const double shift = -f->CfgContrastMin * stretch;
    return {
        {"brightness +50", &TViewForm::Bright1Click, Rows,
         [](const TFilterRows& r, int y) { filters::BrightnessRow(r, y, 50); }, nullptr, false,
         [](VipsImage* p) {
             return Pipeline(p)
                 .Then([](VipsImage* in, VipsImage** out) { return vips_linear1(in, out, 1.5, 0.0, "uchar", TRUE, nullptr); })
                 .Result();
         },
         {"-operator", "All", "Multiply", "1.5"}},
        {"contrast 30, 20", &TViewForm::Contrast1Click, Rows,
         [contrast](const TFilterRows& r, int y) { filters::ContrastRow(r, y, contrast->data()); }, nullptr, false,
         [stretch, shift](VipsImage* p) {
             return Pipeline(p)
                 .Then([&](VipsImage* in, VipsImage** out) {
                     return vips_linear1(in, out, stretch, shift, "uchar", TRUE, nullptr);
                 })
                 .Result();
         },
         {"-level", "7.84%,1.0,88.24%"}},
        {"outline 100", &TViewForm::Sobel1Click, sobelRows,
         [](const TFilterRows& r, int u) { filters::SobelRow(r, u + 1, kOutlineStrength, false); }, sobelBorder, false,
         [](VipsImage* p) { return Outline(p).Result(); }, {}},
        {"outline drawing 100", &TViewForm::PaintSobel1Click, sobelRows,
         [](const TFilterRows& r, int u) { filters::SobelRow(r, u + 1, kOutlineStrength, true); }, sobelBorder, false,
         [](VipsImage* p) {
             return Outline(p)
                 .Then([p](VipsImage* in, VipsImage** out) { return vips_andimage(in, p, out, nullptr); })
                 .Result();
         },
         {}},
        {"edge enhancement 50", &TViewForm::Edge1Click, Rows,
         [](const TFilterRows& r, int y) { filters::EdgeEnhanceRow(r, y, 50); }, nullptr, false,
         [](VipsImage* p) { return Pipeline(p).Then(Convolution({0, -1, 0, -1, 6, -1, 0, -1, 0}, 2)).Result(); },
         {"-convolve", "0,-1,0,-1,6,-1,0,-1,0"}},
        {"blur", &TViewForm::Flat1Click, Rows, [](const TFilterRows& r, int y) { filters::BlurRow(r, y); }, nullptr, false,
         [](VipsImage* p) { return Pipeline(p).Then(Convolution({1, 1, 1, 1, 1, 1, 1, 1, 1}, 9)).Result(); },
         {"-convolve", "1,1,1,1,1,1,1,1,1"}},
        {"noise removal 50", &TViewForm::Median1Click, Rows,
         [](const TFilterRows& r, int y) { filters::MedianRow(r, y, 50); }, nullptr, false,
         [](VipsImage* p) {
             return Pipeline(p).Then([](VipsImage* in, VipsImage** out) { return vips_rank(in, out, 3, 3, 4, nullptr); }).Result();
         },
         {"-median", "1"}, true},
        {"posterisation 4", &TViewForm::Posterisation1Click, Rows,
         [](const TFilterRows& r, int y) { filters::PosterizeRow(r, y, 4); }, nullptr, false,
         [](VipsImage* p) {
             // The filter's 16 levels as a table, as libvips maps any tone curve.
             return Pipeline(p)
                 .Then([](VipsImage* in, VipsImage** out) {
                     uint8_t levels[256];
                     for (int c = 0; c < 256; ++c) levels[c] = uint8_t(c / 16 * 17);
                     VipsImage* lut = vips_image_new_from_memory_copy(levels, sizeof levels, 256, 1, 1, VIPS_FORMAT_UCHAR);
                     if (!lut) return -1;
                     const int rc = vips_maplut(in, out, lut, nullptr);
                     g_object_unref(lut);
                     return rc;
                 })
                 .Result();
         },
         {"-operator", "All", "Depth", "4"}},
        {"mosaic 30", &TViewForm::Mosaic1Click, [mosaic](int h) { return (h + mosaic - 1) / mosaic; },
         [mosaic](const TFilterRows& r, int row) { filters::MosaicRow(r, row, mosaic); }, nullptr, false,
         [mosaic](VipsImage* p) {
             // Each block the colour of its top-left pixel, the blocks at the edges cut off.
             const int w = vips_image_get_width(p), h = vips_image_get_height(p);
             const int blocksX = (w + mosaic - 1) / mosaic, blocksY = (h + mosaic - 1) / mosaic;
             return Pipeline(p)
                 .Then([&](VipsImage* in, VipsImage** out) {
                     return vips_embed(in, out, 0, 0, blocksX * mosaic, blocksY * mosaic, "extend", VIPS_EXTEND_COPY,
                                       nullptr);
                 })
                 .Then([&](VipsImage* in, VipsImage** out) { return vips_subsample(in, out, mosaic, mosaic, nullptr); })
                 .Then([&](VipsImage* in, VipsImage** out) { return vips_zoom(in, out, mosaic, mosaic, nullptr); })
                 .Then([&](VipsImage* in, VipsImage** out) { return vips_extract_area(in, out, 0, 0, w, h, nullptr); })
                 .Result();
         },
         {"-sample", "200x134!", "-sample", "6000x4000!"}},
        {"negative", &TViewForm::Negative1Click, Rows, [](const TFilterRows& r, int y) { filters::NegativeRow(r, y); },
         nullptr, false,
         [](VipsImage* p) {
             return Pipeline(p).Then([](VipsImage* in, VipsImage** out) { return vips_invert(in, out, nullptr); }).Result();
         },
         {"-negate"}},
        {"RGB 20, -20, 40", &TViewForm::RGB1Click, Rows,
         [](const TFilterRows& r, int y) { filters::RGBRow(r, y, 20, -20, 40); }, nullptr, false,
         [](VipsImage* p) {
             // The bands lie as B, G, R and the unused byte.
             return Pipeline(p)
                 .Then([](VipsImage* in, VipsImage** out) {
                     double a[] = {1, 1, 1, 1}, b[] = {40, -20, 20, 0};
                     return vips_linear(in, out, a, b, 4, "uchar", TRUE, nullptr);
                 })
                 .Result();
         },
         {"-operator", "Red", "Add", "7.84%", "-operator", "Green", "Subtract", "7.84%", "-operator", "Blue", "Add",
          "15.7%"}},
        {"single colour (blue)", &TViewForm::MonoColor1Click, Rows,
         [](const TFilterRows& r, int y) { filters::MonoColorRow(r, y, 0xFF0000); }, nullptr, false,
         [](VipsImage* p) {
             // The filter's grey weights on B, G and R in every band, then blue at its full.
             return Pipeline(p)
                 .Then([](VipsImage* in, VipsImage** out) {
                     const std::vector<double> grey{0.11, 0.58, 0.31, 0};
                     std::vector<double> m;
                     for (int band = 0; band < 4; ++band) m.insert(m.end(), grey.begin(), grey.end());
                     VipsImage* matrix = Matrix(4, 4, m);
                     if (!matrix) return -1;
                     const int rc = vips_recomb(in, out, matrix, nullptr);
                     g_object_unref(matrix);
                     return rc;
                 })
                 .Then([](VipsImage* in, VipsImage** out) { return vips_cast_uchar(in, out, nullptr); })
                 .Then([](VipsImage* in, VipsImage** out) {
                     double blue[] = {255, 0, 0, 0};
                     return vips_orimage_const(in, out, blue, 4, nullptr);
                 })
                 .Result();
         },
         {"-colorspace", "Gray", "-operator", "Blue", "Assign", "100%"}},
        {"frame effect 10, 200", &TViewForm::Framing1Click, [bands](int) { return bands->Units(); },
         [bands](const TFilterRows& r, int u) { bands->Unit(r, u); }, nullptr, true, nullptr, {"-raise", "10x10"}},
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

// The dialog of a filter's command; null for the two that have none.
void (*DialogOf(const Filter& f))()
{
    using H = void (TViewForm::*)(TObject*);
    const std::pair<H, void (*)()> dialogs[] = {
        {&TViewForm::Bright1Click, bench::DialogLife<TBrightForm, 0>},
        {&TViewForm::Edge1Click, bench::DialogLife<TBrightForm, 1>},
        {&TViewForm::Mosaic1Click, bench::DialogLife<TBrightForm, 2>},
        {&TViewForm::Median1Click, bench::DialogLife<TBrightForm, 3>},
        {&TViewForm::Posterisation1Click, bench::DialogLife<TBrightForm, 4>},
        {&TViewForm::Sobel1Click, bench::DialogLife<TBrightForm, 5>},
        {&TViewForm::PaintSobel1Click, bench::DialogLife<TBrightForm, 6>},
        {&TViewForm::Contrast1Click, bench::DialogLife<TContrastForm>},
        {&TViewForm::RGB1Click, bench::DialogLife<TRGBForm>},
        {&TViewForm::MonoColor1Click, bench::DialogLife<TMonoColorForm>},
        {&TViewForm::Framing1Click, bench::DialogLife<TFramingForm>},
    };
    for (const auto& [handler, dialog] : dialogs)
        if (handler == f.handler) return dialog;
    return nullptr;
}

// Runs unit(0) .. unit(units - 1) on the command's own workers, in chunks as the command takes
// them, without walking the progress protocol.
void OnThreads(int units, const std::function<void(int)>& unit)
{
    filters::TUnitPool(units, unit).WaitForAll();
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

// libvips' filter on the picture's pixels, its result in pixels made as the command makes its
// temporary picture.
QImage Vips(const Filter& f)
{
    VipsImage* picture = bench::VipsView(Picture()->Image());
    VipsImage* result = f.vips(picture);
    g_object_unref(picture);
    if (!result) bench::VipsFailed(f.name);
    return bench::ComputeIntoPixels(result, f.name);
}

void Gm(const Filter& f) { setup.files->Gm(f.gm); }

void Side(benchmark::State& state, const std::function<void()>& run, bool restore)
{
    for (auto _ : state) {
        if (restore) Restore(state);
        run();
    }
}

// How far a tool's result lies from the command's, channel by channel (B, G, R).
struct Closeness {
    double mean = 0;     // mean absolute difference, in levels of 255
    double apart = 0;    // share of channel values more than two levels apart
    int most = 0;        // the largest difference
};

Closeness Compare(const QImage& ours, const QImage& theirs)
{
    if (theirs.size() != ours.size()) throw bench::Failure("a tool's result is not of the picture's size");
    long long sum = 0, apart = 0;
    int most = 0;
    for (int y = 0; y < ours.height(); ++y) {
        const auto* a = reinterpret_cast<const uint8_t*>(ours.constScanLine(y));
        const auto* b = reinterpret_cast<const uint8_t*>(theirs.constScanLine(y));
        for (int i = 0; i < ours.width() * 4; ++i) {
            if (i % 4 == 3) continue;
            const int d = std::abs(int(a[i]) - int(b[i]));
            sum += d;
            apart += d > 2;
            most = std::max(most, d);
        }
    }
    const double channels = 3.0 * ours.width() * ours.height();
    return {double(sum) / channels, double(apart) / channels, most};
}

QString CloseText(const Closeness& c) { return QString::asprintf("%6.2f %5.1f%% %4d", c.mean, 100 * c.apart, c.most); }

// libvips' result must be what the command computes, give or take its rounding and the
// picture's border (libvips repeats the edge pixels; the commands read only what is there).
constexpr double kVipsApartLimit = 0.01;

int Run(int argc, char** argv)
{
    bench::StartVips(argv[0]);
    QTemporaryDir platformDir;
    bench::StartMainWindow(platformDir, argc, argv);
    const bench::ToolFiles files("bench_filters");
    setup.files = &files;

    QString what;
    const QImage picture = bench::MakePhoto(files.path, what);
    files.Write(picture);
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

    // The command must compute what its kernels compute, and the tools something near it, or
    // the comparison means nothing.
    std::printf("picture %d x %d: %s\n", kWidth, kHeight, what.toUtf8().constData());
    std::printf("\nthe tools' results against the command's, per channel: mean difference, share more than two\n"
                "levels apart, largest difference\n");
    std::printf("%-22s %-20s %-20s\n", "filter", "libvips", "gm");
    for (const Filter& f : setup.filters) {
        bench::RestorePixels(setup.original);
        Command(f);
        const QImage byCommand = Picture()->Image().copy();
        bench::RestorePixels(setup.original);
        Kernels(f);
        if (!setup.ok || byCommand != Picture()->Image() || byCommand == setup.original) {
            std::fprintf(stderr, "%s: the command's result is not its kernels' result\n", f.name);
            return 1;
        }
        bench::RestorePixels(setup.original);
        QString vipsText = "none";
        if (f.vips) {
            const Closeness c = Compare(byCommand, Vips(f));
            if (!f.vipsOtherRule && c.apart > kVipsApartLimit) {
                std::fprintf(stderr, "%s: %.1f %% of libvips' channel values lie more than two levels from the command's\n",
                             f.name, 100 * c.apart);
                return 1;
            }
            vipsText = CloseText(c);
        }
        QString gmText = "none";
        if (!f.gm.isEmpty()) {
            Gm(f);
            gmText = CloseText(Compare(byCommand, QImage(files.gmOut).convertToFormat(QImage::Format_RGB32)));
        }
        std::printf("%-22s %-20s %-20s\n", f.name, vipsText.toUtf8().constData(), gmText.toUtf8().constData());
    }

    // The protocol is a difference of best times a few tenths of a millisecond apart: its three
    // sides take more repetitions than the tools.
    auto add = [](const std::string& name, std::function<void(benchmark::State&)> run, int repetitions = 8) {
        bench::AddBestOfRuns(name, std::move(run), repetitions);
    };
    constexpr int kProtocolRepetitions = 40;
    for (const Filter& f : setup.filters) {
        add(std::string("ours ") + f.name, [&f](benchmark::State& s) { Side(s, [&] { Command(f); }, true); },
            kProtocolRepetitions);
        add(std::string("kernels ") + f.name, [&f](benchmark::State& s) { Side(s, [&] { Kernels(f); }, true); },
            kProtocolRepetitions);
        if (auto dialog = DialogOf(f))
            add(std::string("dialog ") + f.name, [dialog](benchmark::State& s) { Side(s, dialog, true); },
                kProtocolRepetitions);
        if (f.vips) add(std::string("vips ") + f.name, [&f](benchmark::State& s) { Side(s, [&] { Vips(f); }, true); });
        if (!f.gm.isEmpty()) add(std::string("gm ") + f.name, [&f](benchmark::State& s) { Side(s, [&] { Gm(f); }, false); });
    }
    add("gm copy", [&files](benchmark::State& s) { Side(s, [&] { files.GmCopy(); }, false); });
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    auto best = [&](const std::string& name) { return bench::Best(recorder, name); };
    // ours, kernels and dialog by one statistic of their repetitions, and the two shares.
    const auto protocol = [&](const Filter& f, double (*statistic)(const bench::BestTimes&, const std::string&)) {
        const double ours = statistic(recorder, std::string("ours ") + f.name);
        const double kernels = statistic(recorder, std::string("kernels ") + f.name);
        const double dialog = DialogOf(f) ? statistic(recorder, std::string("dialog ") + f.name) : 0;
        const QString dialogText = DialogOf(f) ? QString::asprintf("%.2f", dialog) : "none";
        std::printf("%-22s %7.1f %7.1f %7s %8.1f%% %8.1f%%", f.name, ours, kernels, dialogText.toUtf8().constData(),
                    100 * (ours - kernels - dialog) / ours, 100 * (ours - kernels) / ours);
        return ours;
    };
    const double gmCopy = best("gm copy");
    std::printf("\nbest times (ms); gm's as the difference to its copy (%.1f)\n", gmCopy);
    std::printf("%-22s %7s %7s %7s %9s %9s %9s %9s %9s\n", "filter", "ours", "kernels", "dialog", "protocol",
                "+dialog", "libvips", "gm", "ours/vips");
    for (const Filter& f : setup.filters) {
        const double ours = protocol(f, bench::Best);
        const double vips = f.vips ? best(std::string("vips ") + f.name) : 0;
        const QString vipsText = f.vips ? QString::asprintf("%.1f", vips) : "none";
        const QString gm = f.gm.isEmpty() ? "none" : QString::asprintf("%.1f", best(std::string("gm ") + f.name) - gmCopy);
        const QString ratio = f.vips ? QString::asprintf("%.2f", ours / vips) : QString();
        std::printf(" %9s %9s %9s\n", vipsText.toUtf8().constData(), gm.toUtf8().constData(), ratio.toUtf8().constData());
    }
    std::printf("(dialog: the command's dialog alone, made, shown and deleted, in the same cold caches;\n"
                " protocol: the share of ours that the progress window with its message loop after every unit\n"
                " takes, ours less the kernels and the dialog; +dialog: the share of the two together)\n");
    // A share of differences between best times follows each side's luckiest repetition; the
    // medians of the same interleaved repetitions move less from run to run.
    std::printf("\nthe same from the medians of the %d repetitions (ms)\n", kProtocolRepetitions);
    std::printf("%-22s %7s %7s %7s %9s %9s\n", "filter", "ours", "kernels", "dialog", "protocol", "+dialog");
    for (const Filter& f : setup.filters) {
        protocol(f, bench::Median);
        std::printf("\n");
    }
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

} // namespace

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Run); }
