/*
 * Brings device-independent bitmaps into QImage form and transfers their pixels to a bitmap, an
 * image context or a device surface. Both transfers rely on dibImage, which checks the header and
 * sizes before it touches the pixels and reports whether the rows ran bottom-up, so that the
 * callers can convert row numbers. A context made here serves either an image or a device; code
 * that handles both asks for the device first, because DCImage gives null for a device context.
 */
#include "Gdi.h"

#include "graphics/BmpCodec.h"
#include "graphics/GdiRaster.h"
#include "win/Memory.h"

#include <QImage>
#include <QRect>

#include <cstring>
#include <vector>

namespace win {

struct DeviceContext {
    // Neither the image nor the device is owned: DeleteDC frees only the context, and both must
    // outlive their use through it.
    QImage* image = nullptr;
    std::function<void()> prepare;
    DeviceSurface* device = nullptr;
};

HDC CreateImageDC(QImage* target, std::function<void()> prepare) { return new DeviceContext{target, std::move(prepare)}; }
HDC CreateDeviceDC(DeviceSurface* device) { return new DeviceContext{nullptr, {}, device}; }

int GetDeviceCaps(HDC dc, int index)
{
    if (!dc) return 0;
    if (dc->device) return dc->device->Caps(index);
    // Even a question about size runs the context's prepare step.
    const QImage* image = DCImage(dc);
    if (!image) return 0;
    switch (index) {
    case HORZRES: return image->width();
    case VERTRES: return image->height();
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}
void DeleteDC(HDC dc) { delete dc; }

QImage* DCImage(HDC dc)
{
    if (!dc) return nullptr;
    if (dc->prepare) dc->prepare();
    return dc->image;
}

bool ReplaceDCImage(HDC dc, const QImage& image)
{
    QImage* target = dc ? dc->image : nullptr;
    // The assignment below keeps the target object at its address, so others holding the pointer
    // see the new pixels.
    if (!target || image.isNull() || target->size() != image.size() || target->format() != QImage::Format_RGB32 ||
        image.format() != QImage::Format_RGB32)
        return false;
    *target = image;
    return true;
}

int64_t DibRowBytes(int32_t width, int bitCount)
{
    // A row 5 pixels wide at 24 bits has 120 bits, which rounds up to 4 words, or 16 bytes. The
    // 64-bit product keeps large widths from overflowing.
    return ((static_cast<int64_t>(width) * bitCount + 31) / 32) * 4;
}

int64_t DibHeaderBytes(const BITMAPINFO* info)
{
    if (!info) return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < 40 || h.biSize > 1024) return 0;
    int64_t colors = h.biClrUsed;
    // Zero means a full table at these depths: 8 bits give 256 colours, so a 40-byte header comes
    // to 40 + 1024 = 1064 bytes.
    if (h.biBitCount <= 8 && colors == 0) colors = int64_t(1) << h.biBitCount;
    if (colors > 256 && h.biBitCount <= 8) return 0;
    if (colors > 65536) return 0;
    // The three colour masks follow a 40-byte header as separate data; larger headers are counted
    // without them.
    int64_t masks = (h.biCompression == BI_BITFIELDS && h.biSize == 40) ? 12 : 0;
    return h.biSize + masks + colors * 4;
}

namespace {
// The DIB as an image; 32-bit top-down pixels are used where they lie.
bool dibImage(const BITMAPINFO* info, const void* bits, QImage& out, bool& bottomUp)
{
    int64_t headerBytes = DibHeaderBytes(info);
    if (!headerBytes || !bits) return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // INT32_MIN is refused because its magnitude does not fit the int height passed to QImage.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return false;
    int64_t height = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
    bottomUp = h.biHeight > 0;
    int64_t bitsBytes = 0;
    // Uncompressed sizes are computed and biSizeImage is ignored; for compressed data it is the
    // only measure, so a zero there fails the next check.
    if (h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS) bitsBytes = DibRowBytes(h.biWidth, h.biBitCount) * height;
    else bitsBytes = h.biSizeImage;
    if (bitsBytes <= 0 || h.biWidth * height > gfx::dib::kMaxPixels) return false;
    if (size_t known = BlockSizeOf(bits); known && static_cast<int64_t>(known) < bitsBytes) return false;

    if (h.biCompression == BI_RGB && h.biBitCount == 32 && !bottomUp) {
        // This image borrows the caller's memory, so it must not be used after bits is gone.
        out = QImage(static_cast<const uchar*>(bits), h.biWidth, static_cast<int>(height),
                     static_cast<qsizetype>(DibRowBytes(h.biWidth, 32)), QImage::Format_RGB32);
        return !out.isNull();
    }
    // The decoder takes one block, while header and pixels may lie apart, so they are joined with
    // the pixels at headerBytes.
    std::vector<uint8_t> packed(static_cast<size_t>(headerBytes + bitsBytes));
    std::memcpy(packed.data(), info, static_cast<size_t>(headerBytes));
    std::memcpy(packed.data() + headerBytes, bits, static_cast<size_t>(bitsBytes));
    return gfx::DecodeDib(packed.data(), packed.size(), out, nullptr, nullptr, headerBytes);
}
} // namespace

int SetDIBits(HDC, HBITMAP bitmap, unsigned startScan, unsigned lines, const void* bits, const BITMAPINFO* info, unsigned)
{
    if (!bitmap || bitmap->isNull()) return 0;
    QImage src;
    bool bottomUp = true;
    if (!dibImage(info, bits, src, bottomUp)) return 0;
    if (bitmap->format() != QImage::Format_RGB32) *bitmap = bitmap->convertToFormat(QImage::Format_RGB32);
    const int h = src.height(), bh = bitmap->height();
    const int w = std::min(src.width(), bitmap->width());
    int done = 0;
    // Counting in 64 bits keeps startScan + lines from wrapping round.
    for (int64_t s = startScan; s < static_cast<int64_t>(startScan) + lines && s < h; ++s) {
        // Images of different heights align at the bottom for a bottom-up DIB: with 4 source rows
        // and 6 in the bitmap, scan 0 goes from row 3 to row 5. Top-down DIBs align at the top.
        int srcRow = bottomUp ? h - 1 - static_cast<int>(s) : static_cast<int>(s);
        int dstRow = bottomUp ? bh - 1 - static_cast<int>(s) : static_cast<int>(s);
        if (dstRow < 0 || dstRow >= bh) continue;
        const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(srcRow));
        QRgb* to = reinterpret_cast<QRgb*>(bitmap->scanLine(dstRow));
        // The top byte is forced to opaque whatever the source holds there.
        for (int x = 0; x < w; ++x) to[x] = from[x] | 0xFF000000u;
        ++done;
    }
    return done;
}

