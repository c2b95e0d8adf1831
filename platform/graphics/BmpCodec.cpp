#include "graphics/BmpCodec.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace gfx {
namespace {

constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;
constexpr QRgb kBlack = 0xFF000000u;

bool Fail(std::string* error, const char* text)
{
    if (error) *error = text;
    return false;
}

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

void Put16(QByteArray& b, uint16_t v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
void Put32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// One colour channel of a bit-field pixel, widened to 8 bits by repeating its bits
// (5-bit 31 is 255, 3 is 24), as display drivers expand 5-6-5 pixels.
struct Channel {
    uint32_t mask = 0;
    int shift = 0, bits = 0;

    bool set(uint32_t m)
    {
        mask = m;
        if (!m) return true;
        shift = std::countr_zero(m);
        bits = std::popcount(m);
        uint32_t v = m >> shift;
        return (v & (v + 1)) == 0;  // contiguous
    }
    uint8_t get(uint32_t px) const
    {
        if (!mask) return 0;
        uint32_t v = (px & mask) >> shift;
        if (bits >= 8) return uint8_t(v >> (bits - 8));
        uint32_t out = v << (8 - bits);
        for (int k = bits; k < 8; k *= 2) out |= out >> k;
        return uint8_t(out);
    }
};

struct Header {
    uint32_t headerSize = 0;
    int64_t width = 0, height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = BI_RGB;
    uint32_t clrUsed = 0;
    uint32_t masks[4] = {0, 0, 0, 0};  // r, g, b, a
    bool hasAlphaMask = false;
    int64_t tableOffset = 0;  // colour table
    int paletteEntrySize = 4;
};

bool ReadHeader(const uint8_t* data, size_t size, Header& h, std::string* error)
{
    if (size < 4) return Fail(error, "DIB header truncated");
    h.headerSize = U32(data);
    if (h.headerSize > size) return Fail(error, "DIB header truncated");
    if (h.headerSize == 12) {
        // OS/2 v1: 16-bit sizes, RGBTRIPLE colour table, no compression.
        h.width = U16(data + 4);
        h.height = U16(data + 6);
        h.bitCount = U16(data + 10);
        h.paletteEntrySize = 3;
        h.tableOffset = 12;
        return true;
    }
    if (h.headerSize != 40 && h.headerSize != 52 && h.headerSize != 56 && h.headerSize != 64 &&
        h.headerSize != 108 && h.headerSize != 124)
        return Fail(error, "unknown DIB header size");
    h.width = I32(data + 4);
    h.height = I32(data + 8);
    h.bitCount = U16(data + 14);
    h.compression = U32(data + 16);
    h.clrUsed = U32(data + 32);
    h.tableOffset = h.headerSize;
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;  // 64-bit: INT32_MIN is safe
    }
    if (h.headerSize == 64) {
        // OS/2 v2 numbers its Huffman and RLE24 codes 3 and 4: only the common ones apply.
        if (h.compression > BI_RLE4) return Fail(error, "unsupported compression");
        return true;
    }
    if (h.compression == BI_BITFIELDS) {
        if (h.headerSize >= 52) {
            for (int i = 0; i < 3; ++i) h.masks[i] = U32(data + 40 + 4 * i);
        } else {
            // Three masks follow the 40-byte header.
            if (size < 52) return Fail(error, "bit-field masks truncated");
            for (int i = 0; i < 3; ++i) h.masks[i] = U32(data + 40 + 4 * i);
            h.tableOffset = 52;
        }
    }
    if (h.headerSize >= 56) {
        h.masks[3] = U32(data + 52);
        h.hasAlphaMask = h.compression == BI_BITFIELDS;
    }
    return true;
}

bool DecodeRle(const uint8_t* p, size_t n, bool four, const std::vector<QRgb>& palette,
               QImage& img, std::string* error)
{
    const int w = img.width(), h = img.height();
    // Pixels the stream never sets stay black, as in a freshly cleared bitmap (not
    // colour 0 of the table, which need not be black).
    img.fill(kBlack);
    auto colour = [&](unsigned idx) { return idx < palette.size() ? palette[idx] : kBlack; };
    auto put = [&](int64_t x, int64_t y, unsigned idx) {
        if (x < w && y < h) reinterpret_cast<QRgb*>(img.scanLine(int(h - 1 - y)))[x] = colour(idx);
    };
    int64_t x = 0, y = 0;
    size_t i = 0;
    while (true) {
        if (i + 2 > n) return Fail(error, "RLE data truncated");
        unsigned count = p[i], value = p[i + 1];
        i += 2;
        if (count > 0) {
            for (unsigned k = 0; k < count; ++k, ++x)
                put(x, y, four ? ((k & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            return true;
        } else if (value == 2) {  // delta
            if (i + 2 > n) return Fail(error, "RLE data truncated");
            x += p[i];
            y += p[i + 1];
            i += 2;
        } else {  // absolute run, padded to a word
            size_t bytes = four ? (value + 1) / 2 : value;
            size_t padded = (bytes + 1) & ~size_t(1);
            if (padded > n - i) return Fail(error, "RLE data truncated");
            for (unsigned k = 0; k < value; ++k, ++x) {
                unsigned idx = four ? ((k & 1) ? p[i + k / 2] & 0x0F : p[i + k / 2] >> 4) : p[i + k];
                put(x, y, idx);
            }
            i += padded;
        }
        if (y >= h) return true;  // past the last row: nothing more can show
    }
}

// What the headers of a DIB tell, checked against the DIB's whole length: everything but
// the pixels themselves.
struct Layout {
    Header h;
    bool rle = false;
    int64_t entries = 0;     // colour-table entries, as many as lie before the bits
    int64_t bitsOffset = 0;
    int64_t stride = 0;      // uncompressed rows
    Channel r, g, b, a;      // 16 and 32 bits
    bool fields = false, haveAlpha = false;
};

// Only the headers need be at data: `available` bytes, at least min(size, 124), the largest
// info header. `size` is the whole DIB's length.
bool ReadLayout(const uint8_t* data, size_t available, int64_t size, const dib::Options& options, Layout& l,
                std::string* error)
{
    if (!data) return Fail(error, "no data");
    Header& h = l.h;
    if (!ReadHeader(data, available, h, error)) return false;
    if (options.halfHeight) {
        if (h.topDown) return Fail(error, "top-down icon image");
        h.height /= 2;
    }
    if (h.width <= 0 || h.height <= 0) return Fail(error, "empty bitmap");
    if (h.width * h.height > dib::kMaxPixels) return Fail(error, "bitmap too large");

    const int bits = h.bitCount;
    switch (h.compression) {
    case BI_RGB:
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return Fail(error, "unsupported bit count");
        break;
    case BI_RLE8:
        if (bits != 8) return Fail(error, "RLE8 needs 8 bits per pixel");
        break;
    case BI_RLE4:
        if (bits != 4) return Fail(error, "RLE4 needs 4 bits per pixel");
        break;
    case BI_BITFIELDS:
        if (bits != 16 && bits != 32) return Fail(error, "bit fields need 16 or 32 bits per pixel");
        break;
    default:
        return Fail(error, "unsupported compression");
    }
    l.rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    if (l.rle && h.topDown) return Fail(error, "top-down RLE bitmap");

    // Colour table: as many entries as biClrUsed says (2^bits when 0 for indexed pixels);
    // bit-field and true-colour DIBs may carry one too, which the bits then follow.
    l.entries = h.clrUsed;
    if (bits <= 8 && (l.entries == 0 || h.headerSize == 12)) l.entries = int64_t(1) << bits;
    l.bitsOffset = options.bitsOffset;
    if (l.bitsOffset < 0) {
        l.bitsOffset = h.tableOffset + l.entries * h.paletteEntrySize;
    } else {
        if (l.bitsOffset < h.tableOffset) return Fail(error, "bits overlap the header");
        // A file may leave less room than the table claims: read what lies before the bits.
        l.entries = std::min(l.entries, (l.bitsOffset - h.tableOffset) / h.paletteEntrySize);
    }
    if (l.bitsOffset > size) return Fail(error, "bits outside the data");
    if (bits <= 8) {
        l.entries = std::min<int64_t>(l.entries, int64_t(1) << bits);
        if (h.tableOffset + l.entries * h.paletteEntrySize > size) return Fail(error, "colour table truncated");
    } else {
        l.entries = 0;
    }
    if (l.rle) return true;

    l.stride = ((h.width * bits + 31) / 32) * 4;
    if (l.stride * h.height > size - l.bitsOffset) return Fail(error, "bits truncated");
    if (h.compression == BI_BITFIELDS) {
        if (!l.r.set(h.masks[0]) || !l.g.set(h.masks[1]) || !l.b.set(h.masks[2]) ||
            !l.a.set(h.hasAlphaMask ? h.masks[3] : 0))
            return Fail(error, "bit-field mask not contiguous");
        l.haveAlpha = h.hasAlphaMask && h.masks[3];
    } else if (bits == 16) {
        l.r.set(0x7C00);
        l.g.set(0x03E0);
        l.b.set(0x001F);
    }
    l.fields = bits == 16 || h.compression == BI_BITFIELDS;
    return true;
}

} // namespace

namespace {

std::vector<QRgb> ReadPalette(const uint8_t* data, const Layout& l)
{
    std::vector<QRgb> palette(size_t(l.entries));
    for (int64_t k = 0; k < l.entries; ++k) {
        const uint8_t* e = data + l.h.tableOffset + k * l.h.paletteEntrySize;
        palette[size_t(k)] = qRgb(e[2], e[1], e[0]);
    }
    return palette;
}

// One uncompressed row of the DIB at s into the image's row d.
void DecodeRow(const Layout& l, const std::vector<QRgb>& palette, QImage::Format format, const uint8_t* s, QRgb* d)
{
    const int w = int(l.h.width), bits = l.h.bitCount;
    auto colour = [&](unsigned idx) { return idx < palette.size() ? palette[idx] : kBlack; };
    switch (bits) {
    case 1:
        for (int x = 0; x < w; ++x) d[x] = colour((s[x >> 3] >> (7 - (x & 7))) & 1);
        break;
    case 4:
        for (int x = 0; x < w; ++x) d[x] = colour((x & 1) ? s[x >> 1] & 0x0F : s[x >> 1] >> 4);
        break;
    case 8:
        for (int x = 0; x < w; ++x) d[x] = colour(s[x]);
        break;
    case 24:
        for (int x = 0; x < w; ++x, s += 3) d[x] = qRgb(s[2], s[1], s[0]);
        break;
    default:
        for (int x = 0; x < w; ++x) {
            uint32_t px = bits == 16 ? U16(s + 2 * x) : U32(s + 4 * x);
            if (l.fields) {
                const int alpha = format == QImage::Format_ARGB32 ? (l.haveAlpha ? l.a.get(px) : 255) : 255;
                d[x] = qRgba(l.r.get(px), l.g.get(px), l.b.get(px), alpha);
            } else {
                const int alpha = format == QImage::Format_ARGB32 ? int(px >> 24) : 255;
                d[x] = qRgba((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF, alpha);
            }
        }
    }
}

QRgb* ImageRow(QImage& img, const Layout& l, int row)
{
    return reinterpret_cast<QRgb*>(img.scanLine(l.h.topDown ? row : int(l.h.height) - 1 - row));
}

} // namespace

namespace dib {

bool Decode(const uint8_t* data, size_t size, const Options& options, QImage& out, Info& info,
            std::string* error)
{
    Layout l;
    if (!ReadLayout(data, size, int64_t(size), options, l, error)) return false;
    const Header& h = l.h;
    const std::vector<QRgb> palette = ReadPalette(data, l);
    const QImage::Format format =
        options.keepAlpha && h.bitCount == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage img(int(h.width), int(h.height), format);
    if (img.isNull()) return Fail(error, "out of memory");
    info.width = int(h.width);
    info.height = int(h.height);
    info.bitCount = h.bitCount;
    info.compression = h.compression;

    if (l.rle) {
        if (!DecodeRle(data + l.bitsOffset, size - size_t(l.bitsOffset), h.compression == BI_RLE4, palette,
                       img, error))
            return false;
        info.bitsEnd = int64_t(size);
        out = img;
        return true;
    }
    info.bitsEnd = l.bitsOffset + l.stride * h.height;
    for (int row = 0; row < int(h.height); ++row)
        DecodeRow(l, palette, format, data + l.bitsOffset + l.stride * row, ImageRow(img, l, row));
    out = img;
    return true;
}

} // namespace dib

bool DecodeDib(const uint8_t* data, size_t size, QImage& out, int* bitCount, std::string* error,
               int64_t bitsOffset)
{
    dib::Options options;
    options.bitsOffset = bitsOffset;
    dib::Info info;
    if (!dib::Decode(data, size, options, out, info, error)) return false;
    if (bitCount) *bitCount = info.bitCount;
    return true;
}

namespace {

// The file header: where the bits start, counted from the info header. The header's file
// size is often wrong; the file's own length is what counts.
bool ReadFileHeader(const uint8_t* data, size_t available, int64_t size, int64_t& bitsOffset, std::string* error)
{
    if (!data || available < 14 || data[0] != 'B' || data[1] != 'M') return Fail(error, "not a BMP file");
    const uint32_t offBits = U32(data + 10);
    if (offBits < 14 || offBits > size) return Fail(error, "bits offset outside the file");
    bitsOffset = int64_t(offBits) - 14;
    return true;
}

} // namespace

bool DecodeBmp(const uint8_t* data, size_t size, QImage& out, int* bitCount, std::string* error)
{
    if (!data) return Fail(error, "not a BMP file");
    return DecodeBmpFrom(
        int64_t(size),
        [&](int64_t at, uint8_t* to, size_t n) {
            if (at < 0 || uint64_t(at) > size || n > size - size_t(at)) return false;
            std::memcpy(to, data + at, n);
            return true;
        },
        out, bitCount, error);
}

bool DecodeBmpFrom(int64_t fileSize, const BmpReader& read, QImage& out, int* bitCount, std::string* error)
{
    uint8_t head[kBmpHeadersBytes];
    const size_t headBytes = size_t(std::clamp<int64_t>(fileSize, 0, int64_t(kBmpHeadersBytes)));
    if (!read(0, head, headBytes)) return Fail(error, "file unreadable");
    dib::Options options;
    if (!ReadFileHeader(head, headBytes, fileSize, options.bitsOffset, error)) return false;
    // Everything before the bits: the headers and the colour table.
    std::vector<uint8_t> start(size_t(std::max<int64_t>(14 + options.bitsOffset, int64_t(headBytes))));
    if (!read(0, start.data(), start.size())) return Fail(error, "file unreadable");
    Layout l;
    if (!ReadLayout(start.data() + 14, start.size() - 14, fileSize - 14, options, l, error)) return false;
    if (l.rle) {
        std::vector<uint8_t> whole(static_cast<size_t>(fileSize));
        if (!read(0, whole.data(), whole.size())) return Fail(error, "file unreadable");
        return DecodeDib(whole.data() + 14, whole.size() - 14, out, bitCount, error, options.bitsOffset);
    }
    const std::vector<QRgb> palette = ReadPalette(start.data() + 14, l);
    QImage img(int(l.h.width), int(l.h.height), QImage::Format_RGB32);
    if (img.isNull()) return Fail(error, "out of memory");
    // The rows a block at a time: a large file is never held whole.
    const int height = int(l.h.height);
    const int rowsPerBlock = int(std::clamp<int64_t>((int64_t(1) << 20) / l.stride, 1, height));
    std::vector<uint8_t> block(size_t(l.stride) * size_t(rowsPerBlock));
    for (int row = 0; row < height; row += rowsPerBlock) {
        const int rows = std::min(rowsPerBlock, height - row);
        if (!read(14 + l.bitsOffset + l.stride * row, block.data(), size_t(l.stride) * size_t(rows)))
            return Fail(error, "bits truncated");
        for (int k = 0; k < rows; ++k)
            DecodeRow(l, palette, QImage::Format_RGB32, block.data() + l.stride * k, ImageRow(img, l, row + k));
    }
    if (bitCount) *bitCount = l.h.bitCount;
    out = img;
    return true;
}

bool CheckBmpHeaders(const uint8_t* head, size_t headBytes, int64_t fileSize, std::string* error)
{
    const size_t available = size_t(std::clamp<int64_t>(fileSize, 0, int64_t(headBytes)));
    dib::Options options;
    if (!ReadFileHeader(head, available, fileSize, options.bitsOffset, error)) return false;
    Layout layout;
    return ReadLayout(head + 14, available - 14, fileSize - 14, options, layout, error);
}

namespace {

void PutInfoHeader(QByteArray& b, int w, int h, int bitCount, uint32_t imageSize)
{
    Put32(b, 40);
    Put32(b, uint32_t(w));
    Put32(b, uint32_t(h));
    Put16(b, 1);
    Put16(b, uint16_t(bitCount));
    Put32(b, BI_RGB);
    Put32(b, imageSize);
    Put32(b, 2835);  // 72 dpi
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
}

qsizetype RowBytes(int width, int bitCount) { return ((qsizetype(width) * bitCount + 31) / 32) * 4; }

#if defined(__x86_64__)
// Four pixels a step by one byte shuffle; each store writes four bytes more than it keeps,
// which the next step overwrites, so the loop ends six pixels before the row does.
__attribute__((target("ssse3"))) int PackPixels24Ssse3(const QRgb* s, int width, char* d)
{
    const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= width; x += 4, s += 4, d += 12)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), order));
    return x;
}
#endif

// A row of 24-bit pixels: blue, green and red of each 32-bit pixel.
void PackRow24(const QRgb* s, int width, char* d)
{
    int x = 0;
#if defined(__x86_64__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        x = PackPixels24Ssse3(s, width, d);
        s += x;
        d += 3 * x;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // Four pixels at a time: their bytes are blue, green, red, alpha; the alphas go.
        for (; x + 4 <= width; x += 4, s += 4, d += 12) {
            uint64_t a, b;
            std::memcpy(&a, s, 8);
            std::memcpy(&b, s + 2, 8);
            const uint64_t low = (a & 0xFFFFFF) | (a >> 32 & 0xFFFFFF) << 24 | (b & 0xFFFF) << 48;
            const uint32_t high = uint32_t(b >> 16 & 0xFF) | uint32_t(b >> 32 & 0xFFFFFF) << 8;
            std::memcpy(d, &low, 8);
            std::memcpy(d + 8, &high, 4);
        }
    }
    for (; x < width; ++x, ++s, d += 3) {
        d[0] = char(qBlue(*s));
        d[1] = char(qGreen(*s));
        d[2] = char(qRed(*s));
    }
}

