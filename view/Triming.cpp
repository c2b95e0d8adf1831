/*
 * Runs the trimming dialog over an image window: cuts in displayed pixels come from the settings,
 * change by arrows or panel clicks, and are carried out by the window's ApplyTrim. The frame is
 * drawn by inversion straight onto the picture, so a cut, the pen width or the picture may change
 * only while the frame is off. MoveCut and Button1Click therefore take it away first and draw it
 * again afterwards.
 */
#include "Triming.h"

#include "MdiView.h"
#include "frame/Command.h"
#include "frame/MdiFrame.h"
#include "view/OverView.h"

#include <algorithm>

TTrimForm* TrimForm = nullptr;

namespace {

// The up-downs hold 16-bit signed values.
constexpr int kUpDownLimit = 32767;

int PenWidthFor(int shownWidth, int shownHeight) { return shownWidth < 64 || shownHeight < 64 ? 1 : 2; }

} // namespace

bool TooSmallToTrim(int shownWidth, int shownHeight)
{
    // A picture 4 wide and 5 high still passes: one row can go and 4 x 4 stays.
    return shownWidth < 4 || shownHeight < 4 || (shownWidth == 4 && shownHeight == 4);
}

TRect TrimmedRect(const TViewForm& view, int64_t top, int64_t bottom, int64_t left, int64_t right)
{
    const int64_t iw = view.Image1->Width, ih = view.Image1->Height;
    const int64_t bw = view.BitmapWidth, bh = view.BitmapHeight;
    const int64_t x1 = bw * left / iw, y1 = bh * top / ih;
    // The displayed sizes must be above 0, as they divide. A picture 10 pixels wide shown at 100
    // with cuts of 41 and 52 gives x1 = 4 and x2 = 48 * 10 / 100 = 4, which the max raises to 5 so
    // that the rectangle is not empty.
    const int64_t x2 = std::max((iw - right) * bw / iw, x1 + 1), y2 = std::max((ih - bottom) * bh / ih, y1 + 1);
    return Rect(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2));
}

TTrimForm::TTrimForm(TComponent* Owner) : TSideSizesForm(Owner, CutTop, CutBottom, CutLeft, CutRight)
{
    static const FormHandler<TTrimForm> handlers[] = {
        Event("FormShow", &TTrimForm::FormShow),
        Event("FormCloseQuery", &TTrimForm::FormCloseQuery),
        Event("Button1Click", &TTrimForm::Button1Click),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Label1", Label1);
    Field("Panel1", Panel1);
    Field("Label2", Label2);
    Field("Label3", Label3);
    Field("Label4", Label4);
    Field("Label5", Label5);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("Triming");
}

TTrimForm::~TTrimForm() { BeforeDestruction(); }

bool TTrimForm::LeavesTooLittle(TSide side, int64_t v)
{
    const bool vertical = side == kTop || side == kBottom;
    const int64_t span = vertical ? View().Image1->Height : View().Image1->Width;
    // Flipping the lowest bit swaps top with bottom and left with right. On a span of 100 with 30
    // cut opposite, v = 66 leaves 4 and passes, 67 does not.
    const TSide opposite = static_cast<TSide>(side ^ 1);
    return span - v - Size(opposite) < 4;
}

void TTrimForm::SetFramePenWidth()
{
    FramePenWidth = PenWidthFor(View().Image1->Width, View().Image1->Height);
    View().Image1->Canvas->Pen->Width = FramePenWidth;
}

void TTrimForm::FitCuts()
{
    const int iw = View().Image1->Width, ih = View().Image1->Height;
    // Stored cuts of any size: the sums are formed in 64 bits.
    if (int64_t(ih) - CutTop - CutBottom < 4) CutTop = CutBottom = 0;
    if (int64_t(iw) - CutLeft - CutRight < 4) CutLeft = CutRight = 0;
    const int maxima[] = {ih - 4, ih - 4, iw - 4, iw - 4};
    for (TSide side : kSides) {
        // The range is set before the size, so that the position is not held to the previous
        // picture's range. A width of 40000 gives 39996, held to 32767.
        UpDownOf(side)->Max = std::min(maxima[side], kUpDownLimit);
        SetSize(side, Size(side));
    }
}

void TTrimForm::LoadCuts()
{
    TFrameForm* f = FrameForm;
    CutTop = std::max(f->CfgTrimUp, 0);
    CutBottom = std::max(f->CfgTrimDown, 0);
    CutLeft = std::max(f->CfgTrimLeft, 0);
    CutRight = std::max(f->CfgTrimRight, 0);
    FramePenWidth = PenWidthFor(View().Image1->Width, View().Image1->Height);
    FitCuts();
}

void TTrimForm::DrawTrimFrame()
{
    View().Image1->Canvas->Rectangle(TrimmedRect(View(), CutTop, CutBottom, CutLeft, CutRight));
    frameShown_ = !frameShown_;
    if (FrameForm->CfgOverView && OverViewForm) OverViewForm->ShowViewImage();
}

bool TTrimForm::RefitCuts()
{
    if (TooSmallToTrim(View().Image1->Width, View().Image1->Height)) return false;
    SetFramePenWidth();
    FitCuts();
    return true;
}

void TTrimForm::FormShow(TObject*)
{
    LoadCuts();
    TCanvas* canvas = View().Image1->Canvas;
    canvas->Pen->Color = clBlack;
    canvas->Pen->Width = FramePenWidth;
    // Black under pmNotXor inverts what it covers: a byte of 0x30 becomes 0xCF, and the same draw
    // again brings 0x30 back.
    canvas->Pen->Mode = pmNotXor;
    canvas->Pen->Style = psSolid;
    canvas->Brush->Style = bsClear;
    DrawTrimFrame();
}

void TTrimForm::FormCloseQuery(TObject*, bool&)
{
    if (frameShown_) DrawTrimFrame();
    View().Image1->Canvas->Pen->Mode = pmCopy;
}

void TTrimForm::MoveCut(TSide side, int32_t v)
{
    DrawTrimFrame();
    SetSize(side, v);
    DrawTrimFrame();
}

void TTrimForm::ArrowPressed(TSide side, TUDBtnType button)
{
    TUpDown* upDown = UpDownOf(side);
    const int position = upDown->Position;
    // The up-down has already moved here, while the cut has not. A step too far is taken back on
    // the up-down alone; btPrev shrinks the cut and needs no check.
    if (button == btNext && LeavesTooLittle(side, position)) {
        upDown->Position = position - 1;
        return;
    }
    MoveCut(side, position);
}

void TTrimForm::PanelPressed(TSide side, TMouseButton button)
{
    const int32_t v = ClickedSize(side, button);
    if (LeavesTooLittle(side, v)) return;
    MoveCut(side, v);
}

void TTrimForm::Button1Click(TObject*)
{
    if (Panel2->Caption == "0" && Panel3->Caption == "0" && Panel4->Caption == "0" && Panel5->Caption == "0") return;
    // ApplyTrim copies from the image's canvas, so a frame left on would end up in the trimmed
    // picture.
    DrawTrimFrame();
    View().ApplyTrim();
    // Closing takes the frame away: it is drawn again only while the dialog stays.
    if (!RefitCuts()) {
        ModalResult = mrOk;
        return;
    }
    DrawTrimFrame();
}