int StretchDIBits(HDC dc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* info, unsigned, uint32_t rop)
{
    if (dc && dc->device) {
        QImage src;
        bool bottomUp = true;
        if (wDest <= 0 || hDest <= 0 || wSrc <= 0 || hSrc <= 0 || !dibImage(info, bits, src, bottomUp)) return 0;
        // With 100 rows, ySrc 10 and hSrc 20, a bottom-up source starts at row 70 from the top.
        const int top = bottomUp ? src.height() - ySrc - hSrc : ySrc;
        const QRect from(xSrc, top, wSrc, hSrc);
        if (!src.rect().contains(from)) return 0;
        dc->device->DrawImage(QRect(xDest, yDest, wDest, hDest), src, from);
        return hSrc;
    }
    QImage* target = DCImage(dc);
    if (!target || target->isNull()) return 0;
    QImage src;
    bool bottomUp = true;
    if (!dibImage(info, bits, src, bottomUp)) return 0;
    // For bottom-up DIBs the source's y counts from the bottom row.
    int top = bottomUp ? src.height() - ySrc - hSrc : ySrc;
    gdi::StretchBlt(*target, xDest, yDest, wDest, hDest, src, xSrc, top, wSrc, hSrc, rop, 0xFFFFFF);
    // Unlike the device branch, this one lets a negative height through, so the count drops the
    // sign.
    return std::abs(hSrc);
}

} // namespace win