// Pixels whose channels can be read as they stand; other formats are converted first.
QImage Straight(const QImage& image)
{
    const QImage::Format f = image.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
}

void PutBits(QByteArray& b, const QImage& src, int bitCount)
{
    const QImage img = Straight(src);
    const qsizetype stride = RowBytes(img.width(), bitCount);
    const qsizetype start = b.size();
    b.resize(start + stride * img.height(), '\0');
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(img.constScanLine(img.height() - 1 - y));
        char* d = b.data() + start + stride * y;
        if (bitCount == 24) {
            PackRow24(s, img.width(), d);
            continue;
        }
        for (int x = 0; x < img.width(); ++x, d += 4) {
            d[0] = char(qBlue(s[x]));
            d[1] = char(qGreen(s[x]));
            d[2] = char(qRed(s[x]));
            d[3] = char(qAlpha(s[x]));
        }
    }
}

// Rows are handed on in blocks of about this size: small enough to stay in the cache.
constexpr qsizetype kBlockBytes = 1024 * 1024;

} // namespace

QByteArray EncodeDib(const QImage& image, int bitCount)
{
    if (image.isNull() || (bitCount != 24 && bitCount != 32)) return {};
    QByteArray b;
    PutInfoHeader(b, image.width(), image.height(), bitCount, uint32_t(RowBytes(image.width(), bitCount) * image.height()));
    PutBits(b, image, bitCount);
    return b;
}

