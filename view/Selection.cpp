// The selection: a framed rectangle of the picture, its work bitmap, and the clipboard.
#include "MdiView.h"

#include "OverView.h"
#include "Text.h"
#include "frame/MdiFrame.h"
#include "vcl/Clipbrd.h"

#include <memory>

namespace {

// The frame colours, by AreaColorIndex.
constexpr TColor kAreaColors[] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                                  clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};

// A display coordinate or length in bitmap pixels, truncated; the product is formed in 64 bits
// so that a large picture cannot overflow it.
int ToBitmap(int shown, int bitmapSide, int shownSide)
{
    return static_cast<int>(static_cast<int64_t>(shown) * bitmapSide / shownSide);
}

// One side of the selection kept inside the picture: moved back first, then shrunk.
void FitSpan(int& first, int& last, int32_t& size, int shownSide)
{
    if (last <= shownSide - 1) return;
    last = shownSide - 1;
    first = last - size + 1;
    if (first < 0) {
        first = 0;
        size = last - first + 1;
    }
}

// The picture as it is shown: IW x IH.
std::unique_ptr<TBitmap> ShownPicture(TViewForm& view)
{
    auto shown = std::make_unique<TBitmap>();
    shown->Width = view.Image1->Width;
    shown->Height = view.Image1->Height;
    shown->Canvas->StretchDraw(Rect(0, 0, shown->Width, shown->Height), view.Image1->Picture->Bitmap);
    return shown;
}

// The selected display pixels of the shown picture, right and bottom included.
std::unique_ptr<TBitmap> SelectedPixels(TBitmap& shown, const TRect& area)
{
    auto selected = std::make_unique<TBitmap>();
    selected->Width = area.Right - area.Left + 1;
    selected->Height = area.Bottom - area.Top + 1;
    selected->Canvas->CopyRect(Rect(0, 0, selected->Width, selected->Height), shown.Canvas,
                               Rect(area.Left, area.Top, area.Right + 1, area.Bottom + 1));
    return selected;
}

// The clipboard's picture, as a bitmap of its own; null, after a message, when it is too
// large for one.
std::unique_ptr<TBitmap> ClipboardPicture()
{
    auto picture = std::make_unique<TBitmap>();
    try {
        picture->Assign(Clipboard());
    } catch (const EOutOfResources&) {
        ShowMessage("クリップボードのイメージが大きすぎて貼り付けできません。");
        return nullptr;
    }
    return picture;
}

// A paste's one copy onto the picture, with the raster operation of the settings.
void PasteOnto(TCanvas* canvas, const TRect& r, TGraphic* graphic)
{
    canvas->CopyMode = FrameForm->CfgCopyMode;
    canvas->StretchDraw(r, graphic);
    canvas->CopyMode = cmSrcCopy;
}

// A changed picture: marked, recorded in the undo history and copied for the next step.
void RecordChange(TViewForm& view)
{
    view.Modified = true;
    view.PushUndo(true);
    view.UpdateImageState(true);
}

// The selection's new size, framed again from its corner.
void ResizeSelection(TViewForm& view, int width, int height)
{
    view.PutSelectionBack();
    FrameForm->AreaWidth = width;
    FrameForm->AreaHeight = height;
    view.DrawSelectionFrame();
    TTextForm::ShowInSelection();
}

} // namespace

TRect TViewForm::SelectionBlock() const
{
    const int iw = Image1->Width, ih = Image1->Height;
    return Rect(ToBitmap(AreaRect.Left, BitmapWidth, iw), ToBitmap(AreaRect.Top, BitmapHeight, ih),
                ToBitmap(AreaRect.Right, BitmapWidth, iw), ToBitmap(AreaRect.Bottom, BitmapHeight, ih));
}

// A block of no pixels has nothing under it to put back: a frame there would stay in the
// picture.
void TViewForm::DrawSelectionOutline()
{
    const TRect block = SelectionBlock();
    if (block.Width() <= 0 || block.Height() <= 0) return;
    TCanvas* canvas = Image1->Canvas;
    canvas->Pen->Color = FrameForm->AreaColor;
    canvas->Pen->Width = 2;
    canvas->Pen->Style = psSolid;
    canvas->Brush->Style = bsClear;
    canvas->Rectangle(block.Left + 1, block.Top + 1, block.Right, block.Bottom);
}

