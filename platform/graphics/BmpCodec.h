// Reader and writer of device-independent bitmaps: .bmp files and packed DIBs (the
// clipboard's and the icons' form). Pure code over byte buffers; bad input is a false
// return with a reason, never a read outside the buffer.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace gfx {

// A whole .bmp file (BITMAPFILEHEADER + info header). out is Format_RGB32; *bitCount gets
// the file's bits per pixel (kept for saving). Pixels an RLE stream skips, and palette
// indexes past the colour table, read as black.
bool DecodeBmp(const uint8_t* data, size_t size, QImage& out, int* bitCount = nullptr,
               std::string* error = nullptr);

// Reads n bytes of a file at offset `at` into `to`; false when they are not there.
using BmpReader = std::function<bool(int64_t at, uint8_t* to, size_t n)>;
// The same reading from a file of fileSize bytes through `read`: the headers and colour table
// first, then the rows a block at a time, so that an uncompressed file is never held whole
// (a run-length one is read whole).
bool DecodeBmpFrom(int64_t fileSize, const BmpReader& read, QImage& out, int* bitCount = nullptr,
                   std::string* error = nullptr);

// How much of a .bmp file's start CheckBmpHeaders needs: the file header and the largest
// info header.
constexpr size_t kBmpHeadersBytes = 14 + 124;

// Whether a .bmp file of fileSize bytes, whose first min(fileSize, kBmpHeadersBytes) bytes
// are at head, can be read by DecodeBmp as far as its headers tell: sizes and offsets
// against the file's length and the picture against dib::kMaxPixels, so that a file is
// refused before its bits are read. True for every file DecodeBmp reads.
bool CheckBmpHeaders(const uint8_t* head, size_t headBytes, int64_t fileSize, std::string* error = nullptr);

// A packed DIB: info header, colour table, bits. bitsOffset is where the bits start,
// counted from data; -1 means right after the colour table.
bool DecodeDib(const uint8_t* data, size_t size, QImage& out, int* bitCount = nullptr,
               std::string* error = nullptr, int64_t bitsOffset = -1);

// 24-bit BI_RGB bottom-up file with its BITMAPFILEHEADER; empty for a null image.
QByteArray EncodeBmp24(const QImage& image);
// The same file handed to `write` piece by piece as it is made (the headers, then blocks of
// whole rows), so that a large picture's file is never held whole. False as soon as `write`
// refuses a piece; nothing is written for a null image.
bool WriteBmp24(const QImage& image, const std::function<bool(const char*, size_t)>& write);
// Packed DIB (BITMAPINFOHEADER + bits) of 24 or 32 bits; 32-bit pixels carry the image's
// alpha in their fourth byte. Empty for a null image or another bit count.
QByteArray EncodeDib(const QImage& image, int bitCount);

// The 24-bit packed DIB written into the caller's memory: the 40-byte header at header, the
// bottom-up rows (padded to 4 bytes) at bits. False for a null image.
bool EncodeDib24Into(const QImage& image, void* header, void* bits);

// The pieces the icon reader shares with the DIB reader.
namespace dib {

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Fuzz builds: the same checks with a smaller bound, so a 10-byte RLE file does not cost
// a gigabyte per run.
constexpr int64_t kMaxPixels = int64_t(1) << 22;
#else
constexpr int64_t kMaxPixels = int64_t(1) << 28;
#endif

struct Options {
    int64_t bitsOffset = -1;  // as DecodeDib's
    bool halfHeight = false;  // icon images: the header's height counts the XOR and AND rows
    bool keepAlpha = false;   // 32-bit: Format_ARGB32 with the pixels' fourth byte
};

struct Info {
    int width = 0, height = 0;  // of the decoded image
    int bitCount = 0;
    uint32_t compression = 0;
    int64_t bitsEnd = 0;  // offset just past the bits (BI_RGB and BI_BITFIELDS)
};

bool Decode(const uint8_t* data, size_t size, const Options& options, QImage& out, Info& info,
            std::string* error);

} // namespace dib
} // namespace gfx