bool EncodeDib24Into(const QImage& image, void* header, void* bits)
{
    if (image.isNull() || !header || !bits) return false;
    const QImage img = Straight(image);
    const int w = img.width(), h = img.height();
    const qsizetype stride = RowBytes(w, 24);
    QByteArray info;
    PutInfoHeader(info, w, h, 24, uint32_t(stride * h));
    std::memcpy(header, info.constData(), size_t(info.size()));
    auto* out = static_cast<char*>(bits);
    auto pack = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            char* row = out + stride * y;
            PackRow24(reinterpret_cast<const QRgb*>(img.constScanLine(h - 1 - y)), w, row);
            std::memset(row + qsizetype(w) * 3, 0, size_t(stride - qsizetype(w) * 3));
        }
    };
    // A photo's rows are packed side by side: the block is as large as the picture, and
    // its first touch of each page costs more than the packing itself.
    const int threads = int(std::min<qsizetype>(std::max(1u, std::thread::hardware_concurrency()),
                                                 1 + stride * h / (4 << 20)));
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(pack, h * t / threads, h * (t + 1) / threads);
    pack(0, h / threads);
    return true;
}

QByteArray EncodeBmp24(const QImage& image)
{
    QByteArray b;
    WriteBmp24(image, [&b](const char* data, size_t size) {
        b.append(data, qsizetype(size));
        return true;
    });
    return b;
}

