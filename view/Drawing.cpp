// The mouse on the picture: the drawing tools, colour picking and zoom by click.
#include "MdiView.h"

#include "frame/MdiFrame.h"
#include "graphics/GdiRaster.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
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

// A row of the picture's pixels, read straight: the fill reads every pixel of its region, and
// the canvas's per-pixel calls would cost several times the fill itself.
const QRgb* PixelRow(const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); }

// The fill's test of a colour against the colour at its start point.
class SeedColor {
public:
    explicit SeedColor(const TViewForm& v)
        : colour_(v.FillSeedColor), red_(v.FillSeedRed), green_(v.FillSeedGreen), blue_(v.FillSeedBlue),
          tolerance_(v.FillTolerance), stored_(gdi::ToQRgb(v.FillSeedColor) & 0x00FFFFFFu)
    {
    }
    bool Matches(TColor c) const
    {
        if (tolerance_ == 0) return c == colour_;
        return std::abs(static_cast<int>(c & 0xFF) - red_) <= tolerance_ &&
               std::abs(static_cast<int>(c >> 8 & 0xFF) - green_) <= tolerance_ &&
               std::abs(static_cast<int>(c >> 16 & 0xFF) - blue_) <= tolerance_;
    }
    // A pixel as the picture stores it; an exact match is tested without converting it.
    bool Matches(QRgb pixel) const
    {
        if (tolerance_ == 0) return (colour_ & 0xFF000000u) == 0 && (pixel & 0x00FFFFFFu) == stored_;
        return Matches(static_cast<TColor>(gdi::FromQRgb(pixel)));
    }

private:
    TColor colour_;
    int red_, green_, blue_, tolerance_;
    uint32_t stored_;
};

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

bool TViewForm::MatchesSeedColor(TColor c) const
{
    return SeedColor(*this).Matches(c);
}

std::pair<int, int> TViewForm::FillSpan(TPoint p)
{
    const SeedColor seed(*this);
    QImage& image = Image1->Picture->Bitmap->Image();
    const int w = image.width();
    // Outside the picture nothing matches, as the canvas reads it.
    const QRgb* row = p.y >= 0 && p.y < image.height() ? PixelRow(image, p.y) : nullptr;
    auto matches = [&](int x) { return row && x >= 0 && x < w && seed.Matches(row[x]); };
    int l = p.x;
    while (matches(l)) --l;
    ++l;
    int r = p.x + 1;
    while (matches(r)) ++r;
    --r;
    // Runs of one or two pixels stay as they are. A wider one gets what the current pen's
    // one-pixel line from l to r + 1 would paint in pmCopy, written straight into the row.
    if (r - l >= 2) {
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(p.y));
        std::fill(out + l, out + r + 1, gdi::ToQRgb(ColorToRGB(Image1->Canvas->Pen->Color)));
    }
    return {l, r};
}

namespace {

// One pending call of the scan-line fill: the run through its start point, followed upward
// and then downward row by row. A nested fill is a further call on the work list, which so
// visits the same points in the same order as calls on the stack would, at any depth.
struct FillCall {
    enum Stage { kNewRow, kScan, kLookBack };
    int y0, l0, r0;      // the start row and its run
    int dir = -1;        // -1 on the upward pass, +1 on the downward one
    int row = 0;         // the row being scanned
    int pl = 0, pr = 0;  // the run that carries the pass on
    int cl = 0, cr = 0;  // the run of the row before
    bool found = false;  // a run of three pixels or more was found in this row
    Stage stage = kNewRow;
    int i = 0;           // the next column of the scan or of the look-back

    FillCall(TPoint start, std::pair<int, int> run)
        : y0(start.y), l0(run.first), r0(run.second), row(start.y - 1), pl(run.first), pr(run.second) {}

    // After the upward pass the downward one; false when both are done.
    bool EndPass()
    {
        if (dir > 0) return false;
        dir = 1;
        row = y0 + 1;
        pl = l0;
        pr = r0;
        stage = kNewRow;
        return true;
    }

    // Goes on until a nested fill is due (its start point) or the call ends (nothing).
    template <class Matches, class Span>
    std::optional<TPoint> Advance(int height, const Matches& matches, const Span& span)
    {
        for (;;) {
            switch (stage) {
            case kNewRow:
                if (row < 0 || row >= height) {
                    if (!EndPass()) return std::nullopt;
                    break;
                }
                cl = pl;
                cr = pr;
                found = false;
                i = cl;
                stage = kScan;
                break;
            case kScan:
                while (i <= cr) {
                    const int x = i;
                    if (!matches(x, row)) {
                        ++i;
                    } else if (found) {
                        // Only the first wide run carries the pass; every further pixel starts a fill.
                        ++i;
                        return TPoint(x, row);
                    } else {
                        const auto [l, r] = span(TPoint(x, row));
                        if (r - l >= 2) {
                            pl = l;
                            pr = r;
                            found = true;
                        }
                        i = r + 1;
                    }
                }
                if (!found) {
                    if (!EndPass()) return std::nullopt;
                    break;
                }
                i = pl;
                stage = kLookBack;
                break;
            case kLookBack: {
                // What sticks out of the new run beside the previous one, on the previous row.
                const int back = row - dir;
                while (i <= pr) {
                    const int x = i;
                    if (x >= cl && x <= cr) {
                        i = cr + 1;
                    } else {
                        ++i;
                        if (matches(x, back)) return TPoint(x, back);
                    }
                }
                row += dir;
                stage = kNewRow;
                break;
            }
            }
        }
    }
};

} // namespace

void TViewForm::FloodFill(TPoint p)
{
    const QImage& image = Image1->Picture->Bitmap->Image();
    if (p.x < 0 || p.y < 0 || p.x >= image.width() || p.y >= image.height()) return;
    // A pen colour that matches would be found again in the painted runs, without end; it is
    // compared as it paints (a system colour as its RGB value).
    if (MatchesSeedColor(static_cast<TColor>(ColorToRGB(FrameForm->PenColor)))) return;
    const SeedColor seed(*this);
    auto matches = [&](int x, int y) { return seed.Matches(PixelRow(image, y)[x]); };
    auto span = [&](TPoint start) { return FillSpan(start); };
    std::vector<FillCall> calls;
    calls.emplace_back(p, FillSpan(p));
    while (!calls.empty()) {
        const std::optional<TPoint> nested = calls.back().Advance(image.height(), matches, span);
        if (nested) calls.emplace_back(*nested, FillSpan(*nested));
        else calls.pop_back();
    }
    // The runs were written past the canvas.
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
