// The metafile player: a small device-context state machine over the records of a WMF or
// EMF, drawing through GdiRaster so shapes follow the GDI's pixel rules.
//
// Coordinates go logical -> reference device (window/viewport and map mode) -> dest. The
// reference device is the picture's own pixels for a WMF and the recording device for an
// EMF; the second step maps the bounding box / frame onto dest.
#include "graphics/BmpCodec.h"
#include "graphics/GdiRaster.h"
#include "graphics/Metafile.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

namespace gfx {
namespace {

using i64 = int64_t;

// Bounds on what one record may ask for.
constexpr size_t kMaxPoints = size_t(1) << 20;
constexpr size_t kMaxTextChars = 8192;
constexpr size_t kMaxSavedStates = 4096;
constexpr uint32_t kMaxObjects = 65535;
constexpr int kMaxFontPixels = 2048;

enum { MM_TEXT = 1, MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS, MM_ISOTROPIC, MM_ANISOTROPIC };
enum { TRANSPARENT = 1, OPAQUE = 2 };
enum { TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24 };
enum { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };
enum { PS_NULL = 5, BS_NULL = 1 };
constexpr int SYMBOL_CHARSET = 2;

// The EMF record types the player reads.
enum EmfRecordType : uint32_t {
    EMR_HEADER = 1, EMR_POLYBEZIER = 2, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6, EMR_POLYPOLYLINE = 7, EMR_POLYPOLYGON = 8, EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10, EMR_SETVIEWPORTEXTEX = 11, EMR_SETVIEWPORTORGEX = 12, EMR_EOF = 14,
    EMR_SETPIXELV = 15, EMR_SETMAPMODE = 17, EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETROP2 = 20,
    EMR_SETTEXTALIGN = 22, EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_MOVETOEX = 27, EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40, EMR_ELLIPSE = 42, EMR_RECTANGLE = 43, EMR_ROUNDRECT = 44, EMR_LINETO = 54,
    EMR_BITBLT = 76, EMR_STRETCHBLT = 77, EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83, EMR_EXTTEXTOUTW = 84, EMR_POLYBEZIER16 = 85, EMR_POLYGON16 = 86, EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88, EMR_POLYLINETO16 = 89, EMR_POLYPOLYLINE16 = 90, EMR_POLYPOLYGON16 = 91,
    EMR_EXTCREATEPEN = 95,
};

// The WMF record functions the player reads.
enum WmfRecordFunction : uint16_t {
    META_EOF = 0x0000, META_SAVEDC = 0x001E, META_CREATEPALETTE = 0x00F7, META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103, META_SETROP2 = 0x0104, META_SETPOLYFILLMODE = 0x0106, META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D, META_SETTEXTALIGN = 0x012E, META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0, META_CREATEPATTERNBRUSH = 0x01F9, META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209, META_SETWINDOWORG = 0x020B, META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D, META_SETVIEWPORTEXT = 0x020E, META_OFFSETWINDOWORG = 0x020F,
    META_OFFSETVIEWPORTORG = 0x0211, META_LINETO = 0x0213, META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA, META_CREATEFONTINDIRECT = 0x02FB, META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324, META_POLYLINE = 0x0325, META_ELLIPSE = 0x0418, META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F, META_TEXTOUT = 0x0521, META_POLYPOLYGON = 0x0538, META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D, META_CREATEREGION = 0x06FF, META_DIBBITBLT = 0x0940, META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41, META_STRETCHDIB = 0x0F43,
};

enum ShapeKind { kRectangle, kEllipse, kRoundRect };

// Run-length bits can claim far more pixels than they hold: bound them by their size too,
// so a few bytes never cost a huge image.
bool DibSizeOk(int64_t w, int64_t h, uint32_t compression, size_t bitsBytes)
{
    const int64_t pixels = std::abs(w) * std::abs(h);
    if (pixels > gfx::dib::kMaxPixels) return false;
    return !(compression == 1 || compression == 2) || pixels <= int64_t(bitsBytes) * 256 + 65536;
}

// Reads inside one record; anything past its end reads as 0, and has() says beforehand.
struct Bytes {
    const uint8_t* p = nullptr;
    size_t n = 0;
    bool has(uint64_t off, uint64_t len) const { return off <= n && len <= n - off; }
    uint8_t u8(size_t o) const { return has(o, 1) ? p[o] : 0; }
    uint16_t u16(size_t o) const { return has(o, 2) ? uint16_t(p[o] | p[o + 1] << 8) : 0; }
    int16_t i16(size_t o) const { return int16_t(u16(o)); }
    uint32_t u32(size_t o) const { return has(o, 4) ? uint32_t(u16(o)) | uint32_t(u16(o + 2)) << 16 : 0; }
    int32_t i32(size_t o) const { return int32_t(u32(o)); }
    Bytes sub(size_t o) const { return o <= n ? Bytes{p + o, n - o} : Bytes{}; }
};

struct LogFont {
    QString face;
    int height = 0, weight = 400, charset = 1;
    bool italic = false, underline = false, strikeOut = false;
};

struct Object {
    enum Kind { Pen, Brush, Font, Other } kind = Other;
    bool penNull = false;
    i64 penWidth = 0; // logical
    uint32_t color = 0;
    bool brushNull = false;
    LogFont font;
};

struct DcState {
    bool penNull = false;
    i64 penWidth = 0;
    uint32_t penColor = 0;
    gdi::Brush brush{0xFFFFFF, false};
    LogFont font;
    uint32_t textColor = 0, bkColor = 0xFFFFFF, textAlign = 0;
    int bkMode = OPAQUE, rop2 = gdi::R2_COPYPEN, fillMode = gdi::ALTERNATE, mapMode = MM_TEXT;
    double wox = 0, woy = 0, wex = 1, wey = 1, vox = 0, voy = 0, vex = 1, vey = 1;
    double curX = 0, curY = 0; // logical

