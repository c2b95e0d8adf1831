#include "Histgram.h"

#include "frame/Command.h"
#include "frame/MdiFrame.h"
#include "view/MdiView.h"
#include "view/OverView.h"
#include "view/Text.h"

#include <algorithm>
#include <cstdint>

THistgramForm* HistgramForm = nullptr;

namespace {

constexpr int kSampleSide = 100;
constexpr int kNumberPoints = 8;
constexpr TColor kGraphColours[3] = {0x0000FF, 0x00FF00, 0xFF0000};

} // namespace

std::pair<int, int> HistogramSampleSize(int width, int height)
{
    int w = width, h = height;
    if (w <= 0 || h <= 0) return {0, 0};
    // A long thin copy keeps one row or column rather than none.
    while (w > kSampleSide || h > kSampleSide) {
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    return {w, h};
}

THistogramBins CountHistogram(TBitmap& sample)
{
    const int w = sample.Width, h = sample.Height;
    std::array<std::array<int64_t, 32>, 3> counts{};
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const uint32_t*>(sample.ScanLine[y]);
        for (int x = 0; x < w; ++x) {
            const uint32_t c = row[x];
            counts[0][((c >> 16) & 0xFF) / 8] += 1;
            counts[1][((c >> 8) & 0xFF) / 8] += 1;
            counts[2][(c & 0xFF) / 8] += 1;
        }
    }
    THistogramBins bins{};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 32; ++i) bins[k][i] = static_cast<int>((counts[k][i] * 100 / w) / h);
    return bins;
}

int HistogramScale(const THistogramBins& bins)
{
    int m = 0;
    for (const auto& colour : bins) m = std::max(m, *std::max_element(colour.begin(), colour.end()));
    return (m / 10 + (m % 10 != 0 ? 1 : 0)) * 10;
}

THistgramForm::THistgramForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<THistgramForm> handlers[] = {
        Event("FormShow", &THistgramForm::FormShow),
        Event("FormCloseQuery", &THistgramForm::FormCloseQuery),
        Event("FormClose", &THistgramForm::FormClose),
        Event("FormActivate", &THistgramForm::FormActivate),
        Event("FormDeactivate", &THistgramForm::FormDeactivate),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Image1", Image1);
    InitForm("Histgram");
}

THistgramForm::~THistgramForm()
{
    if (HistgramForm == this) HistgramForm = nullptr;
}

void THistgramForm::DrawAxes()
{
    const int W = Image1->Width, H = Image1->Height;
    AxesBitmap->Width = W;
    AxesBitmap->Height = H;
    TCanvas* c = AxesBitmap->Canvas;
    c->Brush->Color = clBtnFace;
    c->Brush->Style = bsSolid;
    c->FillRect(Rect(0, 0, W, H));
    c->Pen->Color = clBlack;
    c->Pen->Width = 1;
    c->Pen->Style = psSolid;
    c->Polyline({Point(10, 0), Point(10, H - 11), Point(W - 11, H - 11), Point(W - 11, 0)});
    c->MoveTo(6, H - 85);
    c->LineTo(9, H - 85);
    c->MoveTo(W - 10, H - 85);
    c->LineTo(W - 7, H - 85);
    c->TextOut(W - 8, H - 75, "%");
    c->Font->Size = kNumberPoints;
    for (int n = 0; n <= 16; ++n) {
        const int x = 10 + 14 * n;
        c->MoveTo(x, H - 10);
        c->LineTo(x, H - 10 + (n % 2 == 0 ? 3 : 1));
        if (n % 4 == 0 && n < 16) c->TextOut(x - 3 * (n / 4), H - 9, IntToStr(16 * n));
    }
}

void THistgramForm::DrawAxesOnly()
{
    if (!AxesBitmap) return;
    Image1->Canvas->StretchDraw(Rect(0, 0, Image1->Width, Image1->Height), AxesBitmap.get());
}

void THistgramForm::DrawHistogram()
{
    TFrameForm* f = FrameForm;
    if (!AxesBitmap || !f->CurrentCopy || !IsOpenChild(ActiveView)) return;
    if (!ActiveView->HistogramArmed) {
        ActiveView->HistogramArmed = true;
        return;
    }
    const auto [w, h] = HistogramSampleSize(f->CurrentCopy->Width, f->CurrentCopy->Height);
    if (w == 0) {
        DrawAxesOnly();
        return;
    }
    auto surface = std::make_unique<TBitmap>();
    surface->Width = w;
    surface->Height = h;
    surface->Canvas->StretchDraw(Rect(0, 0, w, h), f->CurrentCopy);
    const THistogramBins bins = CountHistogram(*surface);
    const int scale = HistogramScale(bins);

    const int W = Image1->Width, H = Image1->Height;
    surface->Width = AxesBitmap->Width;
    surface->Height = AxesBitmap->Height;
    TCanvas* c = surface->Canvas;
    c->Draw(0, 0, AxesBitmap.get());
    c->Brush->Color = clBtnFace;
    c->Brush->Style = bsSolid;
    c->Pen->Color = clBlack;
    c->Font->Size = kNumberPoints;
    c->TextOut(W - 11, H - 85, IntToStr(scale / 2));
    for (int k = 0; k < 3; ++k) {
        c->Pen->Color = kGraphColours[k];
        for (int i = 0; i < 32; ++i) {
            const int x = 13 + 7 * i, y = H - 11 - bins[k][i] * 150 / scale;
            if (i == 0) c->MoveTo(x, y);
            else c->LineTo(x, y);
        }
    }
    Image1->Canvas->StretchDraw(Rect(0, 0, W, H), surface.get());
}

void THistgramForm::FormShow(TObject*)
{
    TFrameForm* f = FrameForm;
    f->CfgHistgram = true;
    f->Histgram1->Checked = true;
    f->SpeedButton43->Down = true;
    PlaceOnDesktop(*this, f->CfgHgLeft, f->CfgHgTop);
    const int n = ImageWindowCount();
    const bool view = n > 0 && IsOpenChild(ActiveView);
    // With undo off the copy is not kept up to date: take it now, without the selection frame.
    if (!f->CfgCanUndo && view && f->CurrentCopy) {
        if (f->AreaMode) ActiveView->PutSelectionBack();
        TBitmap* picture = ActiveView->Image1->Picture->Bitmap;
        f->CurrentCopy->Width = picture->Width;
        f->CurrentCopy->Height = picture->Height;
        f->CurrentCopy->Canvas->Draw(0, 0, picture);
        if (f->AreaMode) {
            ActiveView->DrawSelectionFrame();
            if (f->TextMode && TextForm) {
                TextForm->RenderText();
                TTextForm::DrawAreaFrame();
            }
        }
    }
    AxesBitmap = std::make_unique<TBitmap>();
    DrawAxes();
    if (n == 0) {
        DrawAxesOnly();
    } else if (view) {
        ActiveView->HistogramArmed = true;
        DrawHistogram();
    }
}

void THistgramForm::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    TFrameForm* f = FrameForm;
    f->CfgHgLeft = Left;
    f->CfgHgTop = Top;
    f->CfgHistgram = false;
    f->Histgram1->Checked = false;
    f->SpeedButton43->Down = false;
    AxesBitmap.reset();
}

void THistgramForm::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void THistgramForm::FormActivate(TObject*) { ToolWindowActivated(); }

void THistgramForm::FormDeactivate(TObject*) { ToolWindowDeactivated(); }
