#include "graphics/GdiRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace gdi {
namespace {

using i64 = int64_t;
using i128 = __int128;
using u128 = unsigned __int128;

constexpr uint32_t kAlpha = 0xFF000000u;
constexpr uint32_t kRgbMask = 0x00FFFFFFu;

bool InRange(std::initializer_list<i64> values)
{
    for (i64 v : values)
        if (v < -kMaxCoord || v > kMaxCoord) return false;
    return true;
}

// Drawing needs 32-bit pixels we can address directly.
bool Prepare(QImage& img)
{
    if (img.isNull()) return false;
    if (img.format() != QImage::Format_RGB32) img.convertTo(QImage::Format_RGB32);
    return img.format() == QImage::Format_RGB32;
}

uint32_t* Row(QImage& img, int y) { return reinterpret_cast<uint32_t*>(img.scanLine(y)); }

// to[k] = from[k] with the alpha byte set, for k < n.
void CopyOpaque(uint32_t* to, const uint32_t* from, i64 n)
{
    const auto* t = reinterpret_cast<const char*>(to);
    const auto* f = reinterpret_cast<const char*>(from);
    const auto bytes = size_t(n) * sizeof(uint32_t);
    if (t + bytes <= f || f + bytes <= t) {
        // Apart, as they are unless a picture is drawn over itself: the loop can go wide.
        uint32_t* __restrict wide = to;
        const uint32_t* __restrict narrow = from;
        for (i64 k = 0; k < n; ++k) wide[k] = narrow[k] | kAlpha;
        return;
    }
    std::memmove(to, from, bytes);
    for (i64 k = 0; k < n; ++k) to[k] |= kAlpha;
}

i64 CeilDiv(i64 a, i64 b) // b > 0
{
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

i64 FloorDiv(i64 a, i64 b) // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

constexpr uint32_t Rop2Value(int rop2, uint32_t d, uint32_t p)
{
    switch (rop2) {
    case R2_BLACK: return 0;
    case R2_NOTMERGEPEN: return ~(d | p);
    case R2_MASKNOTPEN: return d & ~p;
    case R2_NOTCOPYPEN: return ~p;
    case R2_MASKPENNOT: return p & ~d;
    case R2_NOT: return ~d;
    case R2_XORPEN: return d ^ p;
    case R2_NOTMASKPEN: return ~(d & p);
    case R2_MASKPEN: return d & p;
    case R2_NOTXORPEN: return ~(d ^ p);
    case R2_NOP: return d;
    case R2_MERGENOTPEN: return d | ~p;
    case R2_COPYPEN: return p;
    case R2_MERGEPENNOT: return p | ~d;
    case R2_MERGEPEN: return d | p;
    case R2_WHITE: return ~0u;
    default: return d;
    }
}

template <int R>
void PaintSpanT(uint32_t* p, i64 n, uint32_t c)
{
    for (i64 i = 0; i < n; ++i) p[i] = Rop2Value(R, p[i], c) | kAlpha;
}

// Applies the pen mode with colour c (QRgb layout) to n pixels.
void PaintSpan(uint32_t* p, i64 n, int rop2, uint32_t c)
{
    if (n <= 0) return;
    switch (rop2) {
    case R2_BLACK: PaintSpanT<R2_BLACK>(p, n, c); break;
    case R2_NOTMERGEPEN: PaintSpanT<R2_NOTMERGEPEN>(p, n, c); break;
    case R2_MASKNOTPEN: PaintSpanT<R2_MASKNOTPEN>(p, n, c); break;
    case R2_NOTCOPYPEN: PaintSpanT<R2_NOTCOPYPEN>(p, n, c); break;
    case R2_MASKPENNOT: PaintSpanT<R2_MASKPENNOT>(p, n, c); break;
    case R2_NOT: PaintSpanT<R2_NOT>(p, n, c); break;
    case R2_XORPEN: PaintSpanT<R2_XORPEN>(p, n, c); break;
    case R2_NOTMASKPEN: PaintSpanT<R2_NOTMASKPEN>(p, n, c); break;
    case R2_MASKPEN: PaintSpanT<R2_MASKPEN>(p, n, c); break;
    case R2_NOTXORPEN: PaintSpanT<R2_NOTXORPEN>(p, n, c); break;
    case R2_MERGENOTPEN: PaintSpanT<R2_MERGENOTPEN>(p, n, c); break;
    case R2_COPYPEN: PaintSpanT<R2_COPYPEN>(p, n, c); break;
    case R2_MERGEPENNOT: PaintSpanT<R2_MERGEPENNOT>(p, n, c); break;
    case R2_MERGEPEN: PaintSpanT<R2_MERGEPEN>(p, n, c); break;
    case R2_WHITE: PaintSpanT<R2_WHITE>(p, n, c); break;
    default: break; // R2_NOP and unknown modes
    }
}

// Paints x0..x1 (inclusive) of row y, clipped to the image.
void PaintClipped(QImage& img, i64 y, i64 x0, i64 x1, int rop2, uint32_t c)
{
    if (y < 0 || y >= img.height()) return;
    x0 = std::max<i64>(x0, 0);
    x1 = std::min<i64>(x1, img.width() - 1);
    if (x0 > x1) return;
    PaintSpan(Row(img, int(y)) + x0, x1 - x0 + 1, rop2, c);
}

// Pixels of the one-pixel line from (x0,y0) to (x1,y1), end left out, inside the clip
// cx0 <= x < cx1, cy0 <= y < cy1. Along the major axis every pixel; the minor coordinate is
// the exact one rounded half down (a tie goes up or left).
template <class Put>
void CosmeticLine(i64 x0, i64 y0, i64 x1, i64 y1, i64 cx0, i64 cy0, i64 cx1, i64 cy1, Put put)
{
    const i64 dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const i64 d = xMajor ? std::abs(dx) : std::abs(dy);
    const i64 minor = xMajor ? dy : dx;
    const i64 m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    const i64 step = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const i64 lo = xMajor ? cx0 : cy0, hi = xMajor ? cx1 : cy1;
    const i64 nlo = xMajor ? cy0 : cx0, nhi = xMajor ? cy1 : cx1;
    i64 i0 = 0, i1 = d - 1;
    if (step > 0) {
        i0 = std::max(i0, lo - m0);
        i1 = std::min(i1, hi - 1 - m0);
    } else {
        i0 = std::max(i0, m0 - (hi - 1));
        i1 = std::min(i1, m0 - lo);
    }
    for (i64 i = i0; i <= i1; ++i) {
        const i64 n = n0 + CeilDiv(2 * i * minor - d, 2 * d);
        if (n < nlo || n >= nhi) continue;
        const i64 m = m0 + i * step;
        if (xMajor)
            put(m, n);
        else
            put(n, m);
    }
}

// Pixels within width/2 of a segment, worked in doubled coordinates so that every test is
// exact. Odd widths sample pixel (x,y) at (2x,2y); even widths at (2x+1,2y+1), which puts
// the extra pixel of the pen above and left of the line.
struct Stroke {
    i64 ax, ay, bx, by, rad, off;

    Stroke(i64 x0, i64 y0, i64 x1, i64 y1, i64 width)
        : ax(2 * x0), ay(2 * y0), bx(2 * x1), by(2 * y1), rad(width), off(width % 2 == 0 ? 1 : 0) {}

    bool Inside(i64 px, i64 py) const
    {
        const i64 sx = 2 * px + off, sy = 2 * py + off;
        const i64 dx = bx - ax, dy = by - ay, vx = sx - ax, vy = sy - ay;
        const i128 r2 = i128(rad) * rad;
        const i128 len2 = i128(dx) * dx + i128(dy) * dy;
        const i128 t = i128(vx) * dx + i128(vy) * dy;
        if (len2 == 0 || t <= 0) return i128(vx) * vx + i128(vy) * vy < r2;
        if (t >= len2) {
            const i64 wx = sx - bx, wy = sy - by;
            return i128(wx) * wx + i128(wy) * wy < r2;
        }
        const i128 cross = i128(vx) * dy - i128(vy) * dx;
        return cross * cross < r2 * len2;
    }

    // Pixel rows that may hold pixels.
    i64 Top() const { return FloorDiv(std::min(ay, by) - rad - off, 2); }
    i64 Bottom() const { return CeilDiv(std::max(ay, by) + rad - off, 2); }

    // The exact run of row py within cx0..cx1 (inclusive); false when empty.
    bool RowSpan(i64 py, i64 cx0, i64 cx1, i64& x0, i64& x1) const
    {
        // A padded estimate in floating point, then exact trimming; the stroke is convex, so
        // its pixels in a row are one run.
        using ld = long double;
        const ld y = ld(2 * py + off), pr = ld(rad) + 3;
        ld lo = INFINITY, hi = -INFINITY;
        auto take = [&](ld a, ld b) {
            lo = std::min(lo, a);
            hi = std::max(hi, b);
        };
        for (auto [cx, cy] : {std::pair<i64, i64>{ax, ay}, {bx, by}}) {
            const ld ddy = y - ld(cy);
            if (std::fabs(ddy) < pr) {
                const ld h = std::sqrt(pr * pr - ddy * ddy);
                take(ld(cx) - h, ld(cx) + h);
            }
        }
        const ld dx = ld(bx - ax), dy = ld(by - ay), len2 = dx * dx + dy * dy;
        const ld vy = y - ld(ay);
        if (by == ay) {
            if (std::fabs(vy) < pr) take(ld(std::min(ax, bx)), ld(std::max(ax, bx)));
        } else {
            const ld xc = ld(ax) + vy * dx / dy, half = pr * std::sqrt(len2) / std::fabs(dy);
            ld s0 = xc - half, s1 = xc + half;
            if (bx != ax) {
                ld p0 = ld(ax) - vy * dy / dx, p1 = ld(ax) + (len2 - vy * dy) / dx;
                if (p0 > p1) std::swap(p0, p1);
                s0 = std::max(s0, p0 - 2);
                s1 = std::min(s1, p1 + 2);
            } else if (vy * dy < -4 * pr || vy * dy > len2 + 4 * pr * std::sqrt(len2)) {
                s1 = s0 - 1;
            }
            if (s0 <= s1) take(s0, s1);
        }
        if (!(lo <= hi)) return false;
        x0 = std::max(cx0, i64(std::floor((lo - off) / 2)) - 1);
        x1 = std::min(cx1, i64(std::ceil((hi - off) / 2)) + 1);
        while (x0 <= x1 && !Inside(x0, py)) ++x0;
        while (x1 >= x0 && !Inside(x1, py)) --x1;
        return x0 <= x1;
    }
};

// Per-pixel marks over a clipped box: 1 = brush, 2 = pen (the pen wins). Used where a shape
// is a union of pieces, so that each pixel still gets the pen mode once.
class Mask {
public:
    Mask(i64 x0, i64 y0, i64 x1, i64 y1) // inclusive bounds, already clipped
        : x0_(x0), y0_(y0), w_(x1 - x0 + 1), h_(y1 - y0 + 1), cells_(size_t(w_ * h_), 0) {}

    i64 left() const { return x0_; }
    i64 top() const { return y0_; }
    i64 right() const { return x0_ + w_ - 1; }
    i64 bottom() const { return y0_ + h_ - 1; }

    void Mark(i64 x, i64 y, uint8_t v)
    {
        if (x < x0_ || y < y0_ || x >= x0_ + w_ || y >= y0_ + h_) return;
        uint8_t& c = cells_[size_t((y - y0_) * w_ + (x - x0_))];
        c = std::max(c, v);
    }
    void MarkRun(i64 y, i64 xa, i64 xb, uint8_t v)
    {
        if (y < y0_ || y >= y0_ + h_) return;
        xa = std::max(xa, x0_);
        xb = std::min(xb, x0_ + w_ - 1);
        uint8_t* row = &cells_[size_t((y - y0_) * w_)];
        for (i64 x = xa; x <= xb; ++x) row[x - x0_] = std::max(row[x - x0_], v);
    }
    void Apply(QImage& img, int rop2, uint32_t penRgb, uint32_t brushRgb) const
    {
        for (i64 y = 0; y < h_; ++y) {
            const uint8_t* row = &cells_[size_t(y * w_)];
            uint32_t* px = Row(img, int(y0_ + y)) + x0_;
            for (i64 x = 0; x < w_;) {
                const uint8_t v = row[x];
                i64 e = x + 1;
                while (e < w_ && row[e] == v) ++e;
                if (v) PaintSpan(px + x, e - x, rop2, v == 2 ? penRgb : brushRgb);
                x = e;
            }
        }
    }

private:
    i64 x0_, y0_, w_, h_;
    std::vector<uint8_t> cells_;
};

// Clip box (inclusive) of the points grown by `grow`, within the image; false when empty.
bool ClipBox(const QImage& img, std::span<const QPoint> pts, i64 grow, i64& x0, i64& y0, i64& x1, i64& y1)
{
    x0 = y0 = INT64_MAX;
    x1 = y1 = INT64_MIN;
    for (const QPoint& p : pts) {
        x0 = std::min<i64>(x0, p.x());
        y0 = std::min<i64>(y0, p.y());
        x1 = std::max<i64>(x1, p.x());
        y1 = std::max<i64>(y1, p.y());
    }
    x0 = std::max<i64>(x0 - grow, 0);
    y0 = std::max<i64>(y0 - grow, 0);
    x1 = std::min<i64>(x1 + grow, img.width() - 1);
    y1 = std::min<i64>(y1 + grow, img.height() - 1);
    return x0 <= x1 && y0 <= y1;
}

bool PointsInRange(std::span<const QPoint> pts)
{
    for (const QPoint& p : pts)
        if (!InRange({p.x(), p.y()})) return false;
    return true;
}

void MarkStrokes(Mask& mask, std::span<const QPoint> pts, bool closed, i64 width)
{
    const size_t n = pts.size();
    const size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        const QPoint a = pts[i], b = pts[(i + 1) % n];
        const Stroke s(a.x(), a.y(), b.x(), b.y(), width);
        const i64 ya = std::max(s.Top(), mask.top()), yb = std::min(s.Bottom(), mask.bottom());
        for (i64 y = ya; y <= yb; ++y) {
            i64 xa, xb;
            if (s.RowSpan(y, mask.left(), mask.right(), xa, xb)) mask.MarkRun(y, xa, xb, 2);
        }
    }
}

void MarkCosmetic(Mask& mask, std::span<const QPoint> pts, bool closed)
{
    const size_t n = pts.size();
    const size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        const QPoint a = pts[i], b = pts[(i + 1) % n];
        CosmeticLine(a.x(), a.y(), b.x(), b.y(), mask.left(), mask.top(), mask.right() + 1, mask.bottom() + 1,
                     [&](i64 x, i64 y) { mask.Mark(x, y, 2); });
    }
}

