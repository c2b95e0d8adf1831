// The thumbnail list's first build against vipsthumbnail on the same files in the same run:
// a folder of photos at two thumbnail sizes, a folder of PNGs read through the image plug-in,
// and 1,000 small JPEGs made here (time to the first screenful, time to the whole grid, and the
// peak resident memory of a fresh process). The same cases run offscreen and then, in a fresh
// process, on a private X server.
#include "MainWindow.h"

#include "Command.h"
#include "FreshProcess.h"
#include "Photo.h"
#include "KitEntry.h"
#include "Xvfb.h"
#include "frame/Timer.h"
#include "frame/ImagingKit.h"
#include "list/MdiList.h"
#include "vcl/ModalSeam.h"
#include "win/Library.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <random>

namespace {

// Freely licensed photos and pictures of Debian's mate-backgrounds (GPL-2+), where installed.
constexpr const char* kPhotoFolder = "/usr/share/backgrounds/mate";
// The list dialog's file types: JPEG, and all files (PNG has no reader of its own).
constexpr int kJpegType = 2, kAllFilesType = 8;
// The big progressive photo's decode on one thread bounds the photos' builds: now and then a
// run of it is slow.
constexpr int kRepetitions = 5;

struct Folder {
    QString path;
    QStringList files;
};

// The package's files that match `pattern`, linked into the folder `name` of their own (the
// list shows one folder).
Folder LinkedFolder(const QString& root, const QString& name, const QString& pattern)
{
    Folder f{root + "/" + name, {}};
    QDir().mkpath(f.path);
    QDir dir(kPhotoFolder);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& fi : QDir(dir.filePath(sub)).entryInfoList({pattern}, QDir::Files)) {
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

// A folder another run of the benchmark made.
Folder MadeFolder(const QString& path)
{
    Folder f{path, {}};
    for (const QFileInfo& fi : QDir(path).entryInfoList(QDir::Files, QDir::Name)) f.files << fi.absoluteFilePath();
    return f;
}

struct Case {
    std::string name;
    Folder folder;
    int size;
    int type;
};

// The cases on the folders under root, made there by MakeFolders.
std::vector<Case> Cases(const QString& root)
{
    const Folder photos = MadeFolder(root + "/photos"), pngs = MadeFolder(root + "/pngs");
    std::vector<Case> cases;
    if (!photos.files.isEmpty()) {
        cases.push_back({"photos S=80", photos, 80, kJpegType});
        cases.push_back({"photos S=256", photos, 256, kJpegType});
    }
    if (!pngs.files.isEmpty())
        cases.push_back({std::to_string(pngs.files.size()) + " PNGs S=80 (plug-in)", pngs, 80, kAllFilesType});
    cases.push_back({"1000 small S=80", MadeFolder(root + "/small"), 80, kJpegType});
    return cases;
}

void MakeFolders(const QString& root)
{
    const Folder photos = LinkedFolder(root, "photos", "*.jpg"), pngs = LinkedFolder(root, "pngs", "*.png");
    const Folder small = SmallJpegs(root, 1000);
    std::printf("%lld photos and %lld PNGs from %s; %lld small JPEGs of 640 x 480\n", (long long)photos.files.size(),
                (long long)pngs.files.size(), kPhotoFolder, (long long)small.files.size());
    if (photos.files.isEmpty() || pngs.files.isEmpty())
        std::printf("photos or PNGs skipped: none in %s (apt-get install mate-backgrounds)\n", kPhotoFolder);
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

// The main window of a run whose Windows folder holds the PNG plug-in of the build, as the
// program's run command puts it there, with the kit bound from the program folder.
void StartWithPlugin(const QTemporaryDir& dir, int argc, char** argv)
{
    const QString system = dir.path() + "/platform/Windows/System";
    QDir().mkpath(system);
    QFile::copy(QString(ZEMBRA_BIN_DIR) + "/ifpng.spi", system + "/ifpng.spi");
    bench::StartMainWindow(dir, argc, argv);
    BindKit();
}

// Whether every cell of the grid shows a picture: the middle row of each thumbnail box (which
// every placed picture crosses) is not all background.
bool EveryCellHasPicture(int s)
{
    const QImage& grid = ListForm->Image1->Picture->Bitmap->Image();
    const QRgb background = qRgb(192, 192, 192); // clBtnFace
    for (int i = 0; i < ListForm->FileCount; ++i) {
        const int x = (i % ListForm->Columns) * (s + 10) + 5, y = (i / ListForm->Columns) * (s + 25) + 5 + s / 2;
        bool drawn = false;
        for (int dx = 0; dx < s && !drawn; ++dx) drawn = grid.pixel(x + dx, y) != background;
        if (!drawn) return false;
    }
    return true;
}

// Opens the case's folder through the list command, as the user does, and closes it again;
// false when the list did not show every file (with a picture in every cell, when asked).
// firstScreenMs: when the cells of the first screenful were done.
bool BuildList(const Case& c, double* firstScreenMs = nullptr, bool checkCells = false)
{
    const int s = c.size;
    FrameForm->CfgListSize = s;
    FrameForm->CfgMaxImageWidth = 700 < s + 10 ? s + 10 : 700;
    vcl::SetModalResponder([&](vcl::ModalCall& call) {
        auto* d = dynamic_cast<TOpenDialog*>(call.dialog);
        if (!d) return 0;
        d->FileName = (c.folder.path + "/x").toUtf8().constData();
        d->FilterIndex = c.type;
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
    const bool ok = ListForm && ListForm->FileCount == c.folder.files.size() && (!checkCells || EveryCellHasPicture(s));
    vcl::SetModalResponder({});
    if (ListForm) FrameForm->View1Click(FrameForm);
    bench::Settle();
    return ok;
}

// vipsthumbnail on the case's files into out; a Failure with its command and what it said when
// it fails.
void Vipsthumbnail(const Case& c, const QString& out)
{
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    bench::RunTool("vipsthumbnail", QStringList{"--size", QString::number(c.size), "-o", out + "/%s.jpg"} + c.folder.files);
}

// The case's list built once through the list command; a Failure when it did not show every
// file (with a picture in every cell, when asked).
void CheckedBuild(const Case& c, double* firstScreenMs = nullptr, bool checkCells = false)
{
    if (!BuildList(c, firstScreenMs, checkCells))
        throw bench::Failure(c.name + ": the list did not build " + (checkCells ? "a picture in every cell" : "every cell") +
                             " of " + c.folder.path.toStdString());
}

// Both sides of every case once, untimed, then timed, interleaved; prints the table under the
// platform's name. A side that fails stops the benchmark.
void RunCases(const std::vector<Case>& cases, const QString& scratch, const std::string& where)
{
    const QString vipsOut = scratch + "/vips";
    for (const Case& c : cases) {
        CheckedBuild(c, nullptr, true);
        Vipsthumbnail(c, vipsOut);
    }
    for (const Case& c : cases) {
        bench::AddBestOfRuns(c.name + ": list", [c](benchmark::State& st) {
            for (auto _ : st) CheckedBuild(c);
        }, kRepetitions);
        bench::AddBestOfRuns(c.name + ": vipsthumbnail", [c, vipsOut](benchmark::State& st) {
            for (auto _ : st) Vipsthumbnail(c, vipsOut);
        }, kRepetitions);
    }
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    double firstScreen = -1;
    const Case& small = cases.back();
    CheckedBuild(small, &firstScreen);
    std::printf("\n%s\n%-26s %12s %16s %8s\n", where.c_str(), "case", "list (ms)", "vipsthumbnail", "ratio");
    for (const Case& c : cases) {
        const double ours = bench::Best(recorder, c.name + ": list");
        const double theirs = bench::Best(recorder, c.name + ": vipsthumbnail");
        std::printf("%-26s %12.1f %16.1f %8.2f\n", c.name.c_str(), ours, theirs, ours / theirs);
    }
    std::printf("(goal: ratio at most 1.0)\n");
    std::printf("%s: first screenful after %.1f ms\n", small.name.c_str(), firstScreen);
}

// Child mode: one first build of the small JPEGs at size 80; prints the peak resident size in kB.
int MeasurePeak(int argc, char** argv, const char* folder)
{
    QTemporaryDir dir;
    bench::StartMainWindow(dir, argc, argv);
    BindKit();
    CheckedBuild({"small", MadeFolder(folder), 80, kJpegType});
    std::printf("%ld\n", bench::StatusKb("VmHWM"));
    return 0;
}

// The private X server's screen.
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// Child mode: the cases on the folders under root, on the display the parent started.
int RunOnX(int argc, char** argv, const QString& root)
{
    QTemporaryDir dir;
    StartWithPlugin(dir, argc, argv);
    const std::string where = "X display " + qEnvironmentVariable("DISPLAY").toStdString() + " (Xvfb, " +
                              std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24, platform " +
                              QGuiApplication::platformName().toStdString() + ")";
    RunCases(Cases(root), dir.path(), where);
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

} // namespace

int Run(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--measure-peak") == 0) {
        int childArgc = 1;
        return MeasurePeak(childArgc, argv, argv[2]);
    }
    if (argc >= 3 && std::strcmp(argv[1], "--on-x") == 0) {
        const QString root = argv[2];
        argv[2] = argv[0];
        return RunOnX(argc - 2, argv + 2, root);
    }
    QTemporaryDir dir;
    StartWithPlugin(dir, argc, argv);
    if (!pImgKitFileLoad) throw bench::Failure(std::string("imaging kit not found in ") + ZEMBRA_BIN_DIR);
    MakeFolders(dir.path());
    const std::vector<Case> cases = Cases(dir.path());
    RunCases(cases, dir.path(), "offscreen");
    std::string out;
    if (!bench::OutputOfFreshProcess({"--measure-peak", cases.back().folder.path.toStdString()}, out))
        throw bench::Failure("the fresh process measuring the peak memory failed");
    std::printf("%s: peak resident memory %.1f MB (goal under 200 MB)\n", cases.back().name.c_str(),
                std::atol(out.c_str()) / 1024.0);

    // The same cases in a fresh process on a private X server, the benchmark's flags with them.
    bench::Xvfb x;
    if (std::string why; !x.Start(kScreenWidth, kScreenHeight, why)) throw bench::Failure(why);
    std::vector<std::string> child{"/proc/self/exe", "--on-x", dir.path().toStdString()};
    child.insert(child.end(), argv + 1, argv + argc);
    const bench::Ended onX = bench::Spawn(child, {"DISPLAY=" + x.Name(), "QT_QPA_PLATFORM=xcb"});
    std::fputs(onX.out.c_str(), stdout);
    if (!onX.ok) throw bench::Failure(bench::FailureText(child, onX));
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Run); }
