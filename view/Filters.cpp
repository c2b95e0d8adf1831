// The Effect menu: the filter commands and the frame they share (dialog, progress window
// with Cancel, write-back and undo step).
#include "MdiView.h"

#include "Bright.h"
#include "Contrast.h"
#include "Filters.h"
#include "Framing.h"
#include "MonoColor.h"
#include "RGB.h"
#include "frame/MdiFrame.h"
#include "frame/Timer.h"
#include "graphics/Pixels.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace filters {

int WorkerThreads()
{
    // Asking the system for its cores reads a file: once is enough.
    static const int workers = [] {
        const int cores = std::max(1, int(std::thread::hardware_concurrency()));
        return cores >= 8 ? cores - 1 : cores;
    }();
    return workers;
}

// The workers of every pool, made at the first pool and kept waiting for the next: making a
// thread costs some twenty microseconds, and the interface thread would make a pool's worth
// before every filter's progress window, and wait for them to end after it.
class TUnitPool::TWorkers {
public:
    static TWorkers& Shared()
    {
        static TWorkers workers;
        return workers;
    }

    // The workers take the pool's chunks from now on; one pool at a time.
    void Join(TUnitPool* pool)
    {
        {
            std::lock_guard lock(mutex_);
            if (pool_) throw std::logic_error("a pool of workers is already running");
            pool_ = pool;
            ++round_;
        }
        wake_.notify_all();
    }

    // Returns once no worker takes the pool's chunks any more.
    void Leave()
    {
        std::unique_lock lock(mutex_);
        pool_ = nullptr; // no worker comes to it late
        left_.wait(lock, [this] { return busy_ == 0; });
    }

    ~TWorkers()
    {
        {
            std::lock_guard lock(mutex_);
            end_ = true;
        }
        wake_.notify_all();
        threads_.clear(); // joins
    }

private:
    TWorkers()
    {
        for (int i = 0, n = WorkerThreads(); i < n; ++i) {
            try {
                threads_.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                if (threads_.empty()) throw;
                break; // fewer workers take every chunk all the same
            }
        }
    }

    // A worker's life: each pool once, until the program's end.
    void Serve()
    {
        uint64_t served = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return end_ || (pool_ && round_ != served); });
            if (end_) return;
            served = round_;
            TUnitPool* pool = pool_;
            ++busy_;
            lock.unlock();
            pool->Work();
            lock.lock();
            if (--busy_ == 0) left_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, left_;
    TUnitPool* pool_ = nullptr; // the pool whose chunks the workers take
    uint64_t round_ = 0;        // counts the pools, so that a worker serves each once
    int busy_ = 0;              // workers in a pool's chunks
    bool end_ = false;
    std::vector<std::jthread> threads_;
};

TUnitPool::TUnitPool(int units, std::function<void(int)> unit) : units_(units), unit_(std::move(unit))
{
    if (units <= 0) return;
    // Small enough for the bar to move evenly and a Cancel to wait for little work.
    chunk_ = std::max(1, units / (WorkerThreads() * 16));
    chunks_ = (units + chunk_ - 1) / chunk_;
    done_ = std::make_unique<std::atomic<int>[]>(static_cast<size_t>(chunks_));
    TWorkers::Shared().Join(this);
}

TUnitPool::~TUnitPool()
{
    stop_ = true;
    if (chunks_ > 0) TWorkers::Shared().Leave();
}

std::vector<uint32_t*> RowsOf(TBitmap* bitmap)
{
    std::vector<uint32_t*> rows(static_cast<size_t>(bitmap->Height));
    if (bitmap->Width > 0)
        for (int y = 0; y < bitmap->Height; ++y) rows[static_cast<size_t>(y)] = static_cast<uint32_t*>(bitmap->ScanLine[y]);
    return rows;
}

void TUnitPool::WaitFor(int unit) const
{
    const std::atomic<int>& done = done_[unit / chunk_];
    if (done.load(std::memory_order_acquire)) return;
    std::unique_lock lock(doneMutex_);
    chunkDone_.wait(lock, [&] { return done.load(std::memory_order_acquire) != 0; });
}

void TUnitPool::WaitForAll() const
{
    for (int u = 0; u < units_; u += chunk_) WaitFor(u);
}

void TUnitPool::Work()
{
    gfx::ClearUpperRegisters();
    for (int c = next_++; c < chunks_ && !stop_; c = next_++) {
        const int end = std::min(units_, (c + 1) * chunk_);
        for (int u = c * chunk_; u < end; ++u) unit_(u);
        {
            std::lock_guard lock(doneMutex_);
            done_[c].store(1, std::memory_order_release);
        }
        chunkDone_.notify_all();
    }
}

} // namespace filters

