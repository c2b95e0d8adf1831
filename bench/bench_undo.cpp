// One step of the undo history with a picture, as the image window records it: PushUndo(true)
// of a 24-megapixel picture (the 100 ms pause before its one try, then the 24-bit BMP of the
// copy written to the step file), against writing the same number of bytes, from memory, to a
// file in the same folder. The pause is the history's own behaviour and no work; it is timed
// alone as the program waits it, and the step's figure is given with it and without it. The
// step file's write alone (the bitmap writer on the copy) is timed too. Every write, on
// either side, follows the same idle time.
#include "frame/MdiFrame.h"
#include "graphics/BmpCodec.h"
#include "vcl/FileStream.h"
#include "view/MdiView.h"

#include "MainWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

struct Setup {
    std::string folder;  // the undo folder: the step file and the baseline's file
    QByteArray bytes;    // the step file's bytes, for the baseline
};
Setup setup;

void RecordStep(benchmark::State& state)
{
    TViewForm* v = ActiveView;
    for (auto _ : state) {
        state.PauseTiming();
        FrameForm->UndoCount = 0; // every step writes the same file, as the baseline does
        state.ResumeTiming();
        v->PushUndo(true);
        if (FrameForm->UndoCount != 1) state.SkipWithError("the step was not recorded");
    }
}

void PauseAlone(benchmark::State& state)
{
    for (auto _ : state) PauseBeforeUndoTry();
}

// The writes without the step's pause come after the same idle time, untimed: in the idle
// time the system writes the last file's pages out, which makes the next write cheaper.
void IdleAsTheStepDoes(benchmark::State& state)
{
    state.PauseTiming();
    PauseBeforeUndoTry();
    state.ResumeTiming();
}

void StepFileAlone(benchmark::State& state)
{
    const AnsiString path = (setup.folder + "/Undo0.bmp").c_str();
    for (auto _ : state) {
        IdleAsTheStepDoes(state);
        FrameForm->CurrentCopy->SaveToFile(path);
    }
}

void RawWrite(benchmark::State& state)
{
    const AnsiString path = (setup.folder + "/raw.bin").c_str();
    for (auto _ : state) {
        IdleAsTheStepDoes(state);
        TFileStream f(path, fmCreate);
        f.WriteBuffer(setup.bytes.constData(), static_cast<int>(setup.bytes.size()));
    }
}

// A picture with no pattern a writer could profit from.
void FillWithNoise(TBitmap* picture)
{
    QImage& image = picture->Image();
    uint32_t v = 1;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) row[x] = (v = v * 1103515245u + 12345u) | 0xFF000000u;
    }
}

} // namespace

int Undo(int argc, char** argv)
{
    QTemporaryDir dir;
    bench::StartMainWindow(dir, argc, argv);
    setup.folder = (dir.path() + "/undo").toStdString();
    FrameForm->TempDir = setup.folder.c_str();
    FrameForm->CfgCanUndo = true;
    FrameForm->CfgMaxUndoCount = 10;
    ActiveView = new TViewForm(FrameForm);
    ActiveView->InitNewImage("Image1.bmp", kWidth, kHeight, 0xFFFFFF);
    FillWithNoise(ActiveView->Image1->Picture->Bitmap);
    ActiveView->UpdateImageState(true);
    QCoreApplication::processEvents();
    setup.bytes = gfx::EncodeBmp24(FrameForm->CurrentCopy->Image());

    // Both sides write the same bytes, or the comparison means nothing.
    ActiveView->PushUndo(true);
    QFile step(QString::fromStdString(setup.folder + "/Undo0.bmp"));
    if (FrameForm->UndoCount != 1 || !step.open(QIODevice::ReadOnly) || step.readAll() != setup.bytes) {
        std::fprintf(stderr, "the step file is not the picture's 24-bit BMP\n");
        return 1;
    }
    step.close();
    std::printf("picture %d x %d, step file %.1f MB in %s\n", kWidth, kHeight, setup.bytes.size() / 1e6,
                setup.folder.c_str());

    const std::pair<const char*, void (*)(benchmark::State&)> sides[] = {
        {"PushUndo(true)", RecordStep},
        {"pause before the try", PauseAlone},
        {"step file write alone", StepFileAlone},
        {"raw write of the same bytes", RawWrite},
    };
    for (auto [name, run] : sides)
        bench::KeepBest(benchmark::RegisterBenchmark(name, run)
                            ->Unit(benchmark::kMillisecond)
                            ->UseRealTime() // the pause takes no processor time
                            ->MinTime(0.5)
                            ->Repetitions(8));
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    const double push = bench::Best(recorder, "PushUndo(true)"), pause = bench::Best(recorder, "pause before the try");
    const double file = bench::Best(recorder, "step file write alone");
    const double raw = bench::Best(recorder, "raw write of the same bytes");
    std::printf("\nbest times (ms): PushUndo(true) %.1f, of which the pause %.1f; step file write alone %.1f; "
                "raw write %.1f\n",
                push, pause, file, raw);
    std::printf("PushUndo(true) with the pause: %.1f ms, %.2f x the raw write\n", push, push / raw);
    std::printf("PushUndo(true) less the pause: %.1f ms, %.2f x the raw write (goal at most 1.3)\n", push - pause,
                (push - pause) / raw);
    std::printf("step file write alone:        %.1f ms, %.2f x the raw write\n", file, file / raw);
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Undo); }
