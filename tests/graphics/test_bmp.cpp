// The BMP reader against files another tool wrote, hand-made RLE and bit-field bitmaps,
// damaged files, and the writer.
#include "graphics/BmpCodec.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

using testsupport::DataPath;

Bytes ReadFile(const std::string& name)
{
    QFile f(QString::fromStdString(DataPath(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    const QByteArray b = f.readAll();
    return Bytes(b.begin(), b.end());
}

QImage ReadPpm(const std::string& name)
{
    QImage img(QString::fromStdString(DataPath(name)), "PPM");
    EXPECT_FALSE(img.isNull()) << name;
    return img.convertToFormat(QImage::Format_RGB32);
}

// Pixels as text, so a failure shows where.
std::string Diff(const QImage& got, const QImage& want)
{
    if (got.size() != want.size())
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height());
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if ((got.pixel(x, y) & 0xFFFFFF) != (want.pixel(x, y) & 0xFFFFFF)) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "(%d,%d) got %06X want %06X", x, y, got.pixel(x, y) & 0xFFFFFF,
                              want.pixel(x, y) & 0xFFFFFF);
                return buf;
            }
    return "";
}

void Put16(Bytes& b, size_t at, uint16_t v) { b[at] = v & 0xFF, b[at + 1] = v >> 8; }
void Put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}
uint32_t Get32(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; }

// A file with a BITMAPINFOHEADER; masks (if any) and the table go right after it.
Bytes MakeBmp(int w, int h, int bits, uint32_t compression, const std::vector<uint32_t>& table,
              const Bytes& pixels, const std::vector<uint32_t>& masks = {}, uint32_t clrUsed = 0)
{
    Bytes b(14 + 40 + 4 * masks.size() + 4 * table.size());
    b[0] = 'B', b[1] = 'M';
    Put32(b, 10, uint32_t(b.size()));
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(w));
    Put32(b, 22, uint32_t(h));
    Put16(b, 26, 1);
    Put16(b, 28, uint16_t(bits));
    Put32(b, 30, compression);
    Put32(b, 46, clrUsed ? clrUsed : uint32_t(table.size()));
    size_t at = 54;
    for (uint32_t m : masks) Put32(b, at, m), at += 4;
    for (uint32_t c : table) Put32(b, at, c), at += 4;  // 0x00RRGGBB is B,G,R,0 in memory
    b.insert(b.end(), pixels.begin(), pixels.end());
    Put32(b, 2, uint32_t(b.size()));
    return b;
}

bool Decode(const Bytes& b, QImage& img, int* bits = nullptr, std::string* err = nullptr)
{
    return gfx::DecodeBmp(b.data(), b.size(), img, bits, err);
}

// The check of the headers alone, given as much of the file's start as it asks for.
bool CheckHeaders(const Bytes& b, std::string* err = nullptr)
{
    return gfx::CheckBmpHeaders(b.data(), std::min(b.size(), gfx::kBmpHeadersBytes), int64_t(b.size()), err);
}

// Rows top to bottom, one letter per pixel: k black, w white, r red, g green, b blue.
QImage Picture(const std::vector<std::string>& rows)
{
    QImage img(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const char c = rows[y][x];
            img.setPixel(x, y, c == 'w' ? 0xFFFFFFFF : c == 'r' ? 0xFFFF0000 : c == 'g' ? 0xFF00FF00
                                                                     : c == 'b' ? 0xFF0000FF : 0xFF000000);
        }
    return img;
}

const std::vector<uint32_t> kTable = {0x00FF00, 0xFFFFFF, 0xFF0000, 0x0000FF};  // green first: not black

} // namespace

TEST(BmpCodec, FixturesMatchTheToolsOwnReading)
{
    struct Case {
        const char* name;
        int bits;
    };
    for (const Case& c : {Case{"mono1", 1}, Case{"pal4", 4}, Case{"nb4", 4}, Case{"pal8", 8}, Case{"rle8", 8},
                          Case{"rgb24", 24}, Case{"rgb565", 16}, Case{"argb32", 32}, Case{"os2pal4", 4},
                          Case{"os2rgb24", 24}}) {
        SCOPED_TRACE(c.name);
        const Bytes file = ReadFile(std::string("bmp/") + c.name + ".bmp");
        QImage img;
        int bits = 0;
        std::string err;
        ASSERT_TRUE(Decode(file, img, &bits, &err)) << err;
        EXPECT_TRUE(CheckHeaders(file, &err)) << "the headers alone refuse a file the reader reads: " << err;
        EXPECT_EQ(img.format(), QImage::Format_RGB32);
        EXPECT_EQ(bits, c.bits);
        EXPECT_EQ(Diff(img, ReadPpm(std::string("bmp/") + c.name + ".ppm")), "");
        // Alpha is not kept: every pixel is opaque.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) ASSERT_EQ(qAlpha(img.pixel(x, y)), 255);
    }
}

