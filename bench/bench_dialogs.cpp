// Where the filters' protocol goes: each filter dialog made from its resource and deleted, and
// made, shown modally through the dialog seam, closed and deleted; the progress window made
// and shown, and its 4,000 units. Every repetition starts in cold caches, as in bench_filters,
// whose picture's 96 MB are copied back before every run.
#include "frame/Timer.h"
#include "view/Bright.h"
#include "view/Contrast.h"
#include "view/Framing.h"
#include "view/MonoColor.h"
#include "view/RGB.h"

#include "MainWindow.h"
#include "Photo.h"

#include "vcl/ModalSeam.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kUnits = 4000; // the rows of the filters' picture
constexpr int kRepetitions = 30;

// Copies 96 MB, as bench_filters puts its picture back before each run.
void Cool()
{
    // Static, so both 96 MB blocks are allocated and filled once, on the first call, and later
    // calls only copy. That first call falls in the paused part of Cold, so its extra cost stays
    // off the clock.
    static std::vector<char> from(size_t(96) << 20, 1), to(size_t(96) << 20);
    std::memcpy(to.data(), from.data(), to.size());
}

void Cold(benchmark::State& state, const std::function<void()>& run)
{
    // Only run() is timed: the copy and the settling sit between PauseTiming and ResumeTiming, and
    // they come before each iteration, not once per benchmark.
    for (auto _ : state) {
        state.PauseTiming();
        Cool();
        bench::Settle();
        state.ResumeTiming();
        run();
    }
}

// Builds the form on whichever view is active at the call and deletes it unshown, so a picture
// must be open by then. Each instantiation is a plain function, which fits the pointer in Dialog.
template <class Form>
void Make() { delete new Form(ActiveView); }

struct Dialog {
    const char* name;
    void (*make)();
    void (*life)();
};

int Run(int argc, char** argv)
{
    QTemporaryDir dir;
    bench::StartMainWindow(dir, argc, argv);
    bench::OpenSmallPicture(dir);
    bench::Settle();
    // No user is there to answer, so each modal form is closed with mrOk. Anything else, such as a
    // message box, throws, so that an unexpected question cannot pass as a timed run.
    vcl::SetModalResponder([](vcl::ModalCall& call) {
        if (call.kind != vcl::ModalCall::Form || !call.form) throw bench::Failure("unexpected message: " + call.text.str());
        call.form->ModalResult = mrOk;
        return int(mrOk);
    });

    // The benchmarks registered below hold references into this array, so it must live until
    // RunSpecifiedBenchmarks has returned.
    const Dialog dialogs[] = {
        {"one slider (brightness ...)", Make<TBrightForm>, bench::DialogLife<TBrightForm>},
        {"contrast", Make<TContrastForm>, bench::DialogLife<TContrastForm>},
        {"RGB", Make<TRGBForm>, bench::DialogLife<TRGBForm>},
        {"single colour", Make<TMonoColorForm>, bench::DialogLife<TMonoColorForm>},
        {"frame effect", Make<TFramingForm>, bench::DialogLife<TFramingForm>},
    };
    for (const Dialog& d : dialogs) {
        bench::AddBestOfRuns(std::string("make ") + d.name, [&d](benchmark::State& s) { Cold(s, d.make); }, kRepetitions);
        bench::AddBestOfRuns(std::string("life ") + d.name, [&d](benchmark::State& s) { Cold(s, d.life); }, kRepetitions);
    }
    bench::AddBestOfRuns("progress window", [](benchmark::State& s) {
        Cold(s, [] { TProgress("Drawing " + ActiveView->Caption, kUnits, true).Close(); });
    }, kRepetitions);
    bench::AddBestOfRuns("progress units", [](benchmark::State& s) {
        Cold(s, [] {
            TProgress progress("Drawing " + ActiveView->Caption, kUnits, true);
            // An abort ends the loop early, and the run then covers fewer than kUnits units.
            for (int u = 0; u < kUnits && !progress.Aborted(); ++u) progress.UnitDone();
        });
    }, kRepetitions);
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    // Best gives milliseconds, so 0.25 prints as 250 us. The name must match the registered one
    // exactly, prefix included: "make RGB" or "life RGB".
    auto best = [&](const std::string& name) { return bench::Best(recorder, name) * 1000; };
    std::printf("\nbest times in us, of %d, each in cold caches\n", kRepetitions);
    std::printf("%-30s %8s %14s\n", "dialog", "made", "made to gone");
    for (const Dialog& d : dialogs)
        std::printf("%-30s %8.0f %14.0f\n", d.name, best(std::string("make ") + d.name), best(std::string("life ") + d.name));
    // The two columns come from separate benchmarks, so their difference is roughly the cost of
    // the 4,000 units.
    std::printf("%-30s %8.0f %14.0f\n", "progress window, 4000 units", best("progress window"), best("progress units"));
    std::printf("(made: from the resource and deleted; made to gone: shown modally through the seam as well;\n"
                " the progress window: made, shown and closed, then the same with its units)\n");
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

} // namespace

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Run); }
