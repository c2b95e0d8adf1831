// The imaging kit's entry points as the kit exports them (C linkage, by these names).
//
// The kit is seven libraries; the entry points live where the program looks for them:
//   libimgcom3.so   ImgKitMemFree              (and the table of loaded images)
//   libimgfile3.so  ImgKitFileType, ImgKitFileLoad, ImgKitJpegFileSave
//   libimgdsp3.so   ImgKitDisplayHdc
//   libimgtiff3.so  ImgKitTiffFileSave
//   libimgetc3.so   ImgKitConvertColor
//   libimgscan3.so, libimgcut3.so export nothing yet.
//
// Files are recognised by their content (JPEG start-of-image marker, TIFF byte-order
// magic), never by their name. An image handle is a non-zero 32-bit value; handles are
// handed out in sequence, so a released one does not come back soon. Paths are file-system
// bytes (UTF-8 on Linux). The text and type arguments are accepted and not used.
#pragma once

#include "win/Types.h"

#include <cstdint>

// What ImgKitFileType writes: the first 16 bytes of this record. A caller may pass a
// record of 16 bytes or more; bytes past 16 are left as they are.
struct ImgKitInfo {
    int32_t type;         // byte 0: kImgKitJpeg or kImgKitTiff
    int32_t width;        // byte 4
    int32_t height;       // byte 8
    int32_t bitsPerPixel; // byte 12: of the file (8 grey, 24 colour, 32 CMYK, ...)
    int32_t reserved[4];  // not written
};
static_assert(sizeof(ImgKitInfo) == 32);
constexpr int32_t kImgKitJpeg = 1, kImgKitTiff = 2;
constexpr int kImgKitInfoBytesWritten = 16;

// TIFF save mode: the TIFF Compression code of the file written. 1 none, 5 LZW (what the
// program passes, with horizontal prediction), 8 Deflate, 32773 PackBits; another value
// writes nothing.
constexpr int kImgKitTiffNone = 1, kImgKitTiffLzw = 5, kImgKitTiffDeflate = 8, kImgKitTiffPackBits = 32773;

extern "C" {
// Non-zero when the kit reads the file: its kind, size and depth are in *info. A picture
// past the kit's limits (ImgKitFileLoad's) is not read. Null path or info: zero.
int ImgKitFileType(const char* path, void* info);
// Decodes the file (JPEG: baseline, progressive, grey, CMYK/YCCK; TIFF: the first page) and
// returns the handle of the picture, 0 when it cannot be read, is too large for the kit's
// limits (no more pixels than a bitmap may have, 2^28; 2^24 on a side; pixel bytes at most
// half the machine's memory) or for the memory there is, or is damaged before its first row. A JPEG whose data ends early reads
// as far as it goes, the rest grey, as the JPEG library itself does.
uint32_t ImgKitFileLoad(const char* path, const char* text, const char* type);
// Draws the whole picture into the device context at (0, 0), stretched to width x height;
// at the picture's own size into an image of that size, the picture's pixels become the
// image's, shared until either side changes. An unknown handle draws nothing. flags is not used.
void ImgKitDisplayHdc(win::HDC dc, uint32_t image, int width, int height, int flags);
// Releases the picture; an unknown handle does nothing.
void ImgKitMemFree(uint32_t image);
// Writes the packed DIB in the global block as a baseline JPEG of the quality (1..99; values
// outside are clamped). Non-zero on success. The file is replaced only once it is whole.
int ImgKitJpegFileSave(const char* path, win::HGLOBAL dib, const char* text, const char* type, int quality,
                       int flags);
// Writes the packed DIB as an 8-bit RGB TIFF compressed as `mode` says (above). Non-zero on
// success; the file is replaced only once it is whole.
int ImgKitTiffFileSave(const char* path, win::HGLOBAL dib, const char* text, const char* type, int mode);
// The packed DIB's picture reduced to `bits` colour depth, as a new picture's handle (the
// picture's size, 32-bit pixels); 0 for another depth, a malformed DIB (one whose header,
// colour table or bits do not fit its block) or no memory. The DIB is only read.
//   1   black and white by luminance (0.30 R + 0.59 G + 0.11 B at or above 128 is white);
//   4   fixedPalette: the 16 colours of the program's selection frame (black, maroon, green,
//       olive, navy, purple, teal, grey, silver, red, lime, yellow, blue, fuchsia, aqua,
//       white); else at most 16 colours fitted to the picture;
//   8   fixedPalette: those 16, the 6 x 6 x 6 cube of the levels 0, 51, ..., 255 and 24 greys
//       8, 18, ..., 238; else at most 256 colours fitted to the picture;
//   24  the colours as they are.
// A picture with no more colours than the fitted palette would hold comes back unchanged.
// dither (non-zero) diffuses each pixel's error to its neighbours (Floyd-Steinberg), for
// black and white too: mid grey comes back half white. fixedPalette is not used for 1 and
// 24 bits; title and text are accepted and not used.
uint32_t ImgKitConvertColor(win::HGLOBAL dib, int bits, int fixedPalette, int dither, const char* title,
                            const char* text);
}