// How far row j (0-based, in the upper half) of a w x h ellipse starts in from the box's left.
// Pixel centres inside the ellipse inscribed in the box, except that the middle row(s) always
// reach the box's sides and every row keeps its centre pixel(s), so that flat and thin
// ellipses still fill their box.
i64 EllipseInset(i64 w, i64 h, i64 j)
{
    const i64 dy2 = h - 1 - 2 * j; // doubled distance of the row from the centre
    if (dy2 <= 1) return 0;
    // Largest doubled half-width q with (q/w)^2 + (dy2/h)^2 <= 1: a floating-point guess,
    // settled exactly.
    const u128 rhs = u128(w) * u128(w) * (u128(h) * u128(h) - u128(dy2) * u128(dy2));
    auto fits = [&](i64 q) { return u128(q) * u128(q) * u128(h) * u128(h) <= rhs; };
    i64 q = i64(double(w) * std::sqrt(double(h) * double(h) - double(dy2) * double(dy2)) / double(h));
    q = std::clamp<i64>(q, 0, w);
    while (q > 0 && !fits(q)) --q;
    while (q < w && fits(q + 1)) ++q;
    if ((q ^ (w - 1)) & 1) --q;
    q = std::clamp<i64>(q, (w - 1) & 1, w - 1);
    return (w - 1 - q) / 2;
}

