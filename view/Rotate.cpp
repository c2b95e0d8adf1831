// The Turn menu: the picture turned by 90, 180 or 270 degrees clockwise or mirrored left to
// right, with the progress window and its Cancel.
#include "MdiView.h"

#include "Filters.h"
#include "frame/MdiFrame.h"
#include "frame/Timer.h"
#include "graphics/Pixels.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool SidesSwap(int code) { return code == 90 || code == 270; }

// Source rows are turned a band at a time: a quarter turn writes each band's pixels of a
// target row together, 16 pixels (a cache line) side by side.
constexpr int kBand = 16;

// Writes source rows y0 .. y1 - 1 of the w x h picture to their targets for the angle code:
// (x, y) goes to (h - 1 - y, x) at 90, (w - 1 - x, h - 1 - y) at 180, (y, w - 1 - x) at 270
// and (w - 1 - x, y) in the mirror.
void TurnBand(int code, const uint32_t* const* in, uint32_t* const* out, int w, int h, int y0, int y1)
{
    if (!SidesSwap(code)) {
        for (int y = y0; y < y1; ++y) std::reverse_copy(in[y], in[y] + w, out[code == 180 ? h - 1 - y : y]);
        return;
    }
    for (int x = 0; x < w; ++x) {
        if (code == 90) {
            uint32_t* to = out[x];
            for (int y = y0; y < y1; ++y) to[h - 1 - y] = in[y][x];
        } else {
            uint32_t* to = out[w - 1 - x];
            for (int y = y0; y < y1; ++y) to[y] = in[y][x];
        }
    }
}

} // namespace

void TViewForm::RotateBitmap(TBitmap* bitmap, int code)
{
    PrepareDisplayChange();
    const int w = bitmap->Width, h = bitmap->Height;
    // The turned picture is made before anything shows or changes. A quarter turn's bitmap
    // becomes the picture as it is. Rows of the picture's own size are copied back instead,
    // so that their fresh pages are first touched on the workers rather than painted white
    // here first.
    const bool pixels = w > 0 && h > 0;
    TBitmap quarter;
    QImage same;
    std::vector<uint32_t*> out;
    if (SidesSwap(code)) {
        quarter.Width = h;
        quarter.Height = w;
        if (pixels) out = filters::RowsOf(&quarter);
    } else if (pixels) {
        same = gfx::NewPixels(w, h);
        if (same.isNull()) throw EOutOfResources("Not enough storage is available to process this command");
        for (int y = 0; y < h; ++y) out.push_back(reinterpret_cast<uint32_t*>(same.scanLine(y)));
    }
    const std::vector<uint32_t*> source = pixels ? filters::RowsOf(bitmap) : std::vector<uint32_t*>();
    const std::vector<const uint32_t*> in(source.begin(), source.end());

    // The bands are turned on the workers while the rows are shown done in order; the workers
    // need not wait while the progress window is made and shown.
    std::optional<filters::TUnitPool> pool(std::in_place, pixels ? (h + kBand - 1) / kBand : 0, [&](int band) {
        TurnBand(code, in.data(), out.data(), w, h, band * kBand, std::min(h, (band + 1) * kBand));
    });
    const bool preview = FrameForm->PreviewOpen;
    TProgress progress("Turning " + Caption, h, !preview);
    for (int y = 0; y < h && !progress.Aborted(); ++y) {
        if (pixels) pool->WaitFor(y / kBand);
        progress.UnitDone();
    }
    pool.reset();
    if (progress.Aborted()) return; // the progress window closes as it goes

    if (SidesSwap(code)) {
        // The bitmap keeps its own format.
        quarter.PixelFormat = bitmap->PixelFormat;
        quarter.Transparent = bitmap->Transparent;
        bitmap->Assign(&quarter);
        quarter.Assign(nullptr); // the picture alone holds its pixels, so writing them copies nothing
    } else {
        filters::TUnitPool(pixels ? h : 0, [&](int y) {
            std::memcpy(source[size_t(y)], out[size_t(y)], size_t(w) * sizeof(uint32_t));
        }).WaitForAll();
        bitmap->Changed();
    }
    // The step is recorded while the progress window still holds Busy: no activation can
    // refresh the copy with the turned picture before it is written.
    if (!preview) {
        Modified = true;
        PushUndo(true);
    }
    progress.Close();
    HistogramArmed = false;
}

void TViewForm::SwapViewSize() { SetDisplaySize(Image1->Width, Image1->Height, true); }

void TViewForm::Turn(int code)
{
    if (FrameForm->AreaMode) PutSelectionBack();
    RotateBitmap(Image1->Picture->Bitmap, code);
    if (FrameForm->AbortRequest) return;
    if (SidesSwap(code)) {
        SwapViewSize();
        std::swap(BitmapWidth, BitmapHeight);
    }
    ActivateAfterProgress();
}

void TViewForm::N901Click(TObject*) { Turn(90); }
void TViewForm::N1801Click(TObject*) { Turn(180); }
void TViewForm::N2701Click(TObject*) { Turn(270); }
void TViewForm::Revers1Click(TObject*) { Turn(-1); }
