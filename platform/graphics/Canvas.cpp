// TCanvas: the class library's drawing calls on a bitmap, with the GDI's pixel rules.
#include "Bitmap.h"

#include "graphics/GdiRaster.h"
#include "vcl/QtBridge.h"
#include "win/Gdi.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace vcl {

// Carries out drawing calls on the owning bitmap by turning pen, brush and font settings into the
// raster layer's own forms and passing them on with the bitmap's image. Shapes, fills and blits go
// to the gdi functions, text goes through QPainter, and graphics draw themselves. Image() paints a
// bitmap's pending white pixels before handing it out, so drawing starts from defined pixels. A
// call that draws ends in Changed, which fires the bitmap's OnChange; FillRect and CopyRect also
// tell it which area they touched.
int PenModeToRop2(TPenMode mode)
{
    // Indexed by TPenMode, so the order must match that enum: pmXor is 14 and picks R2_XORPEN.
    static constexpr int rop2[] = {
        gdi::R2_BLACK,       gdi::R2_WHITE,       gdi::R2_NOP,          gdi::R2_NOT,
        gdi::R2_COPYPEN,     gdi::R2_NOTCOPYPEN,  gdi::R2_MERGEPENNOT,  gdi::R2_MASKPENNOT,
        gdi::R2_MERGENOTPEN, gdi::R2_MASKNOTPEN,  gdi::R2_MERGEPEN,     gdi::R2_NOTMERGEPEN,
        gdi::R2_MASKPEN,     gdi::R2_NOTMASKPEN,  gdi::R2_XORPEN,       gdi::R2_NOTXORPEN};
    // As unsigned, a negative mode becomes a huge index, so the one comparison below catches both
    // ends and falls back to a plain copy.
    const auto i = static_cast<unsigned>(mode);
    return i < std::size(rop2) ? rop2[i] : gdi::R2_COPYPEN;
}

namespace {

gdi::Pen toPen(const TPen& p)
{
    return gdi::Pen{ColorToRGB(p.Color), std::max(1, p.Width), PenModeToRop2(p.Mode), p.Style == psClear};
}

gdi::Brush toBrush(const TBrush& b) { return gdi::Brush{ColorToRGB(b.Color), b.Style == bsClear}; }

std::vector<QPoint> toQPoints(std::span<const TPoint> pts)
{
    std::vector<QPoint> out;
    out.reserve(pts.size());
    for (const TPoint& p : pts) out.emplace_back(p.x, p.y);
    return out;
}

// Measuring and drawing both take their font from here, so the extent fits the drawn text. Without
// antialiasing the glyphs are in the plain font colour, with no blended edge pixels.
QFont textFont(const TFont& f)
{
    QFont q = ToQFont(f);
    q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return q;
}

} // namespace

TCanvas::TCanvas(TBitmap* owner) : owner_(owner) {}

// The context refers to the bitmap's image member; TBitmap deletes its canvas in its destructor
// body, while that member still exists.
TCanvas::~TCanvas()
{
    if (dc_) win::DeleteDC(dc_);
}

QImage& TCanvas::Image() { return owner_->Image(); }

void TCanvas::Changed()
{
    if (owner_) owner_->Changed();
}

// QRect's corner points are inclusive, hence the - 1: Left 30 and Right 10 give columns 10 to 29.
void TCanvas::Changed(const TRect& area)
{
    if (!owner_) return;
    // A mirrored blit gives its corners in either order.
    const QRect drawn(QPoint(std::min(area.Left, area.Right), std::min(area.Top, area.Bottom)),
                      QPoint(std::max(area.Left, area.Right) - 1, std::max(area.Top, area.Bottom) - 1));
    // Clears the area even when an OnChange handler throws, so a later whole-bitmap change is not
    // taken for a partial one.
    struct Notice {
        TBitmap* bitmap;
        ~Notice() { bitmap->changedArea_.reset(); }
    } notice{owner_};
    // Drawing wholly outside the bitmap leaves an empty rectangle here, and OnChange still runs.
    owner_->changedArea_ = drawn & QRect(0, 0, owner_->width_, owner_->height_);
    owner_->Changed();
}

win::HDC TCanvas::GetHandle() const
{
    // The context holds the address of the bitmap's image member, so it follows reallocations;
    // the bitmap's new pixels are painted when the context hands the image out, not here (a
    // caller may replace the image whole).
    if (!dc_) dc_ = win::CreateImageDC(&owner_->image_, [owner = owner_] { owner->PaintNewPixels(); });
    return dc_;
}

// Since the end pixel is left out, joined segments touch each corner once, which matters in pmXor,
// where a second pass would undo the first.
void TCanvas::LineTo(int x, int y)
{
    gdi::MoveLine(Image(), toPen(pen_), penPos_.x, penPos_.y, x, y);
    penPos_ = {x, y};
    Changed();
}