// Box l..r-1, t..b-1 with elliptic corners of size ew x eh (<= 1: square).
struct RoundBox {
    i64 l, t, r, b, ew, eh;

    RoundBox(i64 l_, i64 t_, i64 r_, i64 b_, i64 ew_, i64 eh_)
        : l(l_), t(t_), r(r_), b(b_), ew(std::min(ew_, r_ - l_)), eh(std::min(eh_, b_ - t_)) {}

    bool Span(i64 y, i64& x0, i64& x1) const
    {
        if (r <= l || y < t || y >= b) return false;
        x0 = l;
        x1 = r - 1;
        if (ew > 1 && eh > 1) {
            const i64 m = std::min(y - t, b - 1 - y);
            if (m < eh / 2) {
                const i64 in = EllipseInset(ew, eh, m);
                x0 += in;
                x1 -= in;
            }
        }
        return true;
    }

    // The pixels whose four neighbours are all inside: what is left after the border.
    bool Interior(i64 y, i64& x0, i64& x1) const
    {
        i64 a0, a1, b0, b1, c0, c1;
        if (!Span(y, a0, a1) || !Span(y - 1, b0, b1) || !Span(y + 1, c0, c1)) return false;
        x0 = std::max({a0 + 1, b0, c0});
        x1 = std::min({a1 - 1, b1, c1});
        return x0 <= x1;
    }
};