namespace {

using filters::TFilterRows;
using TUnit = std::function<void(const TFilterRows&, int unit)>;
using filters::RowsOf;
using filters::TUnitPool;

// What one filter run computes: Units units in order, against a progress bar of BarUnits.
struct TFilterJob {
    int Units = 0;
    int BarUnits = 0;
    TProgress::TPercentRule Percent; // null: k * 100 / BarUnits
    bool StartFromSource = false;    // the result starts as a copy of the source
    TUnit Unit;
    std::function<void(const TFilterRows&)> AfterUnits; // once all units ran, unless cancelled
};

// One unit per row, y = 0 .. H - 1.
TFilterJob RowJob(const TBitmap* source, TUnit unit)
{
    TFilterJob job;
    job.Units = job.BarUnits = source->Height;
    job.Unit = std::move(unit);
    return job;
}

// Progress windows shown by the filters so far.
int progressRuns = 0;

// Runs unit(0) .. unit(units - 1) on the worker threads and waits for them all.
void OnWorkers(int units, std::function<void(int)> unit)
{
    TUnitPool(units, std::move(unit)).WaitForAll();
}

// The unit that copies row y of w pixels.
auto RowCopy(const std::vector<uint32_t*>& to, const std::vector<const uint32_t*>& from, int w)
{
    return [&to, &from, w](int y) { std::memcpy(to[size_t(y)], from[size_t(y)], size_t(w) * sizeof(uint32_t)); };
}

// Copies h rows of w pixels side by side.
void CopyRows(const std::vector<uint32_t*>& to, const std::vector<const uint32_t*>& from, int w, int h)
{
    if (w > 0) OnWorkers(h, RowCopy(to, from, w));
}

// Steps 5 to 10 of every filter: the result in a temporary bitmap while the progress window
// shows the advance, then over the source, Modified and an undo step. After a Cancel the
// source, Modified and the undo history are as they were.
void RunFilter(TViewForm& view, TBitmap* source, const TFilterJob& job)
{
    const int w = source->Width, h = source->Height;
    // The result's pixels are left unpainted: the units write every one of them, or the copy
    // of the source does. Its pages are first touched, and faulted in, on the workers.
    QImage result;
    if (w > 0 && h > 0) {
        result = gfx::NewPixels(w, h);
        if (result.isNull()) throw EOutOfResources("Not enough storage is available to process this command");
    }
    const std::vector<uint32_t*> pixels = RowsOf(source);
    const std::vector<const uint32_t*> in(pixels.begin(), pixels.end());
    std::vector<uint32_t*> out(static_cast<size_t>(h));
    if (w > 0)
        for (int y = 0; y < h; ++y) out[size_t(y)] = reinterpret_cast<uint32_t*>(result.scanLine(y));

    const TFilterRows rows{in.data(), out.data(), w, h};
    const auto units = [&](int u) { job.Unit(rows, u); };
    // The workers need not wait while the progress window is made and shown: they begin with
    // the copy of the source where the result starts from it, else with the units.
    std::optional<TUnitPool> pool;
    if (job.StartFromSource)
        pool.emplace(w > 0 ? h : 0, RowCopy(out, in, w));
    else
        pool.emplace(job.Units, units);
    TProgress progress("Drawing " + view.Caption, job.BarUnits, true, job.Percent);
    ++progressRuns;
    if (job.StartFromSource) {
        pool->WaitForAll();
        pool.reset();
        pool.emplace(job.Units, units);
    }
    for (int u = 0; u < job.Units && !progress.Aborted(); ++u) {
        pool->WaitFor(u);
        progress.UnitDone();
    }
    pool.reset();
    if (progress.Aborted()) return; // the progress window closes as it goes
    if (job.AfterUnits) job.AfterUnits(rows);
    // The result over the source at the same size: a copy of the rows.
    CopyRows(pixels, std::vector<const uint32_t*>(out.begin(), out.end()), w, h);
    source->Changed();
    progress.Close();
    result = QImage();
    view.Modified = true;
    view.PushUndo(true);
}

// Shows a filter's dialog, held in its global pointer while it lives, reads its parameters
// and deletes it; false, with AbortRequest set, unless it closed with OK.
template <class Form, class Read>
bool AskParameters(Form*& global, Form* dialog, Read read)
{
    std::unique_ptr<Form> owned(dialog);
    global = dialog;
    const TModalResult result = dialog->ShowModal();
    read(*dialog);
    owned.reset();
    global = nullptr;
    if (result == mrOk) return true;
    FrameForm->AbortRequest = true;
    return false;
}

// The one-slider dialog of `kind`; its slider's position in `position`.
bool AskSlider(TViewForm& view, int kind, int& position)
{
    auto* dialog = new TBrightForm(&view);
    dialog->FilterKind = kind;
    return AskParameters(BrightForm, dialog, [&](TBrightForm& d) { position = d.TrackBar1->Position; });
}

// A handler's steps, then the window's refresh when they ran a progress window.
void WithProgress(TViewForm& view, const std::function<void()>& steps)
{
    const int before = progressRuns;
    steps();
    if (progressRuns != before) view.ActivateAfterProgress();
}

// A handler's step: the worker on the picture or, in area mode, on the selection, which then
// goes back unless the worker was cancelled (or always, where `alwaysBack`).
void FilterPictureOrSelection(TViewForm& view, void (TViewForm::*worker)(TBitmap*), bool alwaysBack)
{
    WithProgress(view, [&] {
        if (!FrameForm->AreaMode) {
            (view.*worker)(view.Image1->Picture->Bitmap);
            return;
        }
        (view.*worker)(FrameForm->WorkBitmap);
        if (alwaysBack || !FrameForm->AbortRequest) view.PutSelectionBack();
    });
}

// The outline handlers: their dialog comes first, and the selection always goes back.
void Outline(TViewForm& view, int kind, bool paint)
{
    int strength = 0;
    if (!AskSlider(view, kind, strength)) return;
    if (strength == 0) return;
    WithProgress(view, [&] {
        if (!FrameForm->AreaMode) {
            view.ApplySobel(view.Image1->Picture->Bitmap, strength, paint);
            return;
        }
        view.ApplySobel(FrameForm->WorkBitmap, strength, paint);
        view.PutSelectionBack();
    });
}

} // namespace

