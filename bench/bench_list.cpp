// The thumbnail list's first build against vipsthumbnail on the same files in the same run:
// a folder of photos at two thumbnail sizes, and 1,000 small JPEGs made here (time to the
// first screenful, time to the whole grid, and the peak resident memory of a fresh process).
#include "MainWindow.h"

#include "FreshProcess.h"
#include "Photo.h"
#include "KitEntry.h"
#include "frame/Timer.h"
#include "frame/ImagingKit.h"
#include "list/MdiList.h"
#include "vcl/ModalSeam.h"
#include "win/Library.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <random>

namespace {

// Freely licensed photos of Debian's mate-backgrounds (GPL-2+), where installed.
constexpr const char* kPhotoFolder = "/usr/share/backgrounds/mate";

struct Folder {
    QString path;
    QStringList files;
};

// The photos, linked into a folder of their own (the list shows one folder).
Folder PhotoFolder(const QString& root)
{
    Folder f{root + "/photos", {}};
    QDir().mkpath(f.path);
    QDir dir(kPhotoFolder);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& fi : QDir(dir.filePath(sub)).entryInfoList({"*.jpg"}, QDir::Files)) {
            const QString link = f.path + "/" + sub + "-" + fi.fileName();
            if (QFile::link(fi.absoluteFilePath(), link)) f.files << link;
        }
    return f;
}

// count JPEGs of 640 x 480: gradients and noise, each a little different.
Folder SmallJpegs(const QString& root, int count)
{
    Folder f{root + "/small", {}};
    QDir().mkpath(f.path);
    std::minstd_rand random(7);
    QImage image(640, 480, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        for (int y = 0; y < 480; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < 640; ++x) {
                const int n = int(random() % 9);
                row[x] = qRgb((x + i) % 256, (y * 2 + n) % 256, (x + y + i * 7) % 256);
            }
        }
        const QString path = f.path + QString("/p%1.jpg").arg(i, 4, 10, QChar('0'));
        image.save(path, "JPG", 85);
        f.files << path;
    }
    return f;
}

void BindKit()
{
    if (pImgKitFileType && pImgKitFileLoad && pImgKitDisplayHdc && pImgKitMemFree) return;
    using bench::KitEntry;
    pImgKitFileType = KitEntry<ImgKitFileTypeProc>("libimgfile3.so", "ImgKitFileType");
    pImgKitFileLoad = KitEntry<ImgKitFileLoadProc>("libimgfile3.so", "ImgKitFileLoad");
    pImgKitDisplayHdc = KitEntry<ImgKitDisplayHdcProc>("libimgdsp3.so", "ImgKitDisplayHdc");
    pImgKitMemFree = KitEntry<ImgKitMemFreeProc>("libimgcom3.so", "ImgKitMemFree");
}

// Opens the folder as a JPEG list of thumbnail size s through the list command, as the user
// does, and closes it again. firstScreenMs: when the cells of the first screenful were done.
bool BuildList(const Folder& folder, int s, double* firstScreenMs = nullptr)
{
    FrameForm->CfgListSize = s;
    FrameForm->CfgMaxImageWidth = 700 < s + 10 ? s + 10 : 700;
    vcl::SetModalResponder([&](vcl::ModalCall& c) {
        auto* d = dynamic_cast<TOpenDialog*>(c.dialog);
        if (!d) return 0;
        d->FileName = (folder.path + "/x.jpg").toUtf8().constData();
        d->FilterIndex = 2;
        return 1;
    });
    QElapsedTimer clock;
    QTimer watch;
    bool seen = false;
    if (firstScreenMs) {
        // The percentage in the progress window's caption tells how far the build is.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (seen || !ListForm || !TimerForm) return;
            const int visible = (ListForm->ClientWidth / (s + 10)) * (ListForm->ClientHeight / (s + 25));
            const int shown = std::atoi(AnsiString(TimerForm->Caption).c_str());
            if (shown * ListForm->FileCount >= visible * 100) {
                *firstScreenMs = clock.nsecsElapsed() / 1e6;
                seen = true;
            }
        });
        watch.start(0);
    }
    clock.start();
    FrameForm->View1Click(FrameForm);
    watch.stop();
    const bool ok = ListForm && ListForm->FileCount == folder.files.size();
    vcl::SetModalResponder({});
    if (ListForm) FrameForm->View1Click(FrameForm);
    bench::Settle();
    return ok;
}