void TCanvas::Rectangle(int l, int t, int r, int b)
{
    gdi::Rectangle(Image(), toPen(pen_), toBrush(brush_), l, t, r, b);
    Changed();
}

void TCanvas::FillRect(const TRect& r)
{
    if (brush_.Style == bsClear) return;
    gdi::FillRect(Image(), ColorToRGB(brush_.Color), r.Left, r.Top, r.Right, r.Bottom);
    Changed(r);
}

void TCanvas::FrameRect(const TRect& r)
{
    if (brush_.Style == bsClear) return;
    gdi::FrameRect(Image(), ColorToRGB(brush_.Color), r.Left, r.Top, r.Right, r.Bottom);
    Changed();
}

void TCanvas::Ellipse(int l, int t, int r, int b)
{
    gdi::Ellipse(Image(), toPen(pen_), toBrush(brush_), l, t, r, b);
    Changed();
}

void TCanvas::RoundRect(int l, int t, int r, int b, int ellipseW, int ellipseH)
{
    gdi::RoundRect(Image(), toPen(pen_), toBrush(brush_), l, t, r, b, ellipseW, ellipseH);
    Changed();
}

void TCanvas::Polyline(const TPoint* points, int lastIndex)
{
    if (!points || lastIndex < 0) return;
    // The last index is one less than the number of points: 3 means four points.
    Polyline(std::span(points, static_cast<size_t>(lastIndex) + 1));
}

void TCanvas::Polyline(std::span<const TPoint> points)
{
    // A single point draws nothing and fires no OnChange.
    if (points.size() < 2) return;
    const std::vector<QPoint> pts = toQPoints(points);
    gdi::PolyLine(Image(), toPen(pen_), pts);
    Changed();
}

void TCanvas::Polygon(const TPoint* points, int lastIndex)
{
    if (!points || lastIndex < 0) return;
    Polygon(std::span(points, static_cast<size_t>(lastIndex) + 1));
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.size() < 2) return;
    const std::vector<QPoint> pts = toQPoints(points);
    // ALTERNATE is the even-odd rule: a region the outline encloses twice stays unfilled.
    gdi::Polygon(Image(), toPen(pen_), toBrush(brush_), pts, gdi::ALTERNATE);
    Changed();
}

void TCanvas::Draw(int x, int y, TGraphic* graphic)
{
    if (!graphic) return;
    // The graphic chooses how it is painted; a bitmap of the same size as the target may share its
    // pixels instead of copying them.
    graphic->Draw(*this, Rect(x, y, x + graphic->GetWidth(), y + graphic->GetHeight()));
    Changed();
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic)
{
    if (!graphic) return;
    graphic->Draw(*this, r);
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& s)
{
    if (!source) return;
    gdi::StretchBlt(Image(), dest.Left, dest.Top, dest.Width(), dest.Height(), source->Image(), s.Left, s.Top,
                    s.Width(), s.Height(), static_cast<uint32_t>(CopyMode), ColorToRGB(brush_.Color));
    Changed(dest);
}

TSize TCanvas::TextExtent(const AnsiString& text) const
{
    const QFont f = textFont(font_);
    const QImage& img = owner_->Image();
    // Pixel-sized fonts measure alike on any device; the image is used when there is one.
    QFontMetrics fm = img.isNull() ? QFontMetrics(f) : QFontMetrics(f, &img);
    return TSize{fm.horizontalAdvance(ToQ(text)), fm.height()};
}

void TCanvas::TextOut(int x, int y, const AnsiString& text)
{
    QImage& img = Image();
    const TSize size = TextExtent(text);
    if (!img.isNull() && !text.IsEmpty()) {
        // img refers to the bitmap's own image, so the conversion replaces that and the painter
        // below works on it directly.
        if (img.format() != QImage::Format_RGB32) img = img.convertToFormat(QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::Antialiasing, false);
        const QFont f = textFont(font_);
        p.setFont(f);
        // The text's cell is filled with the brush colour first; set the brush to bsClear to keep
        // the picture behind the letters.
        if (brush_.Style != bsClear) p.fillRect(x, y, size.cx, size.cy, ToQColor(brush_.Color));
        p.setPen(ToQColor(font_.Color));
        // drawText takes the baseline, so the ascent is added to the top of the cell.
        p.drawText(x, y + QFontMetrics(f, &img).ascent(), ToQ(text));
    }
    // Moves the pen even when nothing was drawn: text 42 pixels wide at x 10 leaves it at 52,
    // still at the top of the cell.
    penPos_ = {x + size.cx, y};
    Changed();
}

TColor TCanvas::GetPixel(int x, int y) const
{
    return static_cast<TColor>(gdi::GetPixel(owner_->Image(), x, y));
}

void TCanvas::SetPixel(int x, int y, TColor c)
{
    QImage& img = Image();
    // A write outside the bitmap is dropped without firing OnChange.
    if (img.isNull() || x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
    gdi::SetPixel(img, x, y, ColorToRGB(c));
    Changed();
}

} // namespace vcl
