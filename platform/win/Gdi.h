// Device contexts over bitmaps and the device-independent-bitmap transfers.
#pragma once

#include "win/Types.h"

#include <cstdint>
#include <functional>

class QImage;
class QRect;

namespace win {

struct BITMAPINFOHEADER {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight; // negative: rows top-down
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    uint8_t rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;
constexpr unsigned DIB_RGB_COLORS = 0;
constexpr uint32_t SRCCOPY = 0x00CC0020;

// A bitmap's pixels (Format_RGB32) as a handle.
using HBITMAP = QImage*;

// A device context that draws on an image, with its origin at the image's top-left.
// `prepare`, when given, runs each time DCImage hands the image out (a bitmap paints its
// new pixels there).
HDC CreateImageDC(QImage* target, std::function<void()> prepare = {});
void DeleteDC(HDC dc);
// The image to draw on or read, prepared.
QImage* DCImage(HDC dc);
// Makes `image` the context's whole image, shared rather than copied, when both are
// Format_RGB32 of the same size: what drawing it there unscaled would give, without the
// draw, and without preparing the pixels it replaces. False, changing nothing, otherwise.
bool ReplaceDCImage(HDC dc, const QImage& image);

// A device that is not an image (a printer's page): it takes pictures drawn on it and says
// what it measures. Its origin is the top-left of its drawable area.
class DeviceSurface {
public:
    virtual ~DeviceSurface() = default;
    virtual int Caps(int index) const = 0;
    // `sourceRect` of `source` into `dest`, stretched; both are non-empty.
    virtual void DrawImage(const QRect& dest, const QImage& source, const QRect& sourceRect) = 0;
};
HDC CreateDeviceDC(DeviceSurface* device);

constexpr int HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90;
// An image context measures its image at the screen's 96 pixels per inch; a device context
// asks its device. 0 for an unknown index or context.
int GetDeviceCaps(HDC dc, int index);

// Bytes of one row of a DIB: padded to 4 bytes.
int64_t DibRowBytes(int32_t width, int bitCount);
// Bytes of the header and colour table of the DIB `info` points at; 0 for an impossible one.
int64_t DibHeaderBytes(const BITMAPINFO* info);

// Sets rows [startScan, startScan + lines) of `bitmap` (counted from the bottom as the DIB
// counts them) from the DIB; the bitmap keeps its size. Returns the lines set, 0 on failure.
// When `bits` is a block of Memory.h its size is checked, else it is trusted.
int SetDIBits(HDC dc, HBITMAP bitmap, unsigned startScan, unsigned lines, const void* bits,
              const BITMAPINFO* info, unsigned usage);
// Draws the DIB's source rectangle stretched into the destination rectangle, combining the
// pixels by the raster operation; returns the lines drawn, 0 on failure. On a device the
// pixels are copied whatever the operation; an empty rectangle, or a source rectangle not
// inside the DIB, draws nothing.
int StretchDIBits(HDC dc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* info, unsigned usage, uint32_t rop);

} // namespace win