TEST(BmpCodec, AgreesWithQtOnCommonFiles)
{
    for (const char* name : {"mono1", "pal4", "pal8", "rle8", "rgb24", "argb32"}) {
        SCOPED_TRACE(name);
        const Bytes file = ReadFile(std::string("bmp/") + name + ".bmp");
        QImage ours, qt;
        ASSERT_TRUE(Decode(file, ours));
        ASSERT_TRUE(qt.loadFromData(file.data(), int(file.size()), "BMP"));
        EXPECT_EQ(Diff(ours, qt.convertToFormat(QImage::Format_RGB32)), "");
    }
}

TEST(BmpCodec, TopDownRowsReadTheSame)
{
    for (const char* name : {"pal8", "rgb24", "rgb565"}) {
        SCOPED_TRACE(name);
        const Bytes file = ReadFile(std::string("bmp/") + name + ".bmp");
        const uint32_t off = Get32(file, 10);
        const int w = int(Get32(file, 18)), h = int(Get32(file, 22));
        const int bits = file[28];
        const size_t stride = ((size_t(w) * bits + 31) / 32) * 4;
        Bytes flipped(file.begin(), file.begin() + off);
        Put32(flipped, 22, uint32_t(-h));
        for (int row = h - 1; row >= 0; --row)
            flipped.insert(flipped.end(), file.begin() + off + row * stride, file.begin() + off + (row + 1) * stride);
        QImage a, b;
        ASSERT_TRUE(Decode(file, a));
        ASSERT_TRUE(Decode(flipped, b));
        EXPECT_EQ(Diff(b, a), "");
    }
}

TEST(BmpCodec, HeaderVersionsWithMasksInside)
{
    // The V5 files cut down to V4, V3 and V2 sizes: the masks stay inside the header and
    // the bits where the file header says.
    for (const char* name : {"rgb565", "argb32"}) {
        const Bytes file = ReadFile(std::string("bmp/") + name + ".bmp");
        QImage want;
        ASSERT_TRUE(Decode(file, want));
        for (uint32_t size : {108u, 56u, 52u}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(size));
            Bytes b = file;
            Put32(b, 14, size);
            QImage img;
            std::string err;
            ASSERT_TRUE(Decode(b, img, nullptr, &err)) << err;
            EXPECT_EQ(Diff(img, want), "");
        }
    }
}