void PaintRoundShape(QImage& img, const Pen& pen, const Brush& brush, i64 l, i64 t, i64 r, i64 b, i64 ew,
                     i64 eh, bool ellipse)
{
    if (pen.null && brush.null) return;
    if (!InRange({l, t, r, b, pen.width}) || !Prepare(img)) return;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (l == r || t == b) return;
    if (ellipse) {
        ew = r - l;
        eh = b - t;
    }
    ew = std::clamp<i64>(std::abs(ew), 0, r - l);
    eh = std::clamp<i64>(std::abs(eh), 0, b - t);
    const bool rounded = ew > 1 && eh > 1;
    const uint32_t penRgb = ToQRgb(pen.color), brushRgb = ToQRgb(brush.color);
    const i64 ih = img.height();

    if (pen.null) {
        // GDI's brush-only shapes lose their last column and row.
        const RoundBox fill(l, t, r - 1, b - 1, rounded ? ew - 1 : 0, rounded ? eh - 1 : 0);
        for (i64 y = std::max<i64>(fill.t, 0); y < std::min(fill.b, ih); ++y) {
            i64 x0, x1;
            if (fill.Span(y, x0, x1)) PaintClipped(img, y, x0, x1, pen.rop2, brushRgb);
        }
        return;
    }

    const i64 w = std::max(pen.width, 1);
    const i64 e1 = w / 2, e2 = (w - 1) / 2; // pen reach before and after the border pixel
    // The outer edge follows the border grown by the pen; a square corner becomes the pen's
    // round join.
    const RoundBox outer(l - e1, t - e1, r + e2, b + e2, rounded ? ew + w - 1 : w, rounded ? eh + w - 1 : w);
    const RoundBox inner(l + e2, t + e2, r - e1, b - e1, rounded ? std::max<i64>(ew - w + 1, 0) : 0,
                         rounded ? std::max<i64>(eh - w + 1, 0) : 0);
    for (i64 y = std::max<i64>(outer.t, 0); y < std::min(outer.b, ih); ++y) {
        i64 o0, o1, i0, i1;
        if (!outer.Span(y, o0, o1)) continue;
        bool hasInterior = inner.Interior(y, i0, i1);
        if (hasInterior) {
            i0 = std::max(i0, o0);
            i1 = std::min(i1, o1);
            hasInterior = i0 <= i1;
        }
        if (!hasInterior) {
            PaintClipped(img, y, o0, o1, pen.rop2, penRgb);
            continue;
        }
        PaintClipped(img, y, o0, i0 - 1, pen.rop2, penRgb);
        if (!brush.null) PaintClipped(img, y, i0, i1, pen.rop2, brushRgb);
        PaintClipped(img, y, i1 + 1, o1, pen.rop2, penRgb);
    }
}