    // Values outside a setting's range leave it as it is.
    void SetMapMode(i64 m) { if (m >= MM_TEXT && m <= MM_ANISOTROPIC) mapMode = int(m); }
    void SetBkMode(i64 m) { if (m == TRANSPARENT || m == OPAQUE) bkMode = int(m); }
    void SetFillMode(i64 m) { if (m == 1 || m == 2) fillMode = int(m); }
    void SetRop2(i64 m) { if (m >= 1 && m <= 16) rop2 = int(m); }
    // An extent of 0 on either axis is refused.
    static void SetExtent(double& ex, double& ey, double x, double y) { if (x != 0 && y != 0) ex = x, ey = y; }
};

class Player;

// What the player does with one type of record once the record holds at least minSize bytes;
// play returns false for a damaged record, which ends the metafile.
struct RecordKind {
    size_t minSize;
    bool (*play)(Player& player, const Bytes& record);
};
using RecordKinds = std::unordered_map<uint32_t, RecordKind>;

QString DecodeAnsi(const uint8_t* p, size_t n, int charset)
{
    // The program's code page is 932, so ANSI text in a metafile is Shift-JIS.
    const QByteArray raw(reinterpret_cast<const char*>(p), qsizetype(n));
    if (charset != SYMBOL_CHARSET) {
        QStringDecoder sjis("Shift_JIS");
        if (sjis.isValid()) return sjis.decode(raw);
    }
    return QString::fromLatin1(raw);
}

// A LOGFONT from `at` on: in an EMF its integers are 32-bit and its face name UTF-16, in a
// WMF 16-bit and ANSI; the name ends at its first 0 or after 32 characters.
LogFont ReadLogFont(const Bytes& r, size_t at, bool emf)
{
    const size_t k = emf ? 4 : 2, flags = at + 5 * k, faceAt = flags + 8;
    LogFont font;
    font.height = emf ? r.i32(at) : r.i16(at), font.weight = emf ? r.i32(at + 4 * k) : r.i16(at + 4 * k);
    font.italic = r.u8(flags), font.underline = r.u8(flags + 1), font.strikeOut = r.u8(flags + 2);
    font.charset = r.u8(flags + 3);
    if (emf) {
        for (size_t i = 0; i < 32 && r.has(faceAt + 2 * i, 2) && r.u16(faceAt + 2 * i); ++i)
            font.face += QChar(r.u16(faceAt + 2 * i));
    } else {
        size_t n = 0;
        while (n < 32 && r.has(faceAt + n, 1) && r.u8(faceAt + n)) ++n;
        font.face = DecodeAnsi(r.p + std::min(faceAt, r.n), n, font.charset);
    }
    return font;
}

int ClampCoord(double v)
{
    constexpr double lim = double(gdi::kMaxCoord) + 1; // past it GdiRaster draws nothing
    if (!std::isfinite(v)) return int(lim);
    return int(std::lround(std::clamp(v, -lim, lim)));
}

class Player {
public:
    explicit Player(QImage& img) : img_(img) {}

    // reference device -> dest
    void SetReference(double x0, double y0, double w, double h, const QRect& dest)
    {
        rsx_ = w != 0 ? dest.width() / w : 0;
        rsy_ = h != 0 ? dest.height() / h : 0;
        rox_ = dest.left() - x0 * rsx_;
        roy_ = dest.top() - y0 * rsy_;
    }
    void SetDevicePixelsPerMm(double x, double y) { pxPerMmX_ = x, pxPerMmY_ = y; }

    bool PlayEmf(const Bytes& data);
    bool PlayWmf(const Bytes& data, size_t start);
    DcState dc;

private:
    // logical -> dest as x' = ax * x + bx
    void Transform(double& ax, double& bx, double& ay, double& by) const
    {
        double sx = 1, sy = 1;
        switch (dc.mapMode) {
        case MM_LOMETRIC: sx = pxPerMmX_ / 10, sy = -pxPerMmY_ / 10; break;
        case MM_HIMETRIC: sx = pxPerMmX_ / 100, sy = -pxPerMmY_ / 100; break;
        case MM_LOENGLISH: sx = pxPerMmX_ * 25.4 / 100, sy = -pxPerMmY_ * 25.4 / 100; break;
        case MM_HIENGLISH: sx = pxPerMmX_ * 25.4 / 1000, sy = -pxPerMmY_ * 25.4 / 1000; break;
        case MM_TWIPS: sx = pxPerMmX_ * 25.4 / 1440, sy = -pxPerMmY_ * 25.4 / 1440; break;
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC:
            sx = dc.vex / dc.wex, sy = dc.vey / dc.wey;
            if (dc.mapMode == MM_ISOTROPIC) {
                const double m = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(m, sx), sy = std::copysign(m, sy);
            }
            break;
        default: break;
        }
        const double ox = dc.vox - dc.wox * sx, oy = dc.voy - dc.woy * sy;
        ax = rsx_ * sx, bx = rsx_ * ox + rox_;
        ay = rsy_ * sy, by = rsy_ * oy + roy_;
    }
    QPoint Map(double x, double y) const
    {
        double ax, bx, ay, by;
        Transform(ax, bx, ay, by);
        return {ClampCoord(ax * x + bx), ClampCoord(ay * y + by)};
    }
    double ScaleX() const { double ax, bx, ay, by; Transform(ax, bx, ay, by); return ax; }
    double ScaleY() const { double ax, bx, ay, by; Transform(ax, bx, ay, by); return ay; }
    int MapLength(double v, double scale) const { return ClampCoord(std::abs(v * scale)); }

    gdi::Pen DevicePen() const
    {
        gdi::Pen pen;
        pen.color = dc.penColor & 0xFFFFFF;
        pen.rop2 = dc.rop2;
        pen.null = dc.penNull;
        // Wider than the picture covers it anyway; the bound keeps the stroke work finite.
        const double limit = 2.0 * (img_.width() + img_.height()) + 16;
        pen.width = dc.penWidth == 0 ? 1 : int(std::clamp(std::abs(dc.penWidth * ScaleX()), 1.0, limit) + 0.5);
        return pen;
    }
    gdi::Brush DeviceBrush() const { return {dc.brush.color & 0xFFFFFF, dc.brush.null}; }