void TViewForm::Bright1Click(TObject*) { FilterPictureOrSelection(*this, &TViewForm::ApplyBrightness, false); }
void TViewForm::Contrast1Click(TObject*) { FilterPictureOrSelection(*this, &TViewForm::ApplyContrast, false); }
void TViewForm::Sobel1Click(TObject*) { Outline(*this, 5, false); }
void TViewForm::PaintSobel1Click(TObject*) { Outline(*this, 6, true); }
void TViewForm::Edge1Click(TObject*) { FilterPictureOrSelection(*this, &TViewForm::ApplyEdgeEnhance, false); }
void TViewForm::Flat1Click(TObject*) { FilterPictureOrSelection(*this, &TViewForm::ApplyBlur, true); }
void TViewForm::Median1Click(TObject*) { FilterPictureOrSelection(*this, &TViewForm::ApplyMedian, false); }
void TViewForm::Posterisation1Click(TObject*) { FilterPictureOrSelection(*this, &TViewForm::ApplyPosterize, false); }
void TViewForm::Mosaic1Click(TObject*) { FilterPictureOrSelection(*this, &TViewForm::ApplyMosaic, false); }
void TViewForm::Negative1Click(TObject*) { FilterPictureOrSelection(*this, &TViewForm::ApplyNegative, true); }
void TViewForm::RGB1Click(TObject*) { FilterPictureOrSelection(*this, &TViewForm::ApplyRGB, false); }
void TViewForm::MonoColor1Click(TObject*) { FilterPictureOrSelection(*this, &TViewForm::ApplyMonoColor, false); }
void TViewForm::Framing1Click(TObject*) { FilterPictureOrSelection(*this, &TViewForm::ApplyFraming, false); }

void TViewForm::ApplyBrightness(TBitmap* source)
{
    int p = 0;
    if (!AskSlider(*this, 0, p)) return;
    if (p == 0) return;
    RunFilter(*this, source, RowJob(source, [p](const TFilterRows& r, int y) { filters::BrightnessRow(r, y, p); }));
}

void TViewForm::ApplyContrast(TBitmap* source)
{
    int a = 0, b = 0;
    if (!AskParameters(ContrastForm, new TContrastForm(this), [&](TContrastForm& d) {
            a = d.TrackBar1->Position;
            b = d.TrackBar2->Position;
        }))
        return;
    if (a == 0 && b == 0) return;
    // One table for the three channels.
    auto table = std::make_shared<std::array<int32_t, 256>>();
    filters::ContrastTable(a, b, table->data());
    RunFilter(*this, source,
              RowJob(source, [table](const TFilterRows& r, int y) { filters::ContrastRow(r, y, table->data()); }));
}