// Fills the polygon into the mask with pixel-centre sampling: a crossing at exact x covers
// pixels from ceil(x); edges count from their top row up to, not including, their bottom row.
void MarkPolygonFill(Mask& mask, std::span<const QPoint> pts, int fillMode)
{
    struct Crossing {
        i64 x;
        int dir;
    };
    std::vector<Crossing> xs;
    const size_t n = pts.size();
    for (i64 y = mask.top(); y <= mask.bottom(); ++y) {
        xs.clear();
        for (size_t i = 0; i < n; ++i) {
            i64 xa = pts[i].x(), ya = pts[i].y(), xb = pts[(i + 1) % n].x(), yb = pts[(i + 1) % n].y();
            if (ya == yb) continue;
            int dir = 1;
            if (ya > yb) {
                std::swap(xa, xb);
                std::swap(ya, yb);
                dir = -1;
            }
            if (y < ya || y >= yb) continue;
            xs.push_back({xa + CeilDiv((y - ya) * (xb - xa), yb - ya), dir});
        }
        std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int wind = 0;
        for (size_t k = 0; k + 1 < xs.size(); ++k) {
            wind += fillMode == WINDING ? xs[k].dir : 1;
            const bool inside = fillMode == WINDING ? wind != 0 : (wind & 1) != 0;
            if (inside && xs[k].x < xs[k + 1].x) mask.MarkRun(y, xs[k].x, xs[k + 1].x - 1, 1);
        }
    }
}