    // Drawing in logical coordinates.
    void Shape(ShapeKind kind, double l, double t, double r, double b, double ew = 0, double eh = 0)
    {
        const QPoint a = Map(l, t), c = Map(r, b);
        if (kind == kRectangle) gdi::Rectangle(img_, DevicePen(), DeviceBrush(), a.x(), a.y(), c.x(), c.y());
        else if (kind == kEllipse) gdi::Ellipse(img_, DevicePen(), DeviceBrush(), a.x(), a.y(), c.x(), c.y());
        else
            gdi::RoundRect(img_, DevicePen(), DeviceBrush(), a.x(), a.y(), c.x(), c.y(), MapLength(ew, ScaleX()),
                           MapLength(eh, ScaleY()));
    }
    void LineTo(double x, double y)
    {
        const QPoint a = Map(dc.curX, dc.curY), b = Map(x, y);
        gdi::MoveLine(img_, DevicePen(), a.x(), a.y(), b.x(), b.y());
        dc.curX = x, dc.curY = y;
    }
    void Polyline(const std::vector<QPoint>& pts)
    {
        if (pts.size() >= 2) gdi::PolyLine(img_, DevicePen(), pts);
    }
    void Polygons(const std::vector<QPoint>& pts, const std::vector<size_t>& counts)
    {
        if (counts.size() == 1) {
            if (pts.size() >= 2) gdi::Polygon(img_, DevicePen(), DeviceBrush(), pts, dc.fillMode);
            return;
        }
        // One fill over all the rings, joined through their first points: each joining edge
        // is walked there and back, so it cancels out under either fill mode.
        std::vector<QPoint> joined;
        joined.reserve(pts.size() + 2 * counts.size());
        size_t at = 0;
        for (size_t c : counts) {
            if (c == 0) continue;
            joined.insert(joined.end(), pts.begin() + at, pts.begin() + at + c);
            joined.push_back(pts[at]);
            if (at) joined.push_back(pts[0]);
            at += c;
        }
        gdi::Pen nullPen = DevicePen();
        nullPen.null = true;
        if (joined.size() >= 3) gdi::Polygon(img_, nullPen, DeviceBrush(), joined, dc.fillMode);
        gdi::Brush none{0, true};
        at = 0;
        for (size_t c : counts) {
            if (c >= 2) gdi::Polygon(img_, DevicePen(), none, std::span(pts).subspan(at, c), dc.fillMode);
            at += c;
        }
    }
    void Beziers(std::vector<QPoint>& out, QPoint start, const std::vector<QPoint>& ctrl)
    {
        out.push_back(start);
        for (size_t i = 0; i + 2 < ctrl.size(); i += 3) {
            const QPointF p0 = out.back(), p1 = ctrl[i], p2 = ctrl[i + 1], p3 = ctrl[i + 2];
            for (int k = 1; k <= 16; ++k) {
                const double t = k / 16.0, u = 1 - t;
                const QPointF q = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
                out.push_back({ClampCoord(q.x()), ClampCoord(q.y())});
            }
        }
    }
    void Text(double x, double y, const QString& textIn, uint32_t options, const double* rect);
    void Blit(double x, double y, double cx, double cy, const QImage* src, int sx, int sy, int sw, int sh,
              uint32_t rop)
    {
        const QPoint a = Map(x, y), b = Map(x + cx, y + cy);
        const i64 dw = i64(b.x()) - a.x(), dh = i64(b.y()) - a.y();
        if (std::abs(dw) > gdi::kMaxCoord || std::abs(dh) > gdi::kMaxCoord) return;
        const uint32_t brush = dc.brush.color & 0xFFFFFF;
        if (src) gdi::StretchBlt(img_, a.x(), a.y(), int(dw), int(dh), *src, sx, sy, sw, sh, rop, brush);
        else if (!gdi::Rop3UsesSource(rop)) gdi::StretchBlt(img_, a.x(), a.y(), int(dw), int(dh), QImage(), 0, 0, 0, 0, rop, brush);
    }
    // A packed DIB: bmi then bits. bottomUp tells how the source rectangle's y counts.
    static bool Dib(const Bytes& bmi, const Bytes& bits, QImage& out, bool& bottomUp);

    // Objects.
    void Select(const Object& o)
    {
        if (o.kind == Object::Pen) dc.penNull = o.penNull, dc.penWidth = o.penWidth, dc.penColor = o.color;
        else if (o.kind == Object::Brush) dc.brush = {o.color, o.brushNull};
        else if (o.kind == Object::Font) dc.font = o.font;
    }
    void SelectStock(uint32_t n);
    void Save()
    {
        if (saved_.size() < kMaxSavedStates) saved_.push_back(dc);
    }
    void Restore(i64 n)
    {
        const i64 depth = i64(saved_.size());
        const i64 level = n < 0 ? depth + n : n - 1; // index of the state to restore
        if (level < 0 || level >= depth) return;
        dc = saved_[size_t(level)];
        saved_.resize(size_t(level));
    }
    void SetPixel(double x, double y, uint32_t colour);

    // The records: a table of their kinds for each format, and a handler for each kind.
    bool PlayRecord(const RecordKinds& kinds, uint32_t type, const Bytes& r);
    static RecordKinds EmfRecords();
    void EmfSelectObject(uint32_t ih);
    void EmfKeep(uint32_t ih, Object o);
    void EmfCreatePen(const Bytes& r);
    void EmfExtCreatePen(const Bytes& r);
    void EmfCreateBrushIndirect(const Bytes& r);
    void EmfExtCreateFontIndirectW(const Bytes& r);
    void EmfShape(ShapeKind kind, const Bytes& r);
    bool EmfPoints(const Bytes& r, bool small, std::vector<QPoint>& pts) const;
    void EmfMoveToLast(const Bytes& r, bool small, size_t n);
    bool EmfPolygon(const Bytes& r, bool small);
    bool EmfPolyline(const Bytes& r, bool small);
    bool EmfPolylineTo(const Bytes& r, bool small);
    bool EmfPolyBezier(const Bytes& r, bool small);
    bool EmfPolyBezierTo(const Bytes& r, bool small);
    bool EmfPolyPoly(const Bytes& r, bool small, bool polygons);
    bool EmfExtTextOut(const Bytes& r, bool wide);
    bool EmfBitBlt(const Bytes& r, bool stretch);
    bool EmfStretchDIBits(const Bytes& r);

    static RecordKinds WmfRecords();
    int WmfCreate(Object o);
    void WmfSelectObject(uint32_t slot);
    void WmfDeleteObject(uint32_t slot);
    void WmfCreatePenIndirect(const Bytes& r);
    void WmfCreateBrushIndirect(const Bytes& r);
    void WmfDibCreatePatternBrush(const Bytes& r);
    void WmfCreateFontIndirect(const Bytes& r);
    bool WmfPoly(const Bytes& r, bool polygon);
    bool WmfPolyPolygon(const Bytes& r);
    bool WmfTextOut(const Bytes& r);
    bool WmfExtTextOut(const Bytes& r);
    void WmfPatternBlit(const Bytes& r, size_t d);
    void WmfDibBitBlt(const Bytes& r);
    void WmfDibStretchBlt(const Bytes& r);
    void WmfStretchDib(const Bytes& r);
    void WmfDibBlit(const Bytes& r, size_t dibAt, double x, double y, double cx, double cy, int sx, int sy, int sw,
                    int sh, bool fromLastRow);
    bool ReadPoints(const Bytes& r, size_t off, uint64_t count, bool small, std::vector<QPoint>& pts) const;