TEST(BmpCodec, RunLengthStreams)
{
    struct Case {
        const char* what;
        int w, h, bits;
        Bytes stream;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"rle8 runs, delta, absolute run with its pad byte", 6, 3, 8,
         {2, 2,              // bottom row: r r
          0, 2, 1, 1,        // delta (1, 1): to x 3 of the middle row
          0, 3, 1, 3, 1, 0,  // absolute w b w and its pad byte
          0, 0,              // end of line
          5, 0,              // five of index 0 on the top row
          0, 1},             // end of bitmap
         {"gggggk", "kkkwbw", "rrkkkk"}},
        {"rle8 run past the row end is clipped", 3, 1, 8, {6, 1, 0, 1}, {"www"}},
        {"rle8 end of bitmap early leaves black", 2, 2, 8, {1, 2, 0, 1}, {"kk", "rk"}},
        {"rle4 alternating nibbles and an odd absolute run", 6, 2, 4,
         {5, 0x21, 0, 0,             // row 0: r w r w r
          0, 3, 0x31, 0x20, 0, 1},   // row 1: absolute b w r (2 bytes, already even), end
         {"bwrkkk", "rwrwrk"}},
        {"rle4 absolute run of five pads to a word", 6, 1, 4,
         {0, 5, 0x12, 0x31, 0x20, 0, 1, 0x10, 0, 1}, {"wrbwrw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = MakeBmp(c.w, c.h, c.bits, c.bits == 8 ? 1 : 2, kTable, c.stream);
        QImage img;
        std::string err;
        ASSERT_TRUE(Decode(file, img, nullptr, &err)) << err;
        EXPECT_EQ(Diff(img, Picture(c.want)), "");
    }
}

TEST(BmpCodec, ShortTablesAndStrayIndexesReadBlack)
{
    // 8 bit with two table entries: index 1 is white, 2 and 255 are past the table.
    const Bytes file = MakeBmp(4, 1, 8, 0, {0x00FF00, 0xFFFFFF}, {1, 2, 255, 0});
    QImage img;
    ASSERT_TRUE(Decode(file, img));
    EXPECT_EQ(Diff(img, Picture({"wkkg"})), "");
    // An RLE index past the table too.
    ASSERT_TRUE(Decode(MakeBmp(2, 1, 8, 1, {0xFFFFFF}, {1, 0, 1, 9, 0, 1}), img));
    EXPECT_EQ(Diff(img, Picture({"wk"})), "");
}

TEST(BmpCodec, BitFieldsOfAnyContiguousMask)
{
    QImage img;
    // 16 bit 4-4-4 in the low twelve bits: 0x0F00 red, 0x00F0 green, 0x000F blue.
    Bytes px16 = {0x00, 0x0F, 0xF0, 0x00, 0x0F, 0x00, 0x88, 0x08};
    ASSERT_TRUE(Decode(MakeBmp(4, 1, 16, 3, {}, px16, {0x0F00, 0x00F0, 0x000F}), img));
    EXPECT_EQ(img.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(img.pixel(2, 0), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(3, 0), qRgb(0x88, 0x88, 0x88));
    // 32 bit 10-10-10: only the top eight bits of each field count.
    Bytes px32(4);
    const uint32_t v = (0x3FFu << 20) | (0x200u << 10) | 0x001u;
    for (int i = 0; i < 4; ++i) px32[i] = (v >> (8 * i)) & 0xFF;
    ASSERT_TRUE(Decode(MakeBmp(1, 1, 32, 3, {}, px32, {0x3FF00000, 0x000FFC00, 0x000003FF}), img));
    EXPECT_EQ(img.pixel(0, 0), qRgb(0xFF, 0x80, 0x00));
    // 16 bit BI_RGB is 5-5-5, full white at 0x7FFF.
    ASSERT_TRUE(Decode(MakeBmp(2, 1, 16, 0, {}, {0xFF, 0x7F, 0x1F, 0x00}), img));
    EXPECT_EQ(img.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(img.pixel(1, 0), 0xFF0000FFu);
}

TEST(BmpCodec, DamagedFilesFailWithAReason)
{
    // Every truncation of every fixture: all of their bytes are needed.
    for (const char* name : {"mono1", "pal4", "rgb565", "argb32", "os2pal4"}) {
        const Bytes file = ReadFile(std::string("bmp/") + name + ".bmp");
        for (size_t n = 0; n < file.size(); ++n) {
            const Bytes cut(file.begin(), file.begin() + n);
            QImage img;
            std::string err;
            ASSERT_FALSE(Decode(cut, img, nullptr, &err)) << name << " cut to " << n;
            ASSERT_FALSE(err.empty());
            // Their sizes show it before a pixel is read.
            std::string headErr;
            ASSERT_FALSE(CheckHeaders(cut, &headErr)) << name << " cut to " << n;
            ASSERT_EQ(headErr, err) << name << " cut to " << n;
        }
    }

    const Bytes good = MakeBmp(2, 2, 24, 0, {}, Bytes(16, 0x7F));
    {
        QImage img;
        ASSERT_TRUE(Decode(good, img));
    }
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int width;  // 4 or 2 bytes
    };
    const std::vector<Case> cases = {
        {"not BM", 0, 'X', 2},
        {"bits offset past the end", 10, 1000, 4},
        {"bits offset inside the header", 10, 20, 4},
        {"unknown header size", 14, 20, 4},
        {"zero width", 18, 0, 4},
        {"negative width", 18, 0xFFFFFFFE, 4},
        {"zero height", 22, 0, 4},
        {"more than 2^28 pixels", 18, 0x20000, 4},  // with a height of 0x2000 below
        {"bit count 2", 28, 2, 2},
        {"bit count 48", 28, 48, 2},
        {"JPEG compression", 30, 4, 4},
        {"RLE8 on 24 bits", 30, 1, 4},
        {"bit fields on 24 bits", 30, 3, 4},
        {"rows past the end", 22, 3, 4},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        if (c.width == 4) Put32(b, c.at, c.value);
        else Put16(b, c.at, uint16_t(c.value));
        if (std::string(c.what) == "more than 2^28 pixels") Put32(b, 22, 0x2000);
        QImage img;
        std::string err;
        EXPECT_FALSE(Decode(b, img, nullptr, &err)) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
        std::string headErr;
        EXPECT_FALSE(CheckHeaders(b, &headErr)) << c.what;
        EXPECT_EQ(headErr, err) << c.what;
    }

    QImage img;
    // A top-down RLE bitmap is not a thing.
    Bytes rle = MakeBmp(2, 1, 8, 1, kTable, {2, 1, 0, 1});
    Put32(rle, 22, uint32_t(-1));
    EXPECT_FALSE(Decode(rle, img));
    // RLE streams cut short, inside a delta or inside an absolute run.
    const Bytes rle8 = ReadFile("bmp/rle8.bmp");
    EXPECT_FALSE(Decode(Bytes(rle8.begin(), rle8.end() - 12), img));
    EXPECT_FALSE(Decode(MakeBmp(4, 4, 8, 1, kTable, {0, 2, 1}), img));
    EXPECT_FALSE(Decode(MakeBmp(4, 4, 8, 1, kTable, {0, 4, 1, 1, 1}), img));
    // Gaps in a mask, which the headers show.
    const Bytes gaps = MakeBmp(1, 1, 16, 3, {}, {0, 0}, {0x0F0F, 0x00F0, 0});
    EXPECT_FALSE(Decode(gaps, img));
    EXPECT_FALSE(CheckHeaders(gaps));
    // A packed DIB whose table claims more entries than the data holds.
    Bytes dib(good.begin() + 14, good.end());
    Put16(dib, 14, 8);
    Put32(dib, 32, 0x40000000);
    EXPECT_FALSE(gfx::DecodeDib(dib.data(), dib.size(), img));
}

TEST(BmpCodec, PackedDibWithAndWithoutBitsOffset)
{
    const Bytes file = ReadFile("bmp/pal4.bmp");
    const Bytes dib(file.begin() + 14, file.end());
    QImage a, b, want;
    ASSERT_TRUE(Decode(file, want));
    int bits = 0;
    ASSERT_TRUE(gfx::DecodeDib(dib.data(), dib.size(), a, &bits));
    EXPECT_EQ(bits, 4);
    EXPECT_EQ(Diff(a, want), "");
    // Bits moved further out, with the offset given.
    Bytes spaced(dib.begin(), dib.begin() + 40 + 64);
    spaced.insert(spaced.end(), 12, 0xEE);
    spaced.insert(spaced.end(), dib.begin() + 40 + 64, dib.end());
    ASSERT_TRUE(gfx::DecodeDib(spaced.data(), spaced.size(), b, nullptr, nullptr, 40 + 64 + 12));
    EXPECT_EQ(Diff(b, want), "");
}

TEST(BmpCodec, WriterRoundTripsAndQtReadsIt)
{
    QImage src(7, 3, QImage::Format_RGB32);  // 7 * 3 = 21 bytes a row: 3 bytes of padding
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) src.setPixel(x, y, qRgb(x * 36, y * 100, (x * 7 + y * 13) & 0xFF));

    const QByteArray bmp = gfx::EncodeBmp24(src);
    ASSERT_EQ(bmp.size(), 14 + 40 + 3 * 24);
    const Bytes b(bmp.begin(), bmp.end());
    EXPECT_EQ(Get32(b, 2), uint32_t(b.size()));
    EXPECT_EQ(Get32(b, 10), 54u);
    EXPECT_EQ(Get32(b, 22), 3u);  // bottom-up
    EXPECT_EQ(b[28], 24);
    EXPECT_EQ(Get32(b, 38), 2835u);
    EXPECT_EQ(Get32(b, 42), 2835u);

    QImage ours, qt;
    int bits = 0;
    ASSERT_TRUE(Decode(b, ours, &bits));
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(Diff(ours, src), "");
    ASSERT_TRUE(qt.loadFromData(bmp, "BMP"));
    EXPECT_EQ(Diff(qt.convertToFormat(QImage::Format_RGB32), src), "");

    for (int bitCount : {24, 32}) {
        const QByteArray dib = gfx::EncodeDib(src, bitCount);
        QImage back;
        ASSERT_TRUE(gfx::DecodeDib(reinterpret_cast<const uint8_t*>(dib.data()), size_t(dib.size()), back, &bits));
        EXPECT_EQ(bits, bitCount);
        EXPECT_EQ(Diff(back, src), "");
    }
    EXPECT_TRUE(gfx::EncodeDib(src, 8).isEmpty());
    EXPECT_TRUE(gfx::EncodeBmp24(QImage()).isEmpty());
}

// A large uncompressed file is read a block of rows at a time, never whole; a reader that
// fails midway fails the decoding.
TEST(BmpCodec, LargeFilesAreReadInBlocksOfRows)
{
    QImage picture(1200, 1000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
    const QByteArray file = gfx::EncodeBmp24(picture);
    size_t largest = 0;
    int64_t failAt = -1;
    const gfx::BmpReader read = [&](int64_t at, uint8_t* to, size_t n) {
        if (failAt >= 0 && at >= failAt) return false;
        largest = std::max(largest, n);
        std::memcpy(to, file.constData() + at, n);
        return true;
    };
    QImage got;
    int bits = 0;
    ASSERT_TRUE(gfx::DecodeBmpFrom(file.size(), read, got, &bits));
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(Diff(got, picture), "");
    EXPECT_LE(largest, size_t(1) << 20) << "the file was read whole";

    failAt = file.size() / 2;
    std::string err;
    EXPECT_FALSE(gfx::DecodeBmpFrom(file.size(), read, got, &bits, &err));
    EXPECT_EQ(err, "bits truncated");
}
