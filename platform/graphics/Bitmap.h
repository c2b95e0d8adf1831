// Bitmaps, the canvas that draws on them with the GDI's pixel rules, and the graphic base class.
#pragma once

#include "graphics/Graphics.h"
#include "vcl/Classes.h"
#include "win/Gdi.h"

#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

namespace vcl {

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
                pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor };
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

// Raster operations of CopyMode.
constexpr int cmBlackness = 0x00000042, cmDstInvert = 0x00550009, cmMergeCopy = 0x00C000CA,
              cmMergePaint = 0x00BB0226, cmNotSrcCopy = 0x00330008, cmNotSrcErase = 0x001100A6,
              cmPatCopy = 0x00F00021, cmPatInvert = 0x005A0049, cmPatPaint = 0x00FB0A09,
              cmSrcAnd = 0x008800C6, cmSrcCopy = 0x00CC0020, cmSrcErase = 0x00440328,
              cmSrcInvert = 0x00660046, cmSrcPaint = 0x00EE0086, cmWhiteness = 0x00FF0062;

struct TSize { int cx = 0, cy = 0; };

class TBrush {
public:
    TBrush() = default;
    TBrush(const TBrush&) = delete;
    TBrush& operator=(const TBrush&) = delete;

    TColor GetColor() const { return color_; }
    // A clear brush that is given a colour paints solid again.
    void SetColor(TColor c)
    {
        color_ = c;
        if (Style == bsClear) Style = bsSolid;
    }
    VCL_PROP(TBrush, TColor, Color);
    TBrushStyle Style = bsSolid; // hatches fill solid

private:
    TColor color_ = clWhite;
};

class TPen {
public:
    TColor Color = clBlack;
    int Width = 1;               // below 1 draws as 1
    TPenStyle Style = psSolid;   // psClear draws nothing; every other style draws solid
    TPenMode Mode = pmCopy;
};

// The R2_* code of a pen mode.
int PenModeToRop2(TPenMode mode);

class TBitmap;
class TCanvas;
class TClipboard;

// Bitmaps, icons and metafiles: anything a canvas can Draw or StretchDraw.
class TGraphic : public TObject {
public:
    TGraphic() = default;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;

    virtual int GetWidth() const = 0;
    virtual void SetWidth(int w) = 0;
    virtual int GetHeight() const = 0;
    virtual void SetHeight(int h) = 0;
    virtual bool GetEmpty() const = 0;
    VCL_PROP(TGraphic, int, Width);
    VCL_PROP(TGraphic, int, Height);
    VCL_READONLY(TGraphic, bool, Empty);
    bool Transparent = false; // kept, not used in drawing

    virtual void LoadFromFile(const AnsiString& fileName) = 0;

    TNotifyEvent OnChange;

    // Layer internals: paints the graphic into r on the canvas's bitmap.
    virtual void Draw(TCanvas& canvas, const TRect& r) = 0;
    // A new graphic of the same class holding the same picture.
    virtual TGraphic* Clone() const = 0;
    void Changed() { if (OnChange) OnChange(this); }
};

class TCanvas {
public:
    explicit TCanvas(TBitmap* owner);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen* const Pen = &pen_;
    TBrush* const Brush = &brush_;
    TFont* const Font = &font_;
    int CopyMode = cmSrcCopy;

    TPoint GetPenPos() const { return penPos_; }
    void SetPenPos(TPoint p) { penPos_ = p; }
    VCL_PROP(TCanvas, TPoint, PenPos);
    // A device context on the bitmap: made on first use, valid while the bitmap lives.
    win::HDC GetHandle() const;
    VCL_READONLY(TCanvas, win::HDC, Handle);

    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    // Leaves out the end pixel and moves the pen there.
    void LineTo(int x, int y);
    void Rectangle(int l, int t, int r, int b);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // Brush only, a plain copy without the pen mode; a clear brush paints nothing.
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    void Ellipse(int l, int t, int r, int b);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int l, int t, int r, int b, int ellipseW, int ellipseH);
    // lastIndex is the index of the last point, as the class library's open arrays pass it.
    void Polyline(const TPoint* points, int lastIndex);
    void Polyline(std::span<const TPoint> points);
    void Polyline(std::initializer_list<TPoint> points) { Polyline(std::span(points.begin(), points.size())); }
    void Polygon(const TPoint* points, int lastIndex);
    void Polygon(std::span<const TPoint> points);
    void Polygon(std::initializer_list<TPoint> points) { Polygon(std::span(points.begin(), points.size())); }

    // Blits through CopyMode, P being this canvas's brush colour; nearest-neighbour stretching.
    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const TRect& r, TGraphic* graphic);
    void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);

    // (x, y) is the top-left of the character cell; the pen moves to the end of the text.
    void TextOut(int x, int y, const AnsiString& text);
    int TextWidth(const AnsiString& text) const { return TextExtent(text).cx; }
    int TextHeight(const AnsiString& text) const { return TextExtent(text).cy; }
    TSize TextExtent(const AnsiString& text) const;

    void Refresh() {}

    // `Canvas->Pixels[x][y]`: reads give CLR_INVALID outside; writes ignore the pen mode.
    class PixelRef {
    public:
        PixelRef(TCanvas* c, int x, int y) : c_(c), x_(x), y_(y) {}
        operator TColor() const { return c_->GetPixel(x_, y_); }
        PixelRef& operator=(TColor v) { c_->SetPixel(x_, y_, v); return *this; }
        PixelRef& operator=(const PixelRef& o) { return *this = static_cast<TColor>(o); }

    private:
        TCanvas* c_;
        int x_, y_;
    };
    class PixelColumn {
    public:
        PixelColumn(TCanvas* c, int x) : c_(c), x_(x) {}
        PixelRef operator[](int y) const { return PixelRef(c_, x_, y); }

    private:
        TCanvas* c_;
        int x_;
    };
    class PixelArray {
    public:
        explicit PixelArray(TCanvas* c) : c_(c) {}
        PixelArray(const PixelArray&) = delete;
        PixelArray& operator=(const PixelArray&) = delete;
        PixelColumn operator[](int x) const { return PixelColumn(c_, x); }

    private:
        TCanvas* c_;
    };
    PixelArray Pixels{this};
    TColor GetPixel(int x, int y) const;
    void SetPixel(int x, int y, TColor c);

    // Layer internals.
    QImage& Image();
    TBitmap* Owner() const { return owner_; }