    QImage& img_;
    double rsx_ = 1, rox_ = 0, rsy_ = 1, roy_ = 0;
    double pxPerMmX_ = 96 / 25.4, pxPerMmY_ = 96 / 25.4;
    std::vector<DcState> saved_;
    std::unordered_map<uint32_t, Object> objects_;
    // WMF objects take the lowest free slot: the freed slots below the high-water mark.
    std::set<uint32_t> freeSlots_;
    uint32_t nextSlot_ = 0;
};

void Player::SelectStock(uint32_t n)
{
    static const uint32_t grays[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
    if (n <= 4) dc.brush = {grays[n], false};
    else if (n == 5) dc.brush = {0, true};
    else if (n == 6 || n == 7) dc.penNull = false, dc.penWidth = 0, dc.penColor = n == 6 ? 0xFFFFFF : 0;
    else if (n == 8) dc.penNull = true;
    else if (n >= 10 && n <= 17 && n != 15) dc.font = LogFont{};
}

bool Player::Dib(const Bytes& bmi, const Bytes& bits, QImage& out, bool& bottomUp)
{
    if (bmi.n < 12) return false;
    const uint32_t hs = bmi.u32(0);
    i64 w, h;
    uint32_t compression = 0;
    if (hs == 12) w = bmi.u16(4), h = bmi.i16(6);
    else w = bmi.i32(4), h = bmi.i32(8), compression = bmi.u32(16);
    bottomUp = h > 0;
    if (!DibSizeOk(w, h, compression, bits.n)) return false;
    QByteArray packed(reinterpret_cast<const char*>(bmi.p), qsizetype(bmi.n));
    packed.append(reinterpret_cast<const char*>(bits.p), qsizetype(bits.n));
    return gfx::DecodeDib(reinterpret_cast<const uint8_t*>(packed.constData()), size_t(packed.size()), out,
                          nullptr, nullptr, i64(bmi.n)) &&
           !out.isNull();
}

void Player::Text(double x, double y, const QString& textIn, uint32_t options, const double* rect)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return; // no fonts without one
    const QString text = textIn.left(qsizetype(kMaxTextChars));
    const double sy = std::abs(ScaleY());
    const bool updateCp = dc.textAlign & TA_UPDATECP;
    QPoint at = updateCp ? Map(dc.curX, dc.curY) : Map(x, y);
    if (std::abs(at.x()) > (1 << 24) || std::abs(at.y()) > (1 << 24)) return;

    QFont font(dc.font.face);
    const double h = dc.font.height * sy;
    double px = h < 0 ? -h : h > 0 ? h * 7 / 8 : 12 * sy;
    font.setPixelSize(int(std::clamp(px + 0.5, 1.0, double(kMaxFontPixels))));
    font.setBold(dc.font.weight >= 600);
    font.setItalic(dc.font.italic);
    font.setUnderline(dc.font.underline);
    font.setStrikeOut(dc.font.strikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(text);

    QRect clip;
    if (rect) {
        const QPoint a = Map(rect[0], rect[1]), b = Map(rect[2], rect[3]);
        clip = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
        if (options & ETO_OPAQUE)
            gdi::FillRect(img_, dc.bkColor & 0xFFFFFF, clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
    }
    int left = at.x();
    if ((dc.textAlign & TA_CENTER) == TA_CENTER) left -= width / 2;
    else if (dc.textAlign & TA_RIGHT) left -= width;
    int baseline = at.y() + fm.ascent();
    if ((dc.textAlign & TA_BASELINE) == TA_BASELINE) baseline = at.y();
    else if (dc.textAlign & TA_BOTTOM) baseline = at.y() - fm.descent();
    if (updateCp) {
        const double sx = ScaleX();
        const double move = (dc.textAlign & TA_CENTER) == TA_CENTER ? 0 : dc.textAlign & TA_RIGHT ? -width : width;
        if (sx != 0) dc.curX += move / sx;
    }
    if (text.isEmpty()) return;
    if (dc.bkMode == OPAQUE)
        gdi::FillRect(img_, dc.bkColor & 0xFFFFFF, left, baseline - fm.ascent(), left + width, baseline + fm.descent());

    QPainter painter(&img_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    if (rect && (options & ETO_CLIPPED)) painter.setClipRect(clip);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(gdi::ToQRgb(dc.textColor & 0xFFFFFF)));
    painter.drawText(QPoint(left, baseline), text);
}

// A type the table lacks (the header, the end, what the player does not draw) is passed over;
// a record shorter than its kind's minimum is damaged.
bool Player::PlayRecord(const RecordKinds& kinds, uint32_t type, const Bytes& r)
{
    const auto kind = kinds.find(type);
    if (kind == kinds.end()) return true;
    return r.n >= kind->second.minSize && kind->second.play(*this, r);
}

bool Player::ReadPoints(const Bytes& r, size_t off, uint64_t count, bool small, std::vector<QPoint>& pts) const
{
    const uint64_t each = small ? 4 : 8;
    if (count > kMaxPoints || !r.has(off, count * each)) return false;
    pts.clear();
    pts.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) {
        const size_t o = size_t(off + i * each);
        const double x = small ? r.i16(o) : r.i32(o), y = small ? r.i16(o + 2) : r.i32(o + 4);
        pts.push_back(Map(x, y));
    }
    return true;
}

// ---- EMF ----

bool Player::PlayEmf(const Bytes& data)
{
    static const RecordKinds kinds = EmfRecords();
    size_t at = 0;
    while (at + 8 <= data.n) {
        const uint32_t type = data.u32(at), len = data.u32(at + 4);
        if (len < 8 || len % 4 || len > data.n - at) return false;
        if (!PlayRecord(kinds, type, Bytes{data.p + at, len})) return false;
        if (type == EMR_EOF) return true;
        at += len;
    }
    return true;
}

// Sizes are of the whole record, its type and size included; fields are read at their offsets
// from the record's start.
RecordKinds Player::EmfRecords()
{
    using P = Player;
    using B = const Bytes&;
    return {
        {EMR_SETWINDOWEXTEX,
         {16, [](P& p, B r) { DcState::SetExtent(p.dc.wex, p.dc.wey, r.i32(8), r.i32(12)); return true; }}},
        {EMR_SETWINDOWORGEX, {16, [](P& p, B r) { p.dc.wox = r.i32(8), p.dc.woy = r.i32(12); return true; }}},
        {EMR_SETVIEWPORTEXTEX,
         {16, [](P& p, B r) { DcState::SetExtent(p.dc.vex, p.dc.vey, r.i32(8), r.i32(12)); return true; }}},
        {EMR_SETVIEWPORTORGEX, {16, [](P& p, B r) { p.dc.vox = r.i32(8), p.dc.voy = r.i32(12); return true; }}},
        {EMR_SETMAPMODE, {12, [](P& p, B r) { p.dc.SetMapMode(r.u32(8)); return true; }}},
        {EMR_SETBKMODE, {12, [](P& p, B r) { p.dc.SetBkMode(r.u32(8)); return true; }}},
        {EMR_SETPOLYFILLMODE, {12, [](P& p, B r) { p.dc.SetFillMode(r.u32(8)); return true; }}},
        {EMR_SETROP2, {12, [](P& p, B r) { p.dc.SetRop2(r.u32(8)); return true; }}},
        {EMR_SETTEXTALIGN, {12, [](P& p, B r) { p.dc.textAlign = r.u32(8); return true; }}},
        {EMR_SETTEXTCOLOR, {12, [](P& p, B r) { p.dc.textColor = r.u32(8); return true; }}},
        {EMR_SETBKCOLOR, {12, [](P& p, B r) { p.dc.bkColor = r.u32(8); return true; }}},
        {EMR_MOVETOEX, {16, [](P& p, B r) { p.dc.curX = r.i32(8), p.dc.curY = r.i32(12); return true; }}},
        {EMR_LINETO, {16, [](P& p, B r) { p.LineTo(r.i32(8), r.i32(12)); return true; }}},
        {EMR_SETPIXELV, {20, [](P& p, B r) { p.SetPixel(r.i32(8), r.i32(12), r.u32(16)); return true; }}},
        {EMR_SAVEDC, {8, [](P& p, B) { p.Save(); return true; }}},
        {EMR_RESTOREDC, {12, [](P& p, B r) { p.Restore(r.i32(8)); return true; }}},
        {EMR_SELECTOBJECT, {12, [](P& p, B r) { p.EmfSelectObject(r.u32(8)); return true; }}},
        {EMR_DELETEOBJECT, {12, [](P& p, B r) { p.objects_.erase(r.u32(8)); return true; }}},
        {EMR_CREATEPEN, {28, [](P& p, B r) { p.EmfCreatePen(r); return true; }}},
        {EMR_EXTCREATEPEN, {44, [](P& p, B r) { p.EmfExtCreatePen(r); return true; }}},
        {EMR_CREATEBRUSHINDIRECT, {24, [](P& p, B r) { p.EmfCreateBrushIndirect(r); return true; }}},
        {EMR_EXTCREATEFONTINDIRECTW, {40, [](P& p, B r) { p.EmfExtCreateFontIndirectW(r); return true; }}},
        {EMR_RECTANGLE, {24, [](P& p, B r) { p.EmfShape(kRectangle, r); return true; }}},
        {EMR_ELLIPSE, {24, [](P& p, B r) { p.EmfShape(kEllipse, r); return true; }}},
        {EMR_ROUNDRECT, {32, [](P& p, B r) { p.EmfShape(kRoundRect, r); return true; }}},
        {EMR_POLYGON, {28, [](P& p, B r) { return p.EmfPolygon(r, false); }}},
        {EMR_POLYGON16, {28, [](P& p, B r) { return p.EmfPolygon(r, true); }}},
        {EMR_POLYLINE, {28, [](P& p, B r) { return p.EmfPolyline(r, false); }}},
        {EMR_POLYLINE16, {28, [](P& p, B r) { return p.EmfPolyline(r, true); }}},
        {EMR_POLYLINETO, {28, [](P& p, B r) { return p.EmfPolylineTo(r, false); }}},
        {EMR_POLYLINETO16, {28, [](P& p, B r) { return p.EmfPolylineTo(r, true); }}},
        {EMR_POLYBEZIER, {28, [](P& p, B r) { return p.EmfPolyBezier(r, false); }}},
        {EMR_POLYBEZIER16, {28, [](P& p, B r) { return p.EmfPolyBezier(r, true); }}},
        {EMR_POLYBEZIERTO, {28, [](P& p, B r) { return p.EmfPolyBezierTo(r, false); }}},
        {EMR_POLYBEZIERTO16, {28, [](P& p, B r) { return p.EmfPolyBezierTo(r, true); }}},
        {EMR_POLYPOLYLINE, {32, [](P& p, B r) { return p.EmfPolyPoly(r, false, false); }}},
        {EMR_POLYPOLYLINE16, {32, [](P& p, B r) { return p.EmfPolyPoly(r, true, false); }}},
        {EMR_POLYPOLYGON, {32, [](P& p, B r) { return p.EmfPolyPoly(r, false, true); }}},
        {EMR_POLYPOLYGON16, {32, [](P& p, B r) { return p.EmfPolyPoly(r, true, true); }}},
        {EMR_EXTTEXTOUTA, {76, [](P& p, B r) { return p.EmfExtTextOut(r, false); }}},
        {EMR_EXTTEXTOUTW, {76, [](P& p, B r) { return p.EmfExtTextOut(r, true); }}},
        {EMR_BITBLT, {100, [](P& p, B r) { return p.EmfBitBlt(r, false); }}},
        {EMR_STRETCHBLT, {108, [](P& p, B r) { return p.EmfBitBlt(r, true); }}},
        {EMR_STRETCHDIBITS, {80, [](P& p, B r) { return p.EmfStretchDIBits(r); }}},
    };
}

void Player::SetPixel(double x, double y, uint32_t colour)
{
    const QPoint p = Map(x, y);
    gdi::SetPixel(img_, p.x(), p.y(), colour & 0xFFFFFF);
}

void Player::EmfSelectObject(uint32_t ih)
{
    if (ih & 0x80000000u) SelectStock(ih & 0x7FFFFFFFu);
    else if (auto it = objects_.find(ih); it != objects_.end()) Select(it->second);
}

void Player::EmfKeep(uint32_t ih, Object o)
{
    if (ih != 0 && ih < kMaxObjects) objects_[ih] = std::move(o); // slot 0 is the metafile itself
}

void Player::EmfCreatePen(const Bytes& r)
{
    Object o;
    o.kind = Object::Pen, o.penNull = (r.u32(12) & 0xF) == PS_NULL, o.penWidth = r.i32(16), o.color = r.u32(24);
    EmfKeep(r.u32(8), o);
}

void Player::EmfExtCreatePen(const Bytes& r)
{
    Object o;
    o.kind = Object::Pen;
    o.penNull = (r.u32(28) & 0xF) == PS_NULL || r.u32(36) == BS_NULL;
    o.penWidth = r.u32(32) > uint32_t(INT32_MAX) ? 0 : r.u32(32), o.color = r.u32(40);
    EmfKeep(r.u32(8), o);
}

void Player::EmfCreateBrushIndirect(const Bytes& r)
{
    Object o;
    o.kind = Object::Brush, o.brushNull = r.u32(12) == BS_NULL, o.color = r.u32(16);
    EmfKeep(r.u32(8), o);
}

void Player::EmfExtCreateFontIndirectW(const Bytes& r)
{
    Object o;
    o.kind = Object::Font;
    o.font = ReadLogFont(r, 12, true);
    EmfKeep(r.u32(8), o);
}

void Player::EmfShape(ShapeKind kind, const Bytes& r)
{
    const bool round = kind == kRoundRect;
    Shape(kind, r.i32(8), r.i32(12), r.i32(16), r.i32(20), round ? r.i32(24) : 0, round ? r.i32(28) : 0);
}

bool Player::EmfPoints(const Bytes& r, bool small, std::vector<QPoint>& pts) const
{
    return ReadPoints(r, 28, r.u32(24), small, pts);
}

// The current position moves to the last point, kept in logical units.
void Player::EmfMoveToLast(const Bytes& r, bool small, size_t n)
{
    if (!n) return;
    const size_t o = 28 + (n - 1) * (small ? 4 : 8);
    dc.curX = small ? r.i16(o) : r.i32(o), dc.curY = small ? r.i16(o + 2) : r.i32(o + 4);
}

bool Player::EmfPolygon(const Bytes& r, bool small)
{
    std::vector<QPoint> pts;
    if (!EmfPoints(r, small, pts)) return false;
    Polygons(pts, {pts.size()});
    return true;
}

bool Player::EmfPolyline(const Bytes& r, bool small)
{
    std::vector<QPoint> pts;
    if (!EmfPoints(r, small, pts)) return false;
    Polyline(pts);
    return true;
}

bool Player::EmfPolylineTo(const Bytes& r, bool small)
{
    std::vector<QPoint> pts;
    if (!EmfPoints(r, small, pts)) return false;
    std::vector<QPoint> line{Map(dc.curX, dc.curY)};
    line.insert(line.end(), pts.begin(), pts.end());
    Polyline(line);
    EmfMoveToLast(r, small, pts.size());
    return true;
}

bool Player::EmfPolyBezier(const Bytes& r, bool small)
{
    std::vector<QPoint> pts;
    if (!EmfPoints(r, small, pts)) return false;
    std::vector<QPoint> line;
    if (!pts.empty()) Beziers(line, pts[0], std::vector<QPoint>(pts.begin() + 1, pts.end()));
    Polyline(line);
    return true;
}

bool Player::EmfPolyBezierTo(const Bytes& r, bool small)
{
    std::vector<QPoint> pts;
    if (!EmfPoints(r, small, pts)) return false;
    std::vector<QPoint> line;
    Beziers(line, Map(dc.curX, dc.curY), pts);
    Polyline(line);
    EmfMoveToLast(r, small, pts.size());
    return true;
}

bool Player::EmfPolyPoly(const Bytes& r, bool small, bool polygons)
{
    const uint64_t polys = r.u32(24), total = r.u32(28);
    if (polys > kMaxPoints || !r.has(32, polys * 4)) return false;
    std::vector<size_t> counts;
    uint64_t sum = 0;
    for (uint64_t i = 0; i < polys; ++i) sum += counts.emplace_back(r.u32(size_t(32 + i * 4)));
    if (sum != total) return false;
    std::vector<QPoint> pts;
    if (!ReadPoints(r, size_t(32 + polys * 4), total, small, pts)) return false;
    if (polygons) {
        Polygons(pts, counts);
    } else {
        size_t at = 0;
        for (size_t c : counts) {
            Polyline(std::vector<QPoint>(pts.begin() + at, pts.begin() + at + c));
            at += c;
        }
    }
    return true;
}

bool Player::EmfExtTextOut(const Bytes& r, bool wide)
{
    const uint64_t chars = std::min<uint64_t>(r.u32(44), kMaxTextChars), off = r.u32(48);
    if (!r.has(off, wide ? chars * 2 : chars)) return false;
    QString text;
    if (wide)
        for (uint64_t i = 0; i < chars; ++i) text += QChar(r.u16(size_t(off + i * 2)));
    else
        text = DecodeAnsi(r.p + off, size_t(chars), dc.font.charset);
    const uint32_t options = r.u32(52);
    const double rect[4] = {double(r.i32(56)), double(r.i32(60)), double(r.i32(64)), double(r.i32(68))};
    const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) && rect[2] > rect[0] && rect[3] > rect[1];
    Text(r.i32(36), r.i32(40), text, options, hasRect ? rect : nullptr);
    return true;
}

bool Player::EmfBitBlt(const Bytes& r, bool stretch)
{
    const double x = r.i32(24), y = r.i32(28), cx = r.i32(32), cy = r.i32(36);
    const uint32_t rop = r.u32(40);
    const uint32_t offBmi = r.u32(84), cbBmi = r.u32(88), offBits = r.u32(92), cbBits = r.u32(96);
    if (cbBmi == 0) {
        Blit(x, y, cx, cy, nullptr, 0, 0, 0, 0, rop);
        return true;
    }
    if (!r.has(offBmi, cbBmi) || !r.has(offBits, cbBits)) return false;
    QImage src;
    bool bottomUp;
    if (!Dib(Bytes{r.p + offBmi, cbBmi}, Bytes{r.p + offBits, cbBits}, src, bottomUp)) return true;
    const int sw = stretch ? r.i32(100) : int(std::clamp<double>(cx, INT32_MIN, INT32_MAX));
    const int sh = stretch ? r.i32(104) : int(std::clamp<double>(cy, INT32_MIN, INT32_MAX));
    Blit(x, y, cx, cy, &src, r.i32(44), r.i32(48), sw, sh, rop);
    return true;
}

bool Player::EmfStretchDIBits(const Bytes& r)
{
    const uint32_t offBmi = r.u32(48), cbBmi = r.u32(52), offBits = r.u32(56), cbBits = r.u32(60);
    if (!r.has(offBmi, cbBmi) || !r.has(offBits, cbBits)) return false;
    QImage src;
    bool bottomUp;
    if (!Dib(Bytes{r.p + offBmi, cbBmi}, Bytes{r.p + offBits, cbBits}, src, bottomUp)) return true;
    const i64 sx = r.i32(32), sy = r.i32(36), sw = r.i32(40), sh = r.i32(44);
    // A bottom-up DIB counts its source rectangle from the last row.
    const i64 top = bottomUp ? src.height() - sy - sh : sy;
    if (std::abs(top) > gdi::kMaxCoord) return true;
    Blit(r.i32(24), r.i32(28), r.i32(72), r.i32(76), &src, int(sx), int(top), int(sw), int(sh), r.u32(68));
    return true;
}

// ---- WMF ----

// A packed DIB running to the record's end (DecodeDib finds the bits after the colour table).
bool InlineDib(const Bytes& dib, QImage& out, int* height = nullptr)
{
    if (dib.n < 12) return false;
    const uint32_t hs = dib.u32(0);
    const int64_t w = hs == 12 ? dib.u16(4) : dib.i32(4), h = hs == 12 ? dib.i16(6) : dib.i32(8);
    if (height) *height = int(std::clamp<int64_t>(h, -1, 1));
    if (!DibSizeOk(w, h, hs == 12 ? 0 : dib.u32(16), dib.n)) return false;
    return gfx::DecodeDib(dib.p, dib.n, out) && !out.isNull();
}

// Parameter i of a WMF record, a 16-bit word.
double W(const Bytes& r, size_t i) { return double(r.i16(2 * i)); }

int Player::WmfCreate(Object o)
{
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = *freeSlots_.begin();
        freeSlots_.erase(freeSlots_.begin());
    } else if (nextSlot_ < kMaxObjects) {
        slot = nextSlot_++;
    } else {
        return -1;
    }
    objects_[slot] = std::move(o);
    return int(slot);
}

bool Player::PlayWmf(const Bytes& data, size_t start)
{
    static const RecordKinds kinds = WmfRecords();
    if (!data.has(start, 18)) return false;
    size_t at = start + 18;
    while (at + 6 <= data.n) {
        const uint64_t len = uint64_t(data.u32(at)) * 2;
        const uint16_t fn = data.u16(at + 4);
        if (len < 6 || len > data.n - at) return false;
        if (fn == META_EOF) return true;
        if (!PlayRecord(kinds, fn, Bytes{data.p + at + 6, size_t(len - 6)})) return false;
        at += size_t(len);
    }
    return true;
}

constexpr size_t Words(size_t n) { return 2 * n; }

// Sizes are of the parameters after the record's size and function; the parameters are 16-bit
// words, most of them in reverse order of the call's arguments.
RecordKinds Player::WmfRecords()
{
    using P = Player;
    using B = const Bytes&;
    return {
        {META_SETWINDOWORG, {Words(2), [](P& p, B r) { p.dc.woy = W(r, 0), p.dc.wox = W(r, 1); return true; }}},
        {META_SETWINDOWEXT,
         {Words(2), [](P& p, B r) { DcState::SetExtent(p.dc.wex, p.dc.wey, W(r, 1), W(r, 0)); return true; }}},
        {META_SETVIEWPORTORG, {Words(2), [](P& p, B r) { p.dc.voy = W(r, 0), p.dc.vox = W(r, 1); return true; }}},
        {META_SETVIEWPORTEXT,
         {Words(2), [](P& p, B r) { DcState::SetExtent(p.dc.vex, p.dc.vey, W(r, 1), W(r, 0)); return true; }}},
        {META_OFFSETWINDOWORG, {Words(2), [](P& p, B r) { p.dc.woy += W(r, 0), p.dc.wox += W(r, 1); return true; }}},
        {META_OFFSETVIEWPORTORG, {Words(2), [](P& p, B r) { p.dc.voy += W(r, 0), p.dc.vox += W(r, 1); return true; }}},
        {META_SETMAPMODE, {Words(1), [](P& p, B r) { p.dc.SetMapMode(r.i16(0)); return true; }}},
        {META_SETBKMODE, {Words(1), [](P& p, B r) { p.dc.SetBkMode(r.i16(0)); return true; }}},
        {META_SETROP2, {Words(1), [](P& p, B r) { p.dc.SetRop2(r.i16(0)); return true; }}},
        {META_SETPOLYFILLMODE, {Words(1), [](P& p, B r) { p.dc.SetFillMode(r.i16(0)); return true; }}},
        {META_SETTEXTALIGN, {Words(1), [](P& p, B r) { p.dc.textAlign = r.u16(0); return true; }}},
        {META_SETTEXTCOLOR, {Words(2), [](P& p, B r) { p.dc.textColor = r.u32(0); return true; }}},
        {META_SETBKCOLOR, {Words(2), [](P& p, B r) { p.dc.bkColor = r.u32(0); return true; }}},
        {META_MOVETO, {Words(2), [](P& p, B r) { p.dc.curY = W(r, 0), p.dc.curX = W(r, 1); return true; }}},
        {META_LINETO, {Words(2), [](P& p, B r) { p.LineTo(W(r, 1), W(r, 0)); return true; }}},
        {META_SETPIXEL, {Words(4), [](P& p, B r) { p.SetPixel(W(r, 3), W(r, 2), r.u32(0)); return true; }}},
        {META_SAVEDC, {0, [](P& p, B) { p.Save(); return true; }}},
        {META_RESTOREDC, {Words(1), [](P& p, B r) { p.Restore(r.i16(0)); return true; }}},
        {META_SELECTOBJECT, {Words(1), [](P& p, B r) { p.WmfSelectObject(r.u16(0)); return true; }}},
        {META_DELETEOBJECT, {Words(1), [](P& p, B r) { p.WmfDeleteObject(r.u16(0)); return true; }}},
        {META_CREATEPENINDIRECT, {Words(5), [](P& p, B r) { p.WmfCreatePenIndirect(r); return true; }}},
        {META_CREATEBRUSHINDIRECT, {Words(3), [](P& p, B r) { p.WmfCreateBrushIndirect(r); return true; }}},
        {META_DIBCREATEPATTERNBRUSH, {0, [](P& p, B r) { p.WmfDibCreatePatternBrush(r); return true; }}},
        {META_CREATEFONTINDIRECT, {Words(9), [](P& p, B r) { p.WmfCreateFontIndirect(r); return true; }}},
        // Objects the player does not use still take a slot.
        {META_CREATEPALETTE, {0, [](P& p, B) { p.WmfCreate(Object{}); return true; }}},
        {META_CREATEPATTERNBRUSH, {0, [](P& p, B) { p.WmfCreate(Object{}); return true; }}},
        {META_CREATEREGION, {0, [](P& p, B) { p.WmfCreate(Object{}); return true; }}},
        {META_RECTANGLE,
         {Words(4), [](P& p, B r) { p.Shape(kRectangle, W(r, 3), W(r, 2), W(r, 1), W(r, 0)); return true; }}},
        {META_ELLIPSE,
         {Words(4), [](P& p, B r) { p.Shape(kEllipse, W(r, 3), W(r, 2), W(r, 1), W(r, 0)); return true; }}},
        {META_ROUNDRECT,
         {Words(6), [](P& p, B r) { p.Shape(kRoundRect, W(r, 5), W(r, 4), W(r, 3), W(r, 2), W(r, 1), W(r, 0)); return true; }}},
        {META_POLYGON, {Words(1), [](P& p, B r) { return p.WmfPoly(r, true); }}},
        {META_POLYLINE, {Words(1), [](P& p, B r) { return p.WmfPoly(r, false); }}},
        {META_POLYPOLYGON, {Words(1), [](P& p, B r) { return p.WmfPolyPolygon(r); }}},
        {META_TEXTOUT, {Words(1), [](P& p, B r) { return p.WmfTextOut(r); }}},
        {META_EXTTEXTOUT, {Words(4), [](P& p, B r) { return p.WmfExtTextOut(r); }}},
        {META_PATBLT, {Words(6), [](P& p, B r) { p.WmfPatternBlit(r, 2); return true; }}},
        {META_DIBBITBLT, {Words(8), [](P& p, B r) { p.WmfDibBitBlt(r); return true; }}},
        {META_DIBSTRETCHBLT, {Words(10), [](P& p, B r) { p.WmfDibStretchBlt(r); return true; }}},
        {META_STRETCHDIB, {Words(11), [](P& p, B r) { p.WmfStretchDib(r); return true; }}},
    };
}

void Player::WmfSelectObject(uint32_t slot)
{
    if (auto it = objects_.find(slot); it != objects_.end()) Select(it->second);
}

void Player::WmfDeleteObject(uint32_t slot)
{
    if (objects_.erase(slot)) freeSlots_.insert(slot);
}

void Player::WmfCreatePenIndirect(const Bytes& r)
{
    Object o;
    o.kind = Object::Pen, o.penNull = (r.u16(0) & 0xF) == PS_NULL, o.penWidth = r.i16(2), o.color = r.u32(6);
    WmfCreate(o);
}

void Player::WmfCreateBrushIndirect(const Bytes& r)
{
    Object o;
    o.kind = Object::Brush, o.brushNull = r.u16(0) == BS_NULL, o.color = r.u32(2);
    WmfCreate(o);
}

// Drawn as a solid brush of the pattern's first pixel.
void Player::WmfDibCreatePatternBrush(const Bytes& r)
{
    Object o;
    o.kind = Object::Brush;
    QImage pattern;
    if (InlineDib(r.sub(4), pattern)) o.color = gdi::FromQRgb(pattern.pixel(0, 0));
    WmfCreate(o);
}

void Player::WmfCreateFontIndirect(const Bytes& r)
{
    Object o;
    o.kind = Object::Font;
    o.font = ReadLogFont(r, 0, false);
    WmfCreate(o);
}

bool Player::WmfPoly(const Bytes& r, bool polygon)
{
    std::vector<QPoint> pts;
    if (!ReadPoints(r, 2, r.u16(0), true, pts)) return false;
    if (polygon) Polygons(pts, {pts.size()});
    else Polyline(pts);
    return true;
}

bool Player::WmfPolyPolygon(const Bytes& r)
{
    const size_t polys = r.u16(0);
    if (!r.has(2, polys * 2)) return false;
    std::vector<size_t> counts;
    size_t total = 0;
    for (size_t i = 0; i < polys; ++i) total += counts.emplace_back(r.u16(2 + 2 * i));
    std::vector<QPoint> pts;
    if (!ReadPoints(r, 2 + polys * 2, total, true, pts)) return false;
    Polygons(pts, counts);
    return true;
}

// Count, string (padded to a word), y, x.
bool Player::WmfTextOut(const Bytes& r)
{
    const size_t count = std::max<int16_t>(r.i16(0), 0), padded = (count + 1) & ~size_t(1);
    if (!r.has(2, padded + 4)) return false;
    const QString text = DecodeAnsi(r.p + 2, std::min(count, kMaxTextChars), dc.font.charset);
    Text(r.i16(2 + padded + 2), r.i16(2 + padded), text, 0, nullptr);
    return true;
}

// Y, x, count, options, [rect], string, [dx].
bool Player::WmfExtTextOut(const Bytes& r)
{
    const size_t count = std::max<int16_t>(r.i16(4), 0);
    const uint16_t options = r.u16(6);
    size_t off = 8;
    double rect[4];
    const bool hasRect = options & (ETO_OPAQUE | ETO_CLIPPED);
    if (hasRect) {
        if (r.n < Words(8)) return false;
        for (int i = 0; i < 4; ++i) rect[i] = r.i16(8 + 2 * i);
        off = 16;
    }
    if (!r.has(off, count)) return false;
    const QString text = DecodeAnsi(r.p + off, std::min(count, kMaxTextChars), dc.font.charset);
    Text(r.i16(2), r.i16(0), text, options, hasRect ? rect : nullptr);
    return true;
}

// Rop, then height, width, y and x from word d on.
void Player::WmfPatternBlit(const Bytes& r, size_t d)
{
    Blit(W(r, d + 3), W(r, d + 2), W(r, d + 1), W(r, d), nullptr, 0, 0, 0, 0, r.u32(0));
}

// Without a bitmap a DIBBITBLT or DIBSTRETCHBLT is a pattern blit with one reserved word more.
void Player::WmfDibBitBlt(const Bytes& r)
{
    if (r.n == Words(9)) return WmfPatternBlit(r, 5);
    const double cy = W(r, 4), cx = W(r, 5);
    WmfDibBlit(r, 16, W(r, 7), W(r, 6), cx, cy, r.i16(6), r.i16(4), int(cx), int(cy), false);
}

void Player::WmfDibStretchBlt(const Bytes& r)
{
    if (r.n == Words(11)) return WmfPatternBlit(r, 7);
    WmfDibBlit(r, 20, W(r, 9), W(r, 8), W(r, 7), W(r, 6), r.i16(10), r.i16(8), r.i16(6), r.i16(4), false);
}

void Player::WmfStretchDib(const Bytes& r)
{
    WmfDibBlit(r, 22, W(r, 10), W(r, 9), W(r, 8), W(r, 7), r.i16(12), r.i16(10), r.i16(8), r.i16(6), true);
}

// StretchDIB counts a bottom-up source from its last row; the other two blit from a bitmap
// selected into a DC, which counts from the top.
void Player::WmfDibBlit(const Bytes& r, size_t dibAt, double x, double y, double cx, double cy, int sx, int sy, int sw,
                        int sh, bool fromLastRow)
{
    QImage src;
    int h = 0;
    if (!InlineDib(r.sub(dibAt), src, &h)) return;
    if (fromLastRow && h > 0) sy = src.height() - sy - sh;
    Blit(x, y, cx, cy, &src, sx, sy, sw, sh, r.u32(0));
}

} // namespace

