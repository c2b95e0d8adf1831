// Saving a 24-megapixel picture as JPEG at quality 75 through the image window's Save command
// (its two dialogs answered through the dialog seam; the displayed-size copy, the packed DIB and
// the imaging kit's writer, which replaces the file once it is whole), against `cjpeg -quality
// 75` on the same pixels (a PPM of them), timed as the whole command, in the same run.
#include "Command.h"
#include "MainWindow.h"
#include "KitEntry.h"

#include "frame/ImagingKit.h"
#include "graphics/Bitmap.h"
#include "view/MdiView.h"
#include "view/SaveFile.h"
#include "win/Library.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 6000, kHeight = 4000, kQuality = 75;

struct Setup {
    std::string folder, ppm;
} setup;

// A photo-like picture: smooth gradients under fine texture, so the coder has work to do.
QRgb PhotoPixel(int x, int y, uint32_t& noise)
{
    noise = noise * 1103515245u + 12345u;
    const int t = int(noise >> 28) - 8;
    return qRgb(std::clamp((x * 255) / kWidth + t, 0, 255),
                std::clamp((y * 255) / kHeight + ((x / 40 + y / 40) % 2) * 30 + t, 0, 255),
                std::clamp(128 + int(100 * std::sin(x / 90.0) * std::cos(y / 70.0)) + t, 0, 255));
}

void FillPicture(TBitmap* picture)
{
    uint32_t noise = 1;
    for (int y = 0; y < kHeight; ++y) {
        auto* row = static_cast<QRgb*>(picture->ScanLine[y]);
        for (int x = 0; x < kWidth; ++x) row[x] = PhotoPixel(x, y, noise);
    }
}

bool WritePpm(const QImage& pixels, const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray head = QByteArray("P6\n") + QByteArray::number(kWidth) + " " + QByteArray::number(kHeight) + "\n255\n";
    f.write(head);
    QByteArray row(kWidth * 3, '\0');
    for (int y = 0; y < kHeight; ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            row[3 * x] = char(qRed(p[x]));
            row[3 * x + 1] = char(qGreen(p[x]));
            row[3 * x + 2] = char(qBlue(p[x]));
        }
        f.write(row);
    }
    return f.error() == QFileDevice::NoError;
}

// The Save command with JPEG chosen and the path typed, every modal answered at once.
bool SaveAsProgram(const std::string& path)
{
    vcl::SetModalResponder([&path](vcl::ModalCall& c) {
        if (auto* d = dynamic_cast<TSaveFileForm*>(c.form)) {
            d->RadioGroup1->ItemIndex = 1;
            d->ModalResult = mrOk;
            return int(mrOk);
        }
        if (auto* d = dynamic_cast<TSaveDialog*>(c.dialog)) {
            d->FileName = path.c_str();
            return 1;
        }
        std::fprintf(stderr, "unexpected: %s\n", c.text.c_str());
        return 0;
    });
    ActiveView->Modified = true;
    ActiveView->Save1Click(ActiveView);
    vcl::SetModalResponder({});
    return !ActiveView->Modified;
}

void RunCjpeg(const std::string& out)
{
    bench::Run({"cjpeg", "-quality", std::to_string(kQuality), "-outfile", out, setup.ppm});
}

void Program(benchmark::State& state)
{
    for (auto _ : state)
        if (!SaveAsProgram(setup.folder + "/ours.jpg")) state.SkipWithError("the save failed");
}

void Cjpeg(benchmark::State& state)
{
    for (auto _ : state) RunCjpeg(setup.folder + "/cjpeg.jpg");
}

qint64 FileSize(const std::string& path) { return QFile(QString::fromStdString(path)).size(); }

} // namespace

int Save(int argc, char** argv)
{
    QTemporaryDir dir;
    bench::StartMainWindow(dir, argc, argv);
    if (!pImgKitJpegFileSave) pImgKitJpegFileSave = bench::KitEntry<ImgKitJpegFileSaveProc>("libimgfile3.so", "ImgKitJpegFileSave");
    if (!pImgKitJpegFileSave) {
        std::fprintf(stderr, "imaging kit not found in %s\n", ZEMBRA_BIN_DIR);
        return 1;
    }
    setup.folder = dir.path().toStdString();
    setup.ppm = setup.folder + "/picture.ppm";
    FrameForm->CfgJpegRatio = kQuality;
    ActiveView = new TViewForm(FrameForm);
    ActiveView->InitNewImage("picture.bmp", kWidth, kHeight, 0xFFFFFF);
    FillPicture(ActiveView->Image1->Picture->Bitmap);
    QCoreApplication::processEvents();
    if (!WritePpm(ActiveView->Image1->Picture->Bitmap->Image(), setup.ppm)) {
        std::fprintf(stderr, "cannot write %s\n", setup.ppm.c_str());
        return 1;
    }
    // Both sides must have written a picture before any time means something.
    if (!SaveAsProgram(setup.folder + "/ours.jpg")) {
        std::fprintf(stderr, "the save did not write its file\n");
        return 1;
    }
    RunCjpeg(setup.folder + "/cjpeg.jpg");
    std::printf("picture %d x %d, quality %d: ours %.1f MB, cjpeg %.1f MB, in %s\n", kWidth, kHeight, kQuality,
                FileSize(setup.folder + "/ours.jpg") / 1e6, FileSize(setup.folder + "/cjpeg.jpg") / 1e6,
                setup.folder.c_str());

    bench::KeepBest(benchmark::RegisterBenchmark("Save1Click as JPEG", Program)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(8));
    bench::KeepBest(benchmark::RegisterBenchmark("cjpeg -quality 75", Cjpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(8));
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const double ours = bench::Best(recorder, "Save1Click as JPEG"), theirs = bench::Best(recorder, "cjpeg -quality 75");
    std::printf("\nbest times (ms): Save1Click %.1f, cjpeg %.1f; %.2f x cjpeg (goal at most 1.2)\n", ours, theirs,
                ours / theirs);
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Save); }