bool WriteBmp24(const QImage& image, const std::function<bool(const char*, size_t)>& write)
{
    if (image.isNull()) return true;
    const QImage img = Straight(image);
    const int w = img.width(), h = img.height();
    const qsizetype stride = RowBytes(w, 24);
    const qsizetype bits = stride * h;
    QByteArray headers;
    headers.append("BM");
    Put32(headers, uint32_t(14 + 40 + bits));
    Put32(headers, 0);
    Put32(headers, 14 + 40);
    PutInfoHeader(headers, w, h, 24, uint32_t(bits));
    if (!write(headers.constData(), size_t(headers.size()))) return false;
    const int rowsPerBlock = int(std::clamp<qsizetype>(kBlockBytes / stride, 1, h));
    const int blocks = (h + rowsPerBlock - 1) / rowsPerBlock;
    auto rowsOf = [&](int b) { return std::min(rowsPerBlock, h - b * rowsPerBlock); };
    // The rows' padding stays 0.
    std::vector<char> buffers[2] = {std::vector<char>(size_t(stride) * size_t(rowsPerBlock), '\0'),
                                    std::vector<char>(blocks > 1 ? size_t(stride) * size_t(rowsPerBlock) : 0, '\0')};
    auto pack = [&](int b) {
        char* out = buffers[b % 2].data();
        for (int i = 0, y = b * rowsPerBlock; i < rowsOf(b); ++i, ++y)
            PackRow24(reinterpret_cast<const QRgb*>(img.constScanLine(h - 1 - y)), w, out + stride * i);
    };
    auto writeBlock = [&](int b) { return write(buffers[b % 2].data(), size_t(stride) * size_t(rowsOf(b))); };
    if (blocks <= 2) {
        for (int b = 0; b < blocks; ++b) {
            pack(b);
            if (!writeBlock(b)) return false;
        }
        return true;
    }
    // A large picture: the next block is packed while the one before is written, so the
    // write of a step file costs little more than the write of its bytes.
    std::mutex lock;
    std::condition_variable changed;
    int packed = 0, written = 0;
    bool stop = false;
    std::thread packer([&] {
        for (int b = 0; b < blocks; ++b) {
            {
                std::unique_lock l(lock);
                changed.wait(l, [&] { return stop || b - written < 2; });
                if (stop) return;
            }
            pack(b);
            {
                std::lock_guard l(lock);
                packed = b + 1;
            }
            changed.notify_all();
        }
    });
    bool ok = true;
    std::exception_ptr failure;
    for (int b = 0; b < blocks && ok; ++b) {
        {
            std::unique_lock l(lock);
            changed.wait(l, [&] { return packed > b; });
        }
        try {
            ok = writeBlock(b);
        } catch (...) {
            failure = std::current_exception();
            ok = false;
        }
        {
            std::lock_guard l(lock);
            written = b + 1;
            stop = !ok;
        }
        changed.notify_all();
    }
    packer.join();
    if (failure) std::rethrow_exception(failure);
    return ok;
}

} // namespace gfx