// A ternary operation with the pattern fixed: for each (S,D) pair the result bits are the
// code's bit for P=0 where the pattern is clear and its bit for P=1 where it is set.
struct Rop3Fn {
    uint32_t m[4]; // indexed by (S<<1)|D

    Rop3Fn(uint32_t rop, uint32_t p)
    {
        const uint32_t code = rop >> 16 & 0xFF;
        for (int sd = 0; sd < 4; ++sd) m[sd] = (code >> sd & 1 ? ~p : 0) | (code >> (4 + sd) & 1 ? p : 0);
    }
    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        return (m[0] & ~s & ~d) | (m[1] & ~s & d) | (m[2] & s & ~d) | (m[3] & s & d);
    }
};

} // namespace

uint32_t ApplyRop2(int rop2, uint32_t dst, uint32_t pen) { return Rop2Value(rop2, dst, pen) & kRgbMask; }

uint32_t ApplyRop3(uint32_t rop, uint32_t d, uint32_t s, uint32_t p)
{
    const uint32_t code = rop >> 16 & 0xFF;
    uint32_t r;
    switch (code) {
    case 0x00: r = 0; break;
    case 0xFF: r = ~0u; break;
    case 0xCC: r = s; break;
    case 0xEE: r = d | s; break;
    case 0x88: r = d & s; break;
    case 0x66: r = d ^ s; break;
    case 0x44: r = s & ~d; break;
    case 0x33: r = ~s; break;
    case 0x11: r = ~(d | s); break;
    case 0xC0: r = p & s; break;
    case 0xBB: r = ~s | d; break;
    case 0xF0: r = p; break;
    case 0xFB: r = p | ~s | d; break;
    case 0x5A: r = p ^ d; break;
    case 0x55: r = ~d; break;
    case 0xAA: r = d; break;
    default: r = Rop3Fn(rop, p)(d, s); break;
    }
    return r & kRgbMask;
}

