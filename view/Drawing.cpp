// The mouse on the picture: the drawing tools, colour picking and zoom by click.
#include "MdiView.h"

#include "Filters.h"
#include "FloodFill.h"
#include "frame/MdiFrame.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Tool codes: the Tags of the drawing bar's buttons. The shapes are the codes below kPoint.
constexpr int kRectangle = 49, kRoundRect = 50, kCircle = 51, kEllipse = 52, kLine = 53, kPoint = 54, kBrush = 55,
              kSpray = 56, kFill = 57, kEraser = 63;

bool IsShape(int tool) { return tool < kPoint; }
bool IsStroke(int tool) { return tool == kBrush || tool == kEraser; }

// The pen mode setting's low byte; a value that names no pen mode draws as a plain copy.
TPenMode SettingPenMode()
{
    const int mode = FrameForm->CfgPenMode & 0xFF;
    return mode <= pmNotXor ? static_cast<TPenMode>(mode) : pmCopy;
}

// The spray's own generator, the classic 15-bit one (0 .. 32767), never seeded: the same
// sequence in every run, whatever else in the process draws random numbers.
int SprayRandom()
{
    static uint32_t next = 1;
    next = next * 1103515245u + 12345u;
    return static_cast<int>(next / 65536 % 32768);
}

// The bitmap pixel under a display pixel of the picture. The products may pass 32 bits on a
// large picture; the quotients fit.
TPoint BitmapPoint(const TViewForm* v, int x, int y)
{
    return TPoint(static_cast<int>(int64_t(x) * v->BitmapWidth / v->Image1->Width),
                  static_cast<int>(int64_t(y) * v->BitmapHeight / v->Image1->Height));
}

void ShowPosition(int x, int y)
{
    FrameForm->StatusBar1->Panels->Items(1)->Text = "(" + IntToStr(x) + ", " + IntToStr(y) + ")";
}

} // namespace

void TViewForm::SetToolPen()
{
    TFrameForm* f = FrameForm;
    TCanvas* canvas = Image1->Canvas;
    const int tool = f->DrawTool;
    const TBrushStyle fillStyle = f->FillOn ? bsSolid : bsClear;
    canvas->Pen->Style = psSolid;
    if (IsShape(tool)) {
        // Black on pmNotXor inverts what it covers: the rubber band, drawn twice, leaves nothing.
        canvas->Brush->Color = clBlack;
        canvas->Brush->Style = fillStyle;
        canvas->Pen->Color = clBlack;
        canvas->Pen->Width = f->PenWidth;
    } else if (tool == kPoint || IsStroke(tool)) {
        canvas->Brush->Color = f->PenColor;
        canvas->Brush->Style = bsSolid;
        canvas->Pen->Color = f->PenColor;
        canvas->Pen->Width = 1;
    } else if (tool == kSpray || tool == kFill) {
        canvas->Brush->Color = f->FillColor;
        canvas->Brush->Style = fillStyle;
        canvas->Pen->Color = f->PenColor;
        canvas->Pen->Width = tool == kSpray ? f->PenWidth : 1;
    }
}

void TViewForm::Image1MouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TFrameForm* f = FrameForm;
    if (!IsActiveForm() || f->Busy) return;
    if (Tag == 1) {
        Tag = 0;
        // The click that activated the window does nothing more.
        if (Button == mbLeft) return;
    }
    if (f->DrawMode) {
        const TPoint b = BitmapPoint(this, X, Y);
        TCanvas* canvas = Image1->Canvas;
        if (Button == mbLeft) {
            f->Dragging = true;
            UpdateImageState(true);
            if (f->DrawTool == kEraser) {
                // The eraser paints with the colour it is pressed on, which stays the pen colour.
                f->Panel3->Color = canvas->Pixels[b.x][b.y];
                f->PenColor = f->Panel3->Color;
            }
            SetToolPen();
            canvas->MoveTo(b.x, b.y);
            f->DragStart = b;
            f->DragLast = b;
            const int tool = f->DrawTool;
            if (tool == kPoint || tool == kBrush || tool == kSpray || tool == kEraser) DrawDab(false, f->DragStart);
            // The rubber band stands from the press on, so that each move and the release take
            // away one that was drawn: a band of no length is a dot for a wide line.
            if (IsShape(tool)) DrawShape(pmNotXor, f->DragStart, f->DragLast);
            // The strokes that follow are as wide as the pen; the dab was drawn with 1.
            if (IsStroke(tool)) canvas->Pen->Width = f->PenWidth;
        } else if (Button == mbRight) {
            f->Panel3->Color = canvas->Pixels[b.x][b.y];
            f->PenColor = f->Panel3->Color;
            SetToolPen();
        }
        ShowPosition(X, Y);
    } else if (f->AreaMode) {
        SetSelectionCorner(Button, X, Y);
    } else {
        ZoomByClick(Button, Shift);
    }
}

void TViewForm::Image1MouseMove(TObject*, TShiftState, int X, int Y)
{
    TFrameForm* f = FrameForm;
    if (!IsActiveForm() || f->Busy) return;
    if (f->DrawMode) {
        const TPoint b = BitmapPoint(this, X, Y);
        if (f->Dragging) {
            if (IsShape(f->DrawTool)) {
                DrawShape(pmNotXor, f->DragStart, f->DragLast);
                f->DragLast = b;
                DrawShape(pmNotXor, f->DragStart, f->DragLast);
            } else {
                f->DragLast = b;
                if (f->DrawTool != kFill) DrawDab(true, f->DragLast);
            }
        } else {
            f->Panel7->Color = Image1->Canvas->Pixels[b.x][b.y];
            f->Panel7->Repaint();
            f->ShowRGBValues(true);
        }
    }
    ShowPosition(X, Y);
}