void Vipsthumbnail(const Folder& folder, int s, const QString& out)
{
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    bench::RunTool("vipsthumbnail", QStringList{"--size", QString::number(s), "-o", out + "/%s.jpg"} + folder.files);
}

// Child mode: one first build of the small JPEGs at size 80; prints the peak resident size in kB.
int MeasurePeak(int argc, char** argv, const char* folder)
{
    QTemporaryDir dir;
    bench::StartMainWindow(dir, argc, argv);
    BindKit();
    Folder f{folder, QDir(folder).entryList({"*.jpg"}, QDir::Files)};
    if (!BuildList(f, 80)) return 1;
    std::printf("%ld\n", bench::StatusKb("VmHWM"));
    return 0;
}

} // namespace

int Run(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--measure-peak") == 0) {
        int childArgc = 1;
        return MeasurePeak(childArgc, argv, argv[2]);
    }
    QTemporaryDir dir;
    bench::StartMainWindow(dir, argc, argv);
    BindKit();
    if (!pImgKitFileLoad) {
        std::fprintf(stderr, "imaging kit not found in %s\n", ZEMBRA_BIN_DIR);
        return 1;
    }
    bench::RunTool("vipsthumbnail", {"--vips-version"});
    const Folder photos = PhotoFolder(dir.path());
    const Folder small = SmallJpegs(dir.path(), 1000);
    std::printf("%lld photos from %s; %lld small JPEGs of 640 x 480\n", (long long)photos.files.size(), kPhotoFolder,
                (long long)small.files.size());

    struct Case {
        std::string name;
        const Folder* folder;
        int size;
    };
    std::vector<Case> cases;
    if (!photos.files.isEmpty()) {
        cases.push_back({"photos S=80", &photos, 80});
        cases.push_back({"photos S=256", &photos, 256});
    } else {
        std::printf("photos skipped: none in %s (apt-get install mate-backgrounds)\n", kPhotoFolder);
    }
    cases.push_back({"1000 small S=80", &small, 80});
    const QString vipsOut = dir.path() + "/vips";
    for (const Case& c : cases) {
        if (!BuildList(*c.folder, c.size)) {
            std::fprintf(stderr, "%s: the list did not build every cell\n", c.name.c_str());
            return 1;
        }
        bench::AddBestOfRuns(c.name + ": list", [c](benchmark::State& st) {
            for (auto _ : st)
                if (!BuildList(*c.folder, c.size)) st.SkipWithError("the list failed");
        }, 3);
        bench::AddBestOfRuns(c.name + ": vipsthumbnail", [c, vipsOut](benchmark::State& st) {
            for (auto _ : st) Vipsthumbnail(*c.folder, c.size, vipsOut);
        }, 3);
    }
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    double firstScreen = -1;
    BuildList(small, 80, &firstScreen);
    std::printf("\n%-18s %12s %16s %8s\n", "case", "list (ms)", "vipsthumbnail", "ratio");
    for (const Case& c : cases) {
        const double ours = bench::Best(recorder, c.name + ": list");
        const double theirs = bench::Best(recorder, c.name + ": vipsthumbnail");
        std::printf("%-18s %12.1f %16.1f %8.2f\n", c.name.c_str(), ours, theirs, ours / theirs);
    }
    std::printf("(goal: ratio at most 1.0)\n");
    std::printf("1000 small S=80: first screenful after %.1f ms\n", firstScreen);
    std::string out;
    long peakKb = -1;
    if (bench::OutputOfFreshProcess({"--measure-peak", small.path.toStdString()}, out)) peakKb = std::atol(out.c_str());
    std::printf("1000 small S=80: peak resident memory %.1f MB (goal under 200 MB)\n", peakKb / 1024.0);
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Run); }