void TViewForm::DrawSelectionFrame()
{
    if (AreaFrameShown || Tag == 2) return;
    TFrameForm* f = FrameForm;
    AreaRect.Right = AreaRect.Left + f->AreaWidth - 1;
    AreaRect.Bottom = AreaRect.Top + f->AreaHeight - 1;
    FitSpan(AreaRect.Left, AreaRect.Right, f->AreaWidth, Image1->Width);
    FitSpan(AreaRect.Top, AreaRect.Bottom, f->AreaHeight, Image1->Height);
    const TRect block = SelectionBlock();
    f->WorkBitmap->Width = block.Width();
    f->WorkBitmap->Height = block.Height();
    f->WorkBitmap->Canvas->CopyRect(Rect(0, 0, block.Width(), block.Height()), Image1->Canvas, block);
    f->WorkBitmapBlock = block;
    DrawSelectionOutline();
    TStatusBar* bar = f->StatusBar1;
    bar->Panels->Items(2)->Text = IntToStr(f->AreaWidth) + " * " + IntToStr(f->AreaHeight);
    bar->Panels->Items(3)->Text = "(" + IntToStr(AreaRect.Left) + ", " + IntToStr(AreaRect.Top) + ")";
    AreaFrameShown = true;
    if (f->CfgOverView && !f->TextMode && OverViewForm) OverViewForm->ShowViewImage();
}

// The pixels go back where they were captured: the selection or the zoom may have changed
// since, and stale pixels must not be scaled into another place.
void TViewForm::PutSelectionBack()
{
    if (Tag == 2) return;
    Image1->Canvas->Draw(FrameForm->WorkBitmapBlock.Left, FrameForm->WorkBitmapBlock.Top, FrameForm->WorkBitmap);
    AreaFrameShown = false;
}

void TViewForm::SetSelectionCorner(TMouseButton button, int x, int y)
{
    if (button == mbLeft) {
        if (x > Image1->Width - 4 || y > Image1->Height - 4) return;
        PutSelectionBack();
        AreaRect.Left = x;
        AreaRect.Top = y;
    } else if (button == mbRight) {
        if (x < AreaRect.Left + 4 || y < AreaRect.Top + 4) return;
        PutSelectionBack();
        AreaRect.Right = x;
        AreaRect.Bottom = y;
        FrameForm->AreaWidth = AreaRect.Right - AreaRect.Left + 1;
        FrameForm->AreaHeight = AreaRect.Bottom - AreaRect.Top + 1;
    } else {
        return;
    }
    DrawSelectionFrame();
    TTextForm::ShowInSelection();
}

void TViewForm::SelectionKey(uint16_t key, TShiftState shift)
{
    TFrameForm* f = FrameForm;
    switch (key) {
    case VK_ADD:
    case VK_PRIOR: {
        const int nw = f->AreaWidth * 11 / 10, nh = f->AreaHeight * 11 / 10;
        if (nw <= Image1->Width && nh <= Image1->Height) ResizeSelection(*this, nw, nh);
        break;
    }
    case VK_SUBTRACT:
    case VK_NEXT: {
        const int nw = f->AreaWidth * 10 / 11, nh = f->AreaHeight * 10 / 11;
        if (nw >= 24 && nh >= 24) ResizeSelection(*this, nw, nh);
        break;
    }
    case VK_HOME:
    case VK_NUMPAD0:
        if (shift.Contains(ssCtrl)) AreaRect = Rect(0, 0, 100, 100);
        ResizeSelection(*this, 100, 100);
        break;
    default:
        break;
    }
}

void TViewForm::Areasetting1Click(TObject*)
{
    TFrameForm* f = FrameForm;
    if (f->AreaMode && f->TextMode) {
        f->SpeedButton15->Down = true;
        return;
    }
    if (f->AreaMode) {
        PutSelectionBack();
    } else {
        if (f->StretchMode) Stretch1Click(this);
        if (f->DrawMode) {
            f->ReleaseDrawTool();
            Image1->Cursor = crDefault;
        }
    }
    const bool on = !f->AreaMode;
    f->AreaMode = on;
    Areasetting1->Checked = on;
    f->SpeedButton15->Down = on;
    f->SpeedButton17->Enabled = on;
    Areacolor1->Enabled = on;
    if (on) {
        DrawSelectionFrame();
    } else {
        f->StatusBar1->Panels->Items(2)->Text = "";
        f->StatusBar1->Panels->Items(3)->Text = "";
        if (f->CfgOverView && OverViewForm) OverViewForm->ShowViewImage();
    }
}