void SetPixel(QImage& img, int x, int y, uint32_t color)
{
    if (!Prepare(img) || x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
    Row(img, y)[x] = ToQRgb(color);
}

uint32_t GetPixel(const QImage& img, int x, int y)
{
    if (img.isNull() || x < 0 || y < 0 || x >= img.width() || y >= img.height()) return CLR_INVALID;
    return FromQRgb(img.pixel(x, y));
}

void MoveLine(QImage& img, const Pen& pen, int x0, int y0, int x1, int y1)
{
    if (pen.null || !InRange({x0, y0, x1, y1, pen.width}) || !Prepare(img)) return;
    const uint32_t c = ToQRgb(pen.color);
    if (pen.width <= 1) {
        CosmeticLine(x0, y0, x1, y1, 0, 0, img.width(), img.height(), [&](i64 x, i64 y) {
            PaintSpan(Row(img, int(y)) + x, 1, pen.rop2, c);
        });
        return;
    }
    // One convex stroke: row by row, each pixel once.
    const Stroke s(x0, y0, x1, y1, pen.width);
    const i64 ya = std::max<i64>(s.Top(), 0), yb = std::min<i64>(s.Bottom(), img.height() - 1);
    for (i64 y = ya; y <= yb; ++y) {
        i64 xa, xb;
        if (s.RowSpan(y, 0, img.width() - 1, xa, xb)) PaintClipped(img, y, xa, xb, pen.rop2, c);
    }
}

void PolyLine(QImage& img, const Pen& pen, std::span<const QPoint> pts)
{
    if (pen.null || pts.size() < 2 || !InRange({pen.width}) || !PointsInRange(pts) || !Prepare(img)) return;
    if (pen.width <= 1) {
        for (size_t i = 0; i + 1 < pts.size(); ++i) MoveLine(img, pen, pts[i].x(), pts[i].y(), pts[i + 1].x(), pts[i + 1].y());
        return;
    }
    const i64 w = pen.width;
    i64 x0, y0, x1, y1;
    if (!ClipBox(img, pts, w / 2 + 1, x0, y0, x1, y1)) return;
    Mask mask(x0, y0, x1, y1);
    MarkStrokes(mask, pts, false, w);
    mask.Apply(img, pen.rop2, ToQRgb(pen.color), 0);
}

void Polygon(QImage& img, const Pen& pen, const Brush& brush, std::span<const QPoint> pts, int fillMode)
{
    if (pts.size() < 2 || (pen.null && brush.null) || !InRange({pen.width}) || !PointsInRange(pts) || !Prepare(img))
        return;
    const i64 w = pen.null ? 0 : std::max(pen.width, 1);
    i64 x0, y0, x1, y1;
    if (!ClipBox(img, pts, w / 2 + 1, x0, y0, x1, y1)) return;
    Mask mask(x0, y0, x1, y1);
    if (!brush.null) MarkPolygonFill(mask, pts, fillMode);
    if (w == 1)
        MarkCosmetic(mask, pts, true);
    else if (w > 1)
        MarkStrokes(mask, pts, true, w);
    mask.Apply(img, pen.rop2, ToQRgb(pen.color), ToQRgb(brush.color));
}

void Rectangle(QImage& img, const Pen& pen, const Brush& brush, int l, int t, int r, int b)
{
    PaintRoundShape(img, pen, brush, l, t, r, b, 0, 0, false);
}

void Ellipse(QImage& img, const Pen& pen, const Brush& brush, int l, int t, int r, int b)
{
    PaintRoundShape(img, pen, brush, l, t, r, b, 0, 0, true);
}

void RoundRect(QImage& img, const Pen& pen, const Brush& brush, int l, int t, int r, int b, int ellipseW,
               int ellipseH)
{
    PaintRoundShape(img, pen, brush, l, t, r, b, ellipseW, ellipseH, false);
}

void FillRect(QImage& img, uint32_t color, int l, int t, int r, int b)
{
    if (r <= l || b <= t || !Prepare(img)) return;
    for (i64 y = std::max(t, 0); y < std::min(b, img.height()); ++y)
        PaintClipped(img, y, l, i64(r) - 1, R2_COPYPEN, ToQRgb(color));
}

void FrameRect(QImage& img, uint32_t color, int l, int t, int r, int b)
{
    if (r <= l || b <= t || !Prepare(img)) return;
    const uint32_t c = ToQRgb(color);
    const i64 right = i64(r) - 1, bottom = i64(b) - 1;
    PaintClipped(img, t, l, right, R2_COPYPEN, c);
    if (bottom != t) PaintClipped(img, bottom, l, right, R2_COPYPEN, c);
    for (i64 y = std::max<i64>(i64(t) + 1, 0); y < std::min<i64>(bottom, img.height()); ++y) {
        PaintClipped(img, y, l, l, R2_COPYPEN, c);
        PaintClipped(img, y, right, right, R2_COPYPEN, c);
    }
}

void StretchBlt(QImage& dst, int dx, int dy, int dw, int dh, const QImage& srcIn, int sx, int sy, int sw, int sh,
                uint32_t rop, uint32_t brushColor)
{
    if (dw == 0 || dh == 0 || !InRange({dx, dy, dw, dh, sx, sy, sw, sh})) return;
    const bool useSrc = Rop3UsesSource(rop);
    if (useSrc && (sw == 0 || sh == 0)) return;
    // A shallow copy keeps the source intact should dst be the same image: writing to dst
    // detaches it first.
    QImage src;
    if (useSrc) {
        src = srcIn;
        if (!src.isNull() && src.format() != QImage::Format_RGB32 && src.format() != QImage::Format_ARGB32)
            src = src.convertToFormat(QImage::Format_RGB32);
    }
    if (!Prepare(dst)) return;

    const i64 W = dst.width(), H = dst.height();
    const i64 adw = std::abs(i64(dw)), adh = std::abs(i64(dh)), asw = std::abs(i64(sw)), ash = std::abs(i64(sh));
    // Index i counts from the rectangle's starting corner; a negative extent walks backwards
    // from x-1 (the rectangle runs x+w .. x-1).
    auto destAt = [](i64 base, i64 extent, i64 i) { return extent > 0 ? base + i : base - 1 - i; };
    auto srcAt = [](i64 base, i64 extent, i64 i, i64 num, i64 den) {
        const i64 k = i * num / den;
        return extent > 0 ? base + k : base - 1 - k;
    };
    // Destination indices inside the image.
    auto clip = [](i64 base, i64 extent, i64 ad, i64 lim, i64& i0, i64& i1) {
        if (extent > 0) {
            i0 = std::max<i64>(0, -base);
            i1 = std::min<i64>(ad - 1, lim - 1 - base);
        } else {
            i0 = std::max<i64>(0, base - lim);
            i1 = std::min<i64>(ad - 1, base - 1);
        }
        return i0 <= i1;
    };
    i64 ix0, ix1, iy0, iy1;
    if (!clip(dx, dw, adw, W, ix0, ix1) || !clip(dy, dh, adh, H, iy0, iy1)) return;

    const i64 SW = src.isNull() ? 0 : src.width(), SH = src.isNull() ? 0 : src.height();
    std::vector<i64> cols;
    if (useSrc) {
        cols.resize(size_t(ix1 - ix0 + 1));
        for (i64 i = ix0; i <= ix1; ++i) {
            const i64 c = srcAt(sx, sw, i, asw, adw);
            cols[size_t(i - ix0)] = c >= 0 && c < SW ? c : -1;
        }
    }
    const uint32_t code = rop >> 16 & 0xFF;
    const Rop3Fn op(rop, ToQRgb(brushColor) & kRgbMask);
    const bool straight = useSrc && dw > 0 && sw == dw; // source columns run alongside

    for (i64 j = iy0; j <= iy1; ++j) {
        uint32_t* out = Row(dst, int(destAt(dy, dh, j)));
        const uint32_t* in = nullptr;
        if (useSrc) {
            const i64 r = srcAt(sy, sh, j, ash, adh);
            if (r >= 0 && r < SH) in = reinterpret_cast<const uint32_t*>(src.constScanLine(int(r)));
        }
        if (code == 0xCC && straight) {
            // Plain copy, unscaled: copy the part the source has, black elsewhere.
            const i64 x0 = dx + ix0, n = ix1 - ix0 + 1;
            const i64 s0 = sx + ix0;
            i64 c0 = 0, c1 = 0;
            if (in) {
                c0 = std::clamp<i64>(-s0, 0, n);
                c1 = std::clamp<i64>(SW - s0, c0, n);
            }
            std::fill(out + x0, out + x0 + c0, kAlpha);
            if (in) CopyOpaque(out + x0 + c0, in + s0 + c0, c1 - c0);
            std::fill(out + x0 + c1, out + x0 + n, kAlpha);
            continue;
        }
        for (i64 i = ix0; i <= ix1; ++i) {
            uint32_t& d = out[destAt(dx, dw, i)];
            uint32_t s = 0;
            if (useSrc && in) {
                const i64 c = cols[size_t(i - ix0)];
                if (c >= 0) s = in[c];
            }
            d = (code == 0xCC ? s : op(d, s)) | kAlpha;
        }
    }
}

void BitBlt(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy, uint32_t rop,
            uint32_t brushColor)
{
    StretchBlt(dst, dx, dy, w, h, src, sx, sy, w, h, rop, brushColor);
}

} // namespace gdi