void TViewForm::Image1MouseUp(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    TFrameForm* f = FrameForm;
    if (!IsActiveForm() || f->Busy) return;
    const TPoint b = BitmapPoint(this, X, Y);
    if (f->Dragging) {
        TCanvas* canvas = Image1->Canvas;
        const int tool = f->DrawTool;
        if (IsShape(tool)) {
            // The last rubber band goes first, with the pen it was drawn with: a pen mode that
            // reads the picture is to meet the picture, and the release need not be where the
            // band stands. Then the final shape, in its real colours.
            DrawShape(pmNotXor, f->DragStart, f->DragLast);
            canvas->Brush->Color = f->FillColor;
            canvas->Brush->Style = f->FillOn ? bsSolid : bsClear;
            canvas->Pen->Color = f->PenColor;
            canvas->Pen->Style = psSolid;
            DrawShape(SettingPenMode(), f->DragStart, b);
            SetToolPen();
        } else if (tool == kFill) {
            // The fill starts where the button went down, wherever it comes up.
            DrawDab(false, f->DragStart);
            f->DrawTool = kFill;
            f->SpeedButton57->Down = true;
            f->UpDown1->Position = f->PenWidth;
        } else if (IsStroke(tool)) {
            canvas->Pen->Width = 1;
            DrawDab(false, b);
        }
        canvas->Pen->Mode = pmCopy;
        f->Dragging = false;
        Modified = true;
        PushUndo(true);
        UpdateImageState(true);
    }
    ShowPosition(X, Y);
}

void TViewForm::DrawShape(int mode, TPoint start, TPoint end)
{
    TCanvas* canvas = Image1->Canvas;
    canvas->Pen->Mode = static_cast<TPenMode>(mode);
    const int x1 = start.x, y1 = start.y, x2 = end.x, y2 = end.y;
    switch (FrameForm->DrawTool) {
    case kRectangle:
        canvas->Rectangle(x1, y1, x2, y2);
        break;
    case kRoundRect: {
        // Signed: a drag up and to the left gives a negative corner size.
        const int c = (x2 - x1 < y2 - y1 ? x2 - x1 : y2 - y1) / 5;
        canvas->RoundRect(x1, y1, x2, y2, c, c);
        break;
    }
    case kCircle: {
        const int64_t dx = x2 - x1, dy = y2 - y1;
        const int r = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
        canvas->Ellipse(x1 - r, y1 - r, x1 + r, y1 + r);
        break;
    }
    case kEllipse:
        canvas->Ellipse(x1, y1, x2, y2);
        break;
    case kLine:
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
        break;
    default:
        break;
    }
}

void TViewForm::DrawDab(bool continuing, TPoint p)
{
    TFrameForm* f = FrameForm;
    TCanvas* canvas = Image1->Canvas;
    const int tool = f->DrawTool;
    const int r = (f->PenWidth - 1) / 2;
    canvas->Pen->Mode = tool > kSpray ? pmCopy : SettingPenMode();
    auto dot = [&] {
        // A single pixel ignores the pen mode.
        if (r == 0) canvas->Pixels[p.x][p.y] = f->PenColor;
        else canvas->Ellipse(p.x - r, p.y - r, p.x + r, p.y + r);
    };
    switch (tool) {
    case kPoint:
        dot();
        break;
    case kBrush:
    case kEraser:
        if (continuing) canvas->LineTo(p.x, p.y);
        else dot();
        break;
    case kSpray:
        SprayAt(p);
        break;
    case kFill: {
        f->Busy = true;
        FillSeedColor = canvas->Pixels[p.x][p.y];
        FillSeedRed = FillSeedColor & 0xFF;
        FillSeedGreen = FillSeedColor >> 8 & 0xFF;
        FillSeedBlue = FillSeedColor >> 16 & 0xFF;
        FillTolerance = f->CfgVaguePaint;
        FloodFill(p);
        f->Busy = false;
        break;
    }
    default:
        break;
    }
}

void TViewForm::SprayAt(TPoint p)
{
    TFrameForm* f = FrameForm;
    const int R = f->PenWidth / 2 + 3;
    const int n = R * R / 3;
    TCanvas* canvas = Image1->Canvas;
    for (int i = 0; i < n; ++i) {
        const int x = p.x - R + SprayRandom() * 2 * R / 32767;
        const int y = p.y - R + SprayRandom() * 2 * R / 32767;
        canvas->Pixels[x][y] = f->PenColor;
    }
}

void TViewForm::FloodFill(TPoint p)
{
    TBitmap* bitmap = Image1->Picture->Bitmap;
    const std::vector<uint32_t*> rows = filters::RowsOf(bitmap);
    const filters::TFillSeed seed(FillSeedColor, FillTolerance);
    // The runs are written past the canvas.
    if (!filters::FloodFill({rows.data(), bitmap->Width, bitmap->Height}, p, Image1->Canvas->Pen->Color, seed).empty())
        Image1->Invalidate();
}

void TViewForm::ZoomByClick(TMouseButton button, TShiftState shift)
{
    const bool fit = shift.Contains(ssShift);
    FrameForm->StatusBar1->Panels->Items(1)->Text = "";
    if (button == mbLeft || button == mbRight) {
        Zoom(button == mbRight, fit);
        return;
    }
    SetDisplaySize(Image1->Height, Image1->Width, fit);
    PushUndo(false);
    UpdateImageState(false);
}
