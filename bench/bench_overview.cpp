// The two tool windows on one 24-megapixel picture: a histogram update after a change
// (UpdateImageState(true) with only the histogram shown: the copy, then DrawHistogram)
// against libvips' vips_hist_find on the same pixels in memory, and the overview's
// ShowViewImage into its largest window (300 x 200 drawn) against vips_subsample by 20 into
// memory. Both libvips sides run in this process on the picture's own pixel buffer.
#include "Vips.h"

#include "frame/MdiFrame.h"
#include "view/Histgram.h"
#include "view/MdiView.h"
#include "view/OverView.h"

#include "MainWindow.h"
#include "Photo.h"

#include <QCoreApplication>
#include <QTemporaryDir>


#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

VipsImage* source = nullptr; // the picture's pixels as libvips sees them, not copied

void HistogramUpdate(benchmark::State& state)
{
    for (auto _ : state) ActiveView->UpdateImageState(true);
}

void VipsHistFind(benchmark::State& state)
{
    for (auto _ : state) {
        VipsImage* out = nullptr;
        if (vips_hist_find(source, &out, nullptr) != 0) bench::VipsFailed("vips_hist_find");
        bench::ComputeIntoMemory(out, "vips_hist_find");
    }
}

void OverviewDraw(benchmark::State& state)
{
    for (auto _ : state) OverViewForm->ShowViewImage();
}

void VipsSubsample(benchmark::State& state)
{
    for (auto _ : state) {
        VipsImage* out = nullptr;
        if (vips_subsample(source, &out, 20, 20, nullptr) != 0) bench::VipsFailed("vips_subsample");
        bench::ComputeIntoMemory(out, "vips_subsample");
    }
}

} // namespace

int Overview(int argc, char** argv)
{
    bench::StartVips(argv[0]);
    QTemporaryDir dir;
    bench::StartMainWindow(dir, argc, argv);
    QString what;
    const QImage photo = bench::MakePhoto(dir.path(), what);
    ActiveView = new TViewForm(FrameForm);
    ActiveView->InitNewImage("Image1.bmp", bench::kPhotoWidth, bench::kPhotoHeight, 0xFFFFFF);
    bench::Picture()->Image() = photo;
    bench::Picture()->Changed();
    QCoreApplication::processEvents();

    // Only the histogram shown, undo off: the update is the copy and the graphs.
    FrameForm->CfgCanUndo = false;
    FrameForm->Histgram1Click(FrameForm);
    QCoreApplication::processEvents();
    source = bench::VipsView(bench::Picture()->Image());
    if (!HistgramForm) {
        std::fprintf(stderr, "the histogram could not be made\n");
        return 1;
    }
    bench::AddBestOfRuns("histogram update", HistogramUpdate, 10);
    bench::AddBestOfRuns("vips_hist_find", VipsHistFind, 10);
    bench::BestTimes histogram;
    benchmark::RunSpecifiedBenchmarks(&histogram);

    // Then only the overview, at its largest: 300 x 200 drawn.
    FrameForm->Histgram1Click(FrameForm);
    FrameForm->CfgOvWidth = 310;
    FrameForm->CfgOvHeight = 310;
    FrameForm->OverView1Click(FrameForm);
    QCoreApplication::processEvents();
    if (!OverViewForm || OverViewForm->Image1->Width != 300 || OverViewForm->Image1->Height != 200) {
        std::fprintf(stderr, "the overview does not draw 300 x 200\n");
        return 1;
    }
    benchmark::ClearRegisteredBenchmarks();
    bench::AddBestOfRuns("ShowViewImage", OverviewDraw, 20);
    bench::AddBestOfRuns("vips_subsample 20", VipsSubsample, 20);
    bench::BestTimes overview;
    benchmark::RunSpecifiedBenchmarks(&overview);

    std::printf("\npicture %d x %d, %s\n", bench::kPhotoWidth, bench::kPhotoHeight, what.toUtf8().constData());
    const auto report = [](const bench::BestTimes& times, const char* ours, const char* theirs, const char* named) {
        const double a = bench::Best(times, ours), b = bench::Best(times, theirs);
        std::printf("%s %.2f ms, %s %.2f ms: %.2f x (goal at most 1.0)\n", ours, a, named, b, a / b);
    };
    report(histogram, "histogram update", "vips_hist_find", "vips_hist_find");
    report(overview, "ShowViewImage", "vips_subsample 20", "vips_subsample by 20");
    g_object_unref(source);
    vips_shutdown();
    return 0;
}

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Overview); }