private:
    void Changed();
    // The change of a call that drew only within area.
    void Changed(const TRect& area);
    TBitmap* owner_;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TPoint penPos_;
    mutable win::HDC dc_ = nullptr;
};

class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;

    int GetWidth() const override { return width_; }
    int GetHeight() const override { return height_; }
    // A size that cannot be allocated raises EOutOfResources and keeps the old picture;
    // the pixels that stay keep their colours, new ones are white.
    void SetWidth(int w) override { Resize(w, GetHeight()); }
    void SetHeight(int h) override { Resize(GetWidth(), h); }
    bool GetEmpty() const override { return width_ == 0 || height_ == 0; }
    // Whether width x height is within the bound on a bitmap's pixels (gfx::dib::kMaxPixels,
    // which the imaging kit keeps too); a size past it raises EOutOfResources before any
    // memory is taken.
    static bool SizeWithinBound(int64_t width, int64_t height);

    TCanvas* const Canvas;

    // The bits per pixel of the file last loaded (pfDevice for a new bitmap); the pixels
    // themselves are always 32-bit and files are saved with 24 bits.
    TPixelFormat GetPixelFormat() const { return pixelFormat_; }
    void SetPixelFormat(TPixelFormat f) { pixelFormat_ = f; }
    VCL_PROP(TBitmap, TPixelFormat, PixelFormat);
    // The pixels as a handle (QImage*); valid while the bitmap lives.
    win::HBITMAP GetHandle() const { return const_cast<QImage*>(&Image()); }
    VCL_READONLY(TBitmap, win::HBITMAP, Handle);
    // `ScanLine[y]`: row y's pixels, 32 bits each (0xFFRRGGBB), for reading and writing in
    // place; valid until the bitmap's size or picture changes. Writes made through it do not
    // fire OnChange.
    void* GetScanLine(int y);
    class ScanLines {
    public:
        explicit ScanLines(TBitmap* b) : b_(b) {}
        ScanLines(const ScanLines&) = delete;
        ScanLines& operator=(const ScanLines&) = delete;
        void* operator[](int y) const { return b_->GetScanLine(y); }

    private:
        TBitmap* b_;
    };
    ScanLines ScanLine{this};

    // BMP files of any kind DecodeBmp reads; a bad one raises EInvalidGraphic and keeps the
    // old picture. An empty stream gives an empty bitmap.
    void LoadFromFile(const AnsiString& fileName) override;
    void LoadFromStream(TStream* stream);
    // A 24-bit bottom-up BMP; an empty bitmap writes nothing (the stream) or an empty file.
    // The file replaces an old one only when it is whole: see ReplaceFile.
    void SaveToFile(const AnsiString& fileName) const;
    void SaveToStream(TStream* stream) const;
    // Copies size, pixels and pixel format; null empties the bitmap. Other graphics are drawn in.
    void Assign(const TGraphic* source);
    void Assign(std::nullptr_t) { Assign(static_cast<const TGraphic*>(nullptr)); }
    // The clipboard's picture; EConvertError when it holds none, EOutOfResources when no
    // bitmap can take its size.
    void Assign(TClipboard* source);

    // Layer internals: while OnChange runs for a canvas call that knows where it drew (a blit
    // or a fill), that part of the bitmap, clipped to it; otherwise null, a change of the whole.
    const QRect* ChangedArea() const { return changedArea_ ? &*changedArea_ : nullptr; }
    // Layer internals: the pixels (Format_RGB32; null while the bitmap is empty).
    QImage& Image() { PaintNewPixels(); return image_; }
    const QImage& Image() const { PaintNewPixels(); return image_; }
    void Draw(TCanvas& canvas, const TRect& r) override;
    TGraphic* Clone() const override;

private:
    friend class TCanvas; // its device context paints the new pixels only when it hands them out
    void Resize(int w, int h);
    // New pixels are painted white when they are first used rather than when the size is
    // set: a caller that replaces the whole image (a picture drawn at its own size through
    // the canvas's device context) never needs them, and a large picture opens without
    // painting a bitmap of its size for nothing.
    void PaintNewPixels() const;
    mutable QImage image_;
    std::optional<QRect> changedArea_;
    mutable qint64 unpaintedKey_ = 0; // image_'s cache key while its pixels are not painted yet
    int width_ = 0, height_ = 0;
    TPixelFormat pixelFormat_ = pfDevice;
};

// The sizes of a 24-bit packed DIB of the bitmap: a 40-byte header and bottom-up rows
// padded to 4 bytes.
void GetDIBSizes(win::HBITMAP bitmap, int& infoHeaderSize, int& imageSize);
void GetDIBSizes(win::HBITMAP bitmap, unsigned& infoHeaderSize, unsigned& imageSize);
// Fills info (the header's size from GetDIBSizes) and bits (imageSize bytes); the palette is
// not used. False for a null or empty bitmap.
bool GetDIB(win::HBITMAP bitmap, void* palette, void* info, void* bits);

} // namespace vcl