void TViewForm::ApplyEdgeEnhance(TBitmap* source)
{
    int p = 0;
    if (!AskSlider(*this, 1, p)) return;
    if (p == 0) return;
    RunFilter(*this, source, RowJob(source, [p](const TFilterRows& r, int y) { filters::EdgeEnhanceRow(r, y, p); }));
}

void TViewForm::ApplyBlur(TBitmap* source)
{
    RunFilter(*this, source, RowJob(source, [](const TFilterRows& r, int y) { filters::BlurRow(r, y); }));
}

void TViewForm::ApplyMedian(TBitmap* source)
{
    int p = 0;
    if (!AskSlider(*this, 3, p)) return;
    RunFilter(*this, source, RowJob(source, [p](const TFilterRows& r, int y) { filters::MedianRow(r, y, p); }));
}

void TViewForm::ApplyPosterize(TBitmap* source)
{
    int bits = 0;
    if (!AskSlider(*this, 4, bits)) return;
    RunFilter(*this, source,
              RowJob(source, [bits](const TFilterRows& r, int y) { filters::PosterizeRow(r, y, bits); }));
}

void TViewForm::ApplyMosaic(TBitmap* source)
{
    int b = 0;
    if (!AskSlider(*this, 2, b)) return;
    const int h = source->Height;
    TFilterJob job;
    job.Units = job.BarUnits = (h + b - 1) / b;
    job.Percent = [b, h](int k) { return std::min<int64_t>(100, static_cast<int64_t>(k) * b * 100 / h); };
    job.Unit = [b](const TFilterRows& r, int row) { filters::MosaicRow(r, row, b); };
    RunFilter(*this, source, job);
}

void TViewForm::ApplyNegative(TBitmap* source)
{
    RunFilter(*this, source, RowJob(source, [](const TFilterRows& r, int y) { filters::NegativeRow(r, y); }));
}

void TViewForm::ApplyRGB(TBitmap* source)
{
    int dr = 0, dg = 0, db = 0;
    if (!AskParameters(RGBForm, new TRGBForm(this), [&](TRGBForm& d) {
            dr = d.TrackBar1->Position;
            dg = d.TrackBar2->Position;
            db = d.TrackBar3->Position;
        }))
        return;
    if (dr == 0 && dg == 0 && db == 0) return;
    RunFilter(*this, source,
              RowJob(source, [=](const TFilterRows& r, int y) { filters::RGBRow(r, y, dr, dg, db); }));
}

void TViewForm::ApplyMonoColor(TBitmap* source)
{
    // The dialog stores its choice on OK; the filter reads it from the settings.
    if (!AskParameters(MonoColorForm, new TMonoColorForm(this), [](TMonoColorForm&) {})) return;
    const TColor tint = FrameForm->CfgMonochrome ? 0 : FrameForm->CfgMonoColor;
    RunFilter(*this, source,
              RowJob(source, [tint](const TFilterRows& r, int y) { filters::MonoColorRow(r, y, tint); }));
}

void TViewForm::ApplyFraming(TBitmap* source)
{
    if (!AskParameters(FramingForm, new TFramingForm(this), [](TFramingForm&) {})) return;
    const TFrameForm* f = FrameForm;
    const auto bands = std::make_shared<filters::TFramingBands>(source->Width, source->Height, f->CfgFramingWidth,
                                                                f->CfgFramingShape, f->CfgFramingRatio);
    const int w = bands->Band; // the width as the bands take it
    TFilterJob job;
    job.Units = bands->Units();
    job.BarUnits = 4 * w;
    job.Percent = [w](int u) { return static_cast<int64_t>(u) * 100 / w / 4; };
    job.StartFromSource = true;
    job.Unit = [bands](const TFilterRows& r, int u) { bands->Unit(r, u); };
    RunFilter(*this, source, job);
}

void TViewForm::ApplySobel(TBitmap* source, int32_t strength, bool paint)
{
    TFilterJob job;
    job.Units = std::max(0, source->Height - 2); // rows 1 .. H - 2
    job.BarUnits = source->Height;
    job.Unit = [strength, paint](const TFilterRows& r, int u) { filters::SobelRow(r, u + 1, strength, paint); };
    job.AfterUnits = [](const TFilterRows& r) { filters::SobelBorder(r); };
    RunFilter(*this, source, job);
}
