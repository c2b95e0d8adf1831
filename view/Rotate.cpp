// The Turn menu: the picture turned by 90, 180 or 270 degrees clockwise or mirrored left to
// right, with the progress window and its Cancel.
#include "MdiView.h"

#include "frame/MdiFrame.h"
#include "frame/Timer.h"
#include "graphics/Pixels.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Where source pixel (x, y) of a w x h picture goes for the angle code.
TPoint TurnedPosition(int code, int x, int y, int w, int h)
{
    switch (code) {
    case 90: return TPoint(h - 1 - y, x);
    case 180: return TPoint(w - 1 - x, h - 1 - y);
    case 270: return TPoint(y, w - 1 - x);
    default: return TPoint(w - 1 - x, y); // -1: the mirror
    }
}

bool SidesSwap(int code) { return code == 90 || code == 270; }

} // namespace

void TViewForm::RotateBitmap(TBitmap* bitmap, int code)
{
    PrepareDisplayChange();
    const int w = bitmap->Width, h = bitmap->Height;
    const int tw = SidesSwap(code) ? h : w, th = SidesSwap(code) ? w : h;
    // The turned picture is made before anything shows or changes.
    QImage turned;
    if (tw > 0 && th > 0) {
        turned = gfx::NewPixels(tw, th);
        if (turned.isNull()) throw EOutOfResources("Not enough storage is available to process this command");
    }
    const bool preview = FrameForm->PreviewOpen;
    TProgress progress("Turning " + Caption, h, !preview);
    std::vector<uint32_t*> target(static_cast<size_t>(th));
    for (int y = 0; y < th && tw > 0; ++y) target[static_cast<size_t>(y)] = reinterpret_cast<uint32_t*>(turned.scanLine(y));
    for (int y = 0; y < h && !progress.Aborted(); ++y) {
        const auto* row = w > 0 ? static_cast<const uint32_t*>(bitmap->ScanLine[y]) : nullptr;
        for (int x = 0; x < w; ++x) {
            const TPoint to = TurnedPosition(code, x, y, w, h);
            target[static_cast<size_t>(to.y)][to.x] = row[x];
        }
        progress.UnitDone();
    }
    if (progress.Aborted()) return; // the progress window closes as it goes

    bitmap->Width = tw;
    bitmap->Height = th;
    for (int y = 0; y < th && tw > 0; ++y)
        std::memcpy(bitmap->ScanLine[y], turned.constScanLine(y), size_t(tw) * sizeof(uint32_t));
    bitmap->Changed();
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
