// The thumbnail list's copy command on 1,000 selected small files against
// `cp --preserve=mode,timestamps` of the same files in the same run, each into a fresh folder
// on the same disk, best of five, interleaved.
#include "ListWindow.h"

#include "view/DirectoryList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr int kFiles = 1000;

// A destination that has never held anything.
QString FreshFolder(const QString& root)
{
    static int n = 0;
    const QString path = root + QString("/to%1").arg(n++);
    QDir().mkpath(path);
    return path;
}

// The copy command with its destination dialog answered with dest and its closing message
// confirmed; true when the message reports every file copied.
bool CopyThroughList(const QString& dest)
{
    bool reported = false;
    vcl::SetModalResponder([&](vcl::ModalCall& c) {
        if (auto* d = dynamic_cast<TDirectoryListForm*>(c.form)) {
            d->Edit1->Text = dest.toUtf8().constData();
            d->Button1->Click();
            return int(mrNone);
        }
        reported = c.kind == vcl::ModalCall::Message && c.text == (std::to_string(kFiles) + " 個のファイルをコピーしました。").c_str();
        return int(mrOk);
    });
    ListForm->Copy1Click(ListForm);
    vcl::SetModalResponder({});
    return reported;
}

void Cp(const QStringList& files, const QString& dest)
{
    bench::RunTool("cp", QStringList{"--preserve=mode,timestamps"} + files + QStringList{dest});
}

// Every file in dest, byte for byte; the modification times too where `timesToo`.
bool SameFiles(const QStringList& files, const QString& dest, bool timesToo)
{
    for (const QString& path : files) {
        QFile a(path), b(dest + "/" + QFileInfo(path).fileName());
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll()) return false;
        if (timesToo && QFileInfo(a).lastModified() != QFileInfo(b).lastModified()) return false;
    }
    return true;
}

} // namespace

int ListCopy(int argc, char** argv)
{
    QTemporaryDir dir;
    bench::StartMainWindow(dir, argc, argv);
    // The destination dialog opens on the current folder and lists it: the bench's own folder,
    // so that where it is started does not weigh on the figure.
    QDir::setCurrent(dir.path());
    // BMPs of 40 x 30 (3.6 kB each), each a little different.
    const QStringList files = bench::WriteBmps(dir.path() + "/list", kFiles, {40, 30}, [](QImage& image, int i) {
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) image.setPixel(x, y, qRgb((x * 6 + i) % 256, (y * 8 + i / 7) % 256, (i * 13) % 256));
    });
    if (!bench::OpenBmpList(dir.path() + "/list", 80, 700, kFiles)) {
        std::fprintf(stderr, "the list did not show the %d files\n", kFiles);
        return 1;
    }
    ListForm->Selectall1Click(ListForm);
    const QString root = dir.path() + "/copies";
    {
        const QString ours = FreshFolder(root), theirs = FreshFolder(root);
        if (!CopyThroughList(ours) || !SameFiles(files, ours, false)) {
            std::fprintf(stderr, "the copy command did not copy every file whole\n");
            return 1;
        }
        Cp(files, theirs);
        if (!SameFiles(files, theirs, true)) {
            std::fprintf(stderr, "cp did not copy every file\n");
            return 1;
        }
        std::printf("modification times kept by the copy command: %s\n", SameFiles(files, ours, true) ? "yes" : "no");
    }
    // Each repetition copies into a folder of its own, made outside the time. The copies stay
    // until the end, so that no removal weighs on the next repetition's creations.
    auto add = [&](const std::string& name, std::function<bool(const QString&)> copy) {
        bench::AddBestOfRuns(name, [root, copy](benchmark::State& st) {
            for (auto _ : st) {
                st.PauseTiming();
                const QString dest = FreshFolder(root);
                st.ResumeTiming();
                if (!copy(dest)) st.SkipWithError("the copy failed");
            }
        }, 5);
    };
    add("copy command", CopyThroughList);
    add("cp", [&files](const QString& dest) {
        Cp(files, dest);
        return true;
    });
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const double ours = bench::Best(recorder, "copy command"), theirs = bench::Best(recorder, "cp");
    std::printf("\n%d files of %lld bytes: copy command %.1f ms, cp %.1f ms, ratio %.2f (goal at most 1.5)\n", kFiles,
                (long long)QFileInfo(files.first()).size(), ours, theirs, ours / theirs);
    FrameForm->View1Click(FrameForm);
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, ListCopy); }