TViewForm::TLeftModes TViewForm::LeaveModes()
{
    const TLeftModes modes{FrameForm->TextMode, FrameForm->AreaMode};
    if (modes.Text)
        Text1Click(this);
    else if (modes.Area)
        Areasetting1Click(this);
    return modes;
}

void TViewForm::RestoreModes(const TLeftModes& modes)
{
    if (modes.Text)
        Text1Click(this);
    else if (modes.Area)
        Areasetting1Click(this);
}

void TViewForm::Areacolor1Click(TObject*)
{
    TFrameForm* f = FrameForm;
    f->AreaColorIndex = f->AreaColorIndex + 1;
    if (f->AreaColorIndex >= 16) f->AreaColorIndex = 0;
    f->AreaColor = kAreaColors[f->AreaColorIndex];
    TTextForm::DrawAreaFrame();
}

void TViewForm::Copytoclipboard1Click(TObject*)
{
    if (FrameForm->TextMode) return;
    std::unique_ptr<TBitmap> taken;
    if (FrameForm->AreaMode) {
        PutSelectionBack(); // the copy must not hold the frame
        std::unique_ptr<TBitmap> shown = ShownPicture(*this);
        DrawSelectionFrame();
        taken = SelectedPixels(*shown, AreaRect);
    } else {
        taken = ShownPicture(*this);
    }
    Clipboard()->Assign(taken.get());
}

// The frame comes back only after the undo copy is taken: a frame in that copy would come
// back into the picture with an undo.
void TViewForm::Cuttoclipboard1Click(TObject*)
{
    if (FrameForm->TextMode) return;
    TCanvas* canvas = Image1->Canvas;
    canvas->Pen->Color = clBlack;
    canvas->Pen->Style = psSolid;
    canvas->Brush->Color = clBlack;
    canvas->Brush->Style = bsSolid;
    std::unique_ptr<TBitmap> taken;
    if (FrameForm->AreaMode) {
        PutSelectionBack();
        taken = SelectedPixels(*ShownPicture(*this), AreaRect);
        const int iw = Image1->Width, ih = Image1->Height;
        // Drawn with the pen width the frame left (2).
        canvas->Rectangle(ToBitmap(AreaRect.Left + 1, BitmapWidth, iw), ToBitmap(AreaRect.Top + 1, BitmapHeight, ih),
                          ToBitmap(AreaRect.Right, BitmapWidth, iw), ToBitmap(AreaRect.Bottom, BitmapHeight, ih));
    } else {
        taken = ShownPicture(*this);
        TBitmap* picture = Image1->Picture->Bitmap;
        canvas->Rectangle(0, 0, picture->Width, picture->Height);
    }
    Clipboard()->Assign(taken.get());
    RecordChange(*this);
    if (FrameForm->AreaMode) DrawSelectionFrame();
}

void TViewForm::Pastefromclipboard1Click(TObject*)
{
    if (FrameForm->TextMode) return;
    std::unique_ptr<TBitmap> c = ClipboardPicture();
    if (!c) return;
    const int iw = Image1->Width, ih = Image1->Height;
    if (FrameForm->AreaMode) {
        const TRect block = SelectionBlock();
        auto fitted = std::make_unique<TBitmap>();
        fitted->Width = block.Width();
        fitted->Height = block.Height();
        fitted->Canvas->StretchDraw(Rect(0, 0, block.Width(), block.Height()), c.get());
        PutSelectionBack();
        PasteOnto(Image1->Canvas, block, fitted.get());
    } else {
        PasteOnto(Image1->Canvas, Rect(0, 0, ToBitmap(c->Width, BitmapWidth, iw), ToBitmap(c->Height, BitmapHeight, ih)),
                  c.get());
    }
    RecordChange(*this);
    if (FrameForm->AreaMode) {
        AreaFrameShown = false;
        DrawSelectionFrame();
    }
}

void TViewForm::Pastewithlocation1Click(TObject*)
{
    if (!FrameForm->AreaMode || FrameForm->TextMode) return;
    std::unique_ptr<TBitmap> c = ClipboardPicture();
    if (!c) return;
    const int iw = Image1->Width, ih = Image1->Height;
    const TRect block = SelectionBlock();
    PutSelectionBack();
    PasteOnto(Image1->Canvas,
              Rect(block.Left, block.Top, block.Left + ToBitmap(c->Width, BitmapWidth, iw),
                   block.Top + ToBitmap(c->Height, BitmapHeight, ih)),
              c.get());
    RecordChange(*this);
    DrawSelectionFrame();
}

void TViewForm::Clearclipboard1Click(TObject*) { Clipboard()->Clear(); }