void PlayMetafile(const Metafile& mf, QImage& target, const QRect& dest)
{
    if (target.isNull() || mf.bytes.isEmpty() || dest.isEmpty()) return;
    if (target.format() != QImage::Format_RGB32) target = target.convertToFormat(QImage::Format_RGB32);
    const Bytes data{reinterpret_cast<const uint8_t*>(mf.bytes.constData()), size_t(mf.bytes.size())};
    Player player(target);
    if (mf.enhanced) {
        if (data.n < 88) return;
        // The frame in the recording device's pixels, from its size in pixels and millimetres.
        const double devW = data.i32(72), devH = data.i32(76), mmW = data.i32(80), mmH = data.i32(84);
        const double pmx = devW > 0 && mmW > 0 ? devW / mmW : 96 / 25.4;
        const double pmy = devH > 0 && mmH > 0 ? devH / mmH : 96 / 25.4;
        player.SetDevicePixelsPerMm(pmx, pmy);
        const double fl = data.i32(24), ft = data.i32(28), fr = data.i32(32), fb = data.i32(36);
        if (fr > fl && fb > ft)
            player.SetReference(fl * pmx / 100, ft * pmy / 100, (fr - fl) * pmx / 100, (fb - ft) * pmy / 100, dest);
        else
            player.SetReference(data.i32(8), data.i32(12), double(data.i32(16)) - data.i32(8) + 1,
                                double(data.i32(20)) - data.i32(12) + 1, dest);
        player.PlayEmf(data);
        return;
    }
    // A WMF draws in its window, which the picture's pixels show whole: the bounding box for
    // a placeable file until the records set a window of their own.
    const bool placeable = data.u32(0) == 0x9AC6CDD7u;
    player.dc.mapMode = MM_ANISOTROPIC;
    player.dc.vex = mf.width, player.dc.vey = mf.height;
    if (placeable) {
        const double l = data.i16(6), t = data.i16(8), r = data.i16(10), b = data.i16(12);
        player.dc.wox = l, player.dc.woy = t;
        if (r != l && b != t) player.dc.wex = r - l, player.dc.wey = b - t;
    } else {
        player.dc.wex = mf.width, player.dc.wey = mf.height;
    }
    player.SetReference(0, 0, mf.width, mf.height, dest);
    player.PlayWmf(data, placeable ? 22 : 0);
}

} // namespace gfx
