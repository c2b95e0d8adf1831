// Printing a 24-megapixel picture to a PDF file (A4, 600 dpi) as a process of its own: the
// program opening the uncompressed bitmap and printing it through the print command, at ratio
// 50 (the default, the page showing part of the picture) and 10 (all of it), against
// GraphicsMagick writing the same bitmap as a PDF, timed and measured as whole processes in the
// same run; img2pdf of the picture as a JPEG for reference. Then the print preview of that
// picture: opening it on a portrait and a landscape page, and one redraw of the page.
#include "frame/MdiFrame.h"
#include "view/MdiPreview.h"
#include "view/MdiView.h"
#include "vcl/ModalSeam.h"
#include "vcl/Printers.h"

#include "Command.h"
#include "MainWindow.h"
#include "Photo.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>


namespace {

void A4PdfAt600(const QString& pdf, QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    QPrinter& device = Printer()->Device();
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setResolution(600);
    device.setOutputFileName(pdf);
    QPageLayout layout = device.pageLayout();
    layout.setPageSize(QPageSize(QPageSize::A4));
    layout.setOrientation(orientation);
    device.setPageLayout(layout);
}

// The printing process: the main window as the program starts it, the bitmap opened in an image
// window, the print command with its dialog answered OK, and the end.
int PrintProcess(char** argv, const QString& bitmapFile, const QString& pdf, int ratio)
{
    QTemporaryDir platformDir;
    bench::StartMainWindow(platformDir, 1, argv);
    FrameForm->CfgCanUndo = false;
    bench::OpenInImageWindow(bitmapFile);
    A4PdfAt600(pdf);
    FrameForm->CfgPrintRatio = ratio;
    SetModalResponder([](ModalCall& call) { return call.kind == ModalCall::PrintDialog ? 1 : 0; });
    ActiveView->Print2Click(nullptr);
    SetModalResponder({});
    DoneApplication();
    return QFile(pdf).size() > 0 ? 0 : 1;
}

struct ProcessRun {
    double seconds = -1;
    double peakMb = -1;
};

// Best time and highest peak resident size of a few runs of a program, each measured from a
// small process of its own; a Failure with the command and its error when one fails.
ProcessRun Best(const std::vector<std::string>& command, int runs = 3)
{
    ProcessRun best;
    for (int i = 0; i < runs; ++i) {
        const bench::Ended r = bench::MeasuredRun(command);
        if (best.seconds < 0 || r.seconds < best.seconds) best.seconds = r.seconds;
        best.peakMb = std::max(best.peakMb, r.peakKb / 1024.0);
    }
    return best;
}

// Opening the preview dialog as the command does, closed at once.
void OpenPreview(benchmark::State& state, QPageLayout::Orientation orientation, const QString& pdf)
{
    A4PdfAt600(pdf, orientation);
    FrameForm->GetPrinterMetrics();
    FrameForm->Tag = 0;
    for (auto _ : state) {
        PreviewForm = new TPreviewForm(ActiveView);
        state.PauseTiming();
        delete PreviewForm;
        PreviewForm = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// One redraw of the page, as a click on it or "View" makes it.
void Redraw(benchmark::State& state, const QString& pdf)
{
    A4PdfAt600(pdf);
    FrameForm->GetPrinterMetrics();
    PreviewForm = new TPreviewForm(ActiveView);
    for (auto _ : state) PreviewForm->DrawPage();
    delete PreviewForm;
    PreviewForm = nullptr;
}

} // namespace

int Print(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--print") == 0) return PrintProcess(argv, argv[2], argv[3], std::atoi(argv[4]));
    QTemporaryDir platformDir;
    bench::StartMainWindow(platformDir, argc, argv);
    const bench::ToolFiles tools("bench_print");
    QString what;
    const QImage picture = bench::MakePhoto(tools.path, what);
    const QString bitmapFile = tools.path + "/in.bmp", jpeg = tools.path + "/in.jpg";
    bench::SaveAsBitmapFile(picture, bitmapFile);
    picture.save(jpeg, "JPEG", 92);
    std::printf("picture %d x %d: %s\n", picture.width(), picture.height(), what.toUtf8().constData());

    const std::string self = "/proc/self/exe", bmp = bitmapFile.toStdString();
    const std::string pdf = (tools.path + "/out.pdf").toStdString();
    struct Side {
        const char* name;
        std::vector<std::string> args;
        ProcessRun run;
    } sides[] = {
        {"ours, ratio 50", {self, "--print", bmp, pdf, "50"}, {}},
        {"ours, ratio 10", {self, "--print", bmp, pdf, "10"}, {}},
        {"gm convert x.bmp x.pdf", {"gm", "convert", bmp, pdf}, {}},
        {"img2pdf of the JPEG", {"img2pdf", "-o", pdf, jpeg.toStdString()}, {}},
    };
    for (Side& s : sides) s.run = Best(s.args);
    const ProcessRun gm = sides[2].run;
    std::printf("\nwhole processes, best of 3 (seconds; peak resident MB)\n");
    std::printf("%-24s %9s %9s %10s %10s\n", "", "time", "peak", "time/gm", "peak/gm");
    for (const Side& s : sides) {
        const bool compared = std::strncmp(s.name, "ours", 4) == 0;
        std::printf("%-24s %9.2f %9.1f %10s %10s\n", s.name, s.run.seconds, s.run.peakMb,
                    compared ? QString::asprintf("%.2f", s.run.seconds / gm.seconds).toUtf8().constData() : "",
                    compared ? QString::asprintf("%.2f", s.run.peakMb / gm.peakMb).toUtf8().constData() : "");
    }
    std::printf("(goal: ours at most 1.0 times gm in time and peak for both ratios)\n\n");

    FrameForm->CfgCanUndo = false;
    bench::OpenInImageWindow(bitmapFile);
    FrameForm->CfgPrintRatio = 50;
    const QString previewPdf = tools.path + "/preview.pdf";
    bench::AddBestOfRuns("preview opening, portrait",
                         [&](benchmark::State& s) { OpenPreview(s, QPageLayout::Portrait, previewPdf); }, 5);
    bench::AddBestOfRuns("preview opening, landscape",
                         [&](benchmark::State& s) { OpenPreview(s, QPageLayout::Landscape, previewPdf); }, 5);
    bench::KeepBest(benchmark::RegisterBenchmark("preview redraw", [&](benchmark::State& s) { Redraw(s, previewPdf); })
                        ->Unit(benchmark::kMillisecond)
                        ->Repetitions(5));
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    auto best = [&](const char* name) { return recorder.bestMs.count(name) ? recorder.bestMs[name] : -1.0; };
    std::printf("\npreview: opening %.1f ms portrait (goal at most 250), %.1f ms landscape; one redraw %.2f ms "
                "(goal at most 16)\n",
                best("preview opening, portrait"), best("preview opening, landscape"), best("preview redraw"));
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Print); }
