// Compacting a thumbnail list of 5,000 entries, every other one marked for removal: the grid's
// kept cells moved forward and the four lists shortened, from the grid alone (the folder's files
// are gone before each compaction, so any reading of them would show as a wrong grid).
#include "ListWindow.h"

#include <cstdio>

namespace {

constexpr int kEntries = 5000;
constexpr int kSize = 80;

QImage Grid() { return ListForm->Image1->Picture->Bitmap->Image().copy(); }

QImage Cell(const QImage& grid, int columns, int i)
{
    const int s = kSize;
    return grid.copy((i % columns) * (s + 10), (i / columns) * (s + 25), s + 9, s + 24);
}

// One compaction: the list built from the files, the files removed, every odd entry marked and
// the list compacted in the timed part, which st (if any) is paused after. true when the grid
// holds the even cells in order.
bool Compact(const QString& folder, benchmark::State* st)
{
    if (st) st->PauseTiming();
    // Each cell a colour of its own, so that every cell of the grid differs.
    bench::WriteBmps(folder, kEntries, {8, 6}, [](QImage& image, int i) {
        image.fill(qRgb(i % 256, (i / 256) * 13 % 256, (i * 7) % 256));
    });
    if (!bench::OpenBmpList(folder, kSize, 700, kEntries)) return false;
    const QImage before = Grid();
    const int columns = ListForm->Columns;
    QDir(folder).removeRecursively();
    for (int i = 1; i < kEntries; i += 2) ListForm->FlagList->Strings[i] = "-";
    if (st) st->ResumeTiming();
    ListForm->CompactList();
    if (st) st->PauseTiming();
    bool ok = ListForm->FileCount == kEntries / 2 && ListForm->NameList->Count == kEntries / 2;
    const QImage after = Grid();
    for (int j = 0; ok && j < kEntries / 2; j += 97)
        ok = ListForm->NameList->Strings[j] == QString("p%1.bmp").arg(2 * j, 4, 10, QChar('0')).toUtf8().constData() &&
             Cell(after, columns, j) == Cell(before, columns, 2 * j);
    return ok && Cell(after, columns, kEntries / 2 - 1) == Cell(before, columns, kEntries - 2);
}

// Compact, with the timing resumed only once its copies of the grid are freed.
bool TimedCompact(const QString& folder, benchmark::State& st)
{
    const bool ok = Compact(folder, &st);
    st.ResumeTiming();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    bench::StartMainWindow(dir, argc, argv);
    const QString folder = dir.path() + "/list";
    if (!Compact(folder, nullptr)) {
        std::fprintf(stderr, "the compacted grid is not the kept cells in order\n");
        return 1;
    }
    bench::AddBestOfRuns("compact 5000 entries, every other removed", [folder](benchmark::State& st) {
        for (auto _ : st)
            if (!TimedCompact(folder, st)) st.SkipWithError("the compacted grid is wrong");
    }, 5);
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const double ms = recorder.bestMs["compact 5000 entries, every other removed"];
    std::printf("\ncompacting %d entries to %d: %.1f ms (goal under 100 ms)\n", kEntries, kEntries / 2, ms);
    if (ListForm) FrameForm->View1Click(FrameForm);
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}
