// Icon and cursor files: DIB and PNG images, masks, alpha, and drawing them as the system
// draws icons.
#include "graphics/IconCodec.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

using testsupport::DataPath;

void Put16(Bytes& b, size_t at, uint16_t v) { b[at] = v & 0xFF, b[at + 1] = v >> 8; }
void Put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// An icon image DIB: header of twice the height, colour table, XOR rows, AND rows (left
// out when mask is empty). mask rows are strings, '1' = transparent.
Bytes IconDib(const QImage& color, const std::vector<std::string>& mask, int bits,
              const std::vector<QRgb>& table = {})
{
    const int w = color.width(), h = color.height();
    Bytes b(40 + 4 * table.size());
    Put32(b, 0, 40);
    Put32(b, 4, uint32_t(w));
    Put32(b, 8, uint32_t(2 * h));
    Put16(b, 12, 1);
    Put16(b, 14, uint16_t(bits));
    Put32(b, 32, uint32_t(table.size()));
    for (size_t i = 0; i < table.size(); ++i) Put32(b, 40 + 4 * i, table[i] & 0xFFFFFF);
    const size_t stride = ((size_t(w) * bits + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(stride);
        for (int x = 0; x < w; ++x) {
            const QRgb c = color.pixel(x, y);
            if (bits >= 24) {
                const size_t at = size_t(x) * (bits / 8);
                row[at] = qBlue(c), row[at + 1] = qGreen(c), row[at + 2] = qRed(c);
                if (bits == 32) row[at + 3] = qAlpha(c);
                continue;
            }
            uint32_t idx = 0;
            while (idx < table.size() && (table[idx] & 0xFFFFFF) != (c & 0xFFFFFF)) ++idx;
            const size_t bit = size_t(x) * bits;
            row[bit / 8] |= uint8_t(idx << (8 - bits - bit % 8));
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    if (!mask.empty()) {
        const size_t mstride = ((size_t(w) + 31) / 32) * 4;
        for (int y = h - 1; y >= 0; --y) {
            Bytes row(mstride);
            for (int x = 0; x < w; ++x)
                if (mask[y][x] == '1') row[x / 8] |= uint8_t(0x80 >> (x % 8));
            b.insert(b.end(), row.begin(), row.end());
        }
    }
    return b;
}

struct Entry {
    Bytes data;
    int w, h;
    int hotX = 0, hotY = 0;
};

Bytes IconFile(int type, const std::vector<Entry>& entries)
{
    Bytes b(6 + 16 * entries.size());
    Put16(b, 2, uint16_t(type));
    Put16(b, 4, uint16_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t at = 6 + 16 * i;
        b[at] = uint8_t(entries[i].w), b[at + 1] = uint8_t(entries[i].h);
        Put16(b, at + 4, uint16_t(type == 2 ? entries[i].hotX : 1));
        Put16(b, at + 6, uint16_t(type == 2 ? entries[i].hotY : 32));
        Put32(b, at + 8, uint32_t(entries[i].data.size()));
        Put32(b, at + 12, uint32_t(b.size()));
        b.insert(b.end(), entries[i].data.begin(), entries[i].data.end());
    }
    return b;
}

QImage Image(int w, int h, const std::vector<QRgb>& px)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int i = 0; i < w * h; ++i) img.setPixel(i % w, i / w, px[size_t(i)]);
    return img;
}

bool Read(const Bytes& b, bool cursor, std::vector<gfx::IconImage>& out, std::string* err = nullptr)
{
    return gfx::ReadIconFile(b.data(), b.size(), cursor, out, err);
}

bool Masked(const gfx::IconImage& icon, int x, int y) { return icon.mask.pixelIndex(x, y) == 1; }

Bytes ReadData(const std::string& name)
{
    QFile f(QString::fromStdString(DataPath(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    const QByteArray b = f.readAll();
    return Bytes(b.begin(), b.end());
}

constexpr QRgb R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, K = 0xFF000000;

} // namespace

TEST(IconCodec, DibImagesOfEveryDepth)
{
    // 3 x 2: odd width, so every depth has row padding.
    const QImage bw = Image(3, 2, {K, W, K, W, W, K});
    const QImage colour = Image(3, 2, {R, G, B, W, K, R});
    const std::vector<std::string> mask = {"100", "001"};
    struct Case {
        int bits;
        const QImage* img;
        std::vector<QRgb> table;
    };
    for (const Case& c : {Case{1, &bw, {K, W}}, Case{4, &colour, {K, R, G, B, W}},
                          Case{8, &colour, {W, B, G, R, K}}, Case{24, &colour, {}}, Case{32, &colour, {}}}) {
        SCOPED_TRACE(c.bits);
        // 32 bit with every alpha byte 0 (the older form): the mask decides.
        QImage src = c.img->copy();
        if (c.bits == 32)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) src.setPixel(x, y, src.pixel(x, y) & 0x00FFFFFF);
        std::vector<gfx::IconImage> images;
        std::string err;
        ASSERT_TRUE(Read(IconFile(1, {{IconDib(src, mask, c.bits, c.table), 3, 2}}), false, images, &err)) << err;
        ASSERT_EQ(images.size(), 1u);
        const gfx::IconImage& icon = images[0];
        EXPECT_FALSE(icon.hasAlpha);
        EXPECT_EQ(icon.color.format(), QImage::Format_RGB32);
        ASSERT_EQ(icon.color.size(), QSize(3, 2));
        ASSERT_EQ(icon.mask.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(icon.color.pixel(x, y), c.img->pixel(x, y) | 0xFF000000) << x << "," << y;
                EXPECT_EQ(Masked(icon, x, y), mask[y][x] == '1') << x << "," << y;
            }
        EXPECT_EQ(icon.hotX, 1);
        EXPECT_EQ(icon.hotY, 1);
    }
}

TEST(IconCodec, DrawsAndThenXors)
{
    // Under a set mask bit black leaves the target and white inverts it; elsewhere the
    // colour replaces it.
    const QImage src = Image(4, 1, {K, W, R, K});
    std::vector<gfx::IconImage> images;
    ASSERT_TRUE(Read(IconFile(1, {{IconDib(src, {"1100"}, 24), 4, 1}}), false, images));
    QImage target(6, 1, QImage::Format_RGB32);
    target.fill(qRgb(0x12, 0x34, 0x56));
    gfx::DrawIconOver(target, 1, 0, 4, 1, images[0]);
    EXPECT_EQ(target.pixel(0, 0), qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(target.pixel(1, 0), qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(target.pixel(2, 0), qRgb(0xED, 0xCB, 0xA9));
    EXPECT_EQ(target.pixel(3, 0), R);
    EXPECT_EQ(target.pixel(4, 0), K);
    EXPECT_EQ(target.pixel(5, 0), qRgb(0x12, 0x34, 0x56));
}

TEST(IconCodec, AlphaBlendsAndIgnoresTheMask)
{
    // The mask says the opposite of the alpha channel: alpha wins.
    const QImage src = Image(3, 1, {R, qRgba(0, 0, 255, 128), qRgba(0, 255, 0, 0)});
    std::vector<gfx::IconImage> images;
    ASSERT_TRUE(Read(IconFile(1, {{IconDib(src, {"100"}, 32), 3, 1}}), false, images));
    const gfx::IconImage& icon = images[0];
    EXPECT_TRUE(icon.hasAlpha);
    EXPECT_EQ(icon.color.format(), QImage::Format_ARGB32);
    EXPECT_EQ(icon.color.pixel(1, 0), qRgba(0, 0, 255, 128));
    QImage target(3, 1, QImage::Format_RGB32);
    target.fill(qRgb(100, 100, 100));
    gfx::DrawIconOver(target, 0, 0, 3, 1, icon);
    EXPECT_EQ(target.pixel(0, 0), R);
    EXPECT_EQ(target.pixel(1, 0), qRgb(50, 50, 178));  // (255 * 128 + 100 * 127) / 255
    EXPECT_EQ(target.pixel(2, 0), qRgb(100, 100, 100));

    // An alpha icon without the mask rows reads too.
    ASSERT_TRUE(Read(IconFile(1, {{IconDib(src, {}, 32), 3, 1}}), false, images));
    EXPECT_TRUE(Masked(images[0], 2, 0));
    EXPECT_FALSE(Masked(images[0], 1, 0));
}

TEST(IconCodec, PngEntries)
{
    QImage png = Image(5, 4, std::vector<QRgb>(20, qRgba(10, 20, 30, 255)));
    png.setPixel(0, 0, qRgba(0, 0, 0, 0));
    png.setPixel(4, 3, qRgba(200, 0, 0, 64));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(png.save(&buf, "PNG"));
    // A DIB entry first, so the PNG one is found by its offset.
    const Bytes file = IconFile(1, {{IconDib(Image(1, 1, {W}), {"0"}, 24), 1, 1},
                                    {Bytes(bytes.begin(), bytes.end()), 0, 0}});
    std::vector<gfx::IconImage> images;
    std::string err;
    ASSERT_TRUE(Read(file, false, images, &err)) << err;
    ASSERT_EQ(images.size(), 2u);
    const gfx::IconImage& icon = images[1];
    EXPECT_TRUE(icon.hasAlpha);
    ASSERT_EQ(icon.color.size(), QSize(5, 4));
    EXPECT_EQ(icon.color.pixel(4, 3), qRgba(200, 0, 0, 64));
    EXPECT_EQ(icon.color.pixel(2, 2), qRgba(10, 20, 30, 255));
    EXPECT_TRUE(Masked(icon, 0, 0));
    EXPECT_FALSE(Masked(icon, 4, 3));
    EXPECT_EQ(gfx::FirstImage(images), &images[0]);
    EXPECT_EQ(gfx::FirstImage({}), nullptr);
}

TEST(IconCodec, CursorsKeepTheirHotSpot)
{
    const Bytes cur = IconFile(2, {{IconDib(Image(8, 8, std::vector<QRgb>(64, W)), std::vector<std::string>(8, "00000000"), 1, {K, W}), 8, 8, 3, 7}});
    std::vector<gfx::IconImage> images;
    ASSERT_TRUE(Read(cur, true, images));
    EXPECT_EQ(images[0].hotX, 3);
    EXPECT_EQ(images[0].hotY, 7);
    std::string err;
    EXPECT_FALSE(Read(cur, false, images, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(images.empty());
}

TEST(IconCodec, MatchesImageMagicksReadingOfItsFiles)
{
    for (const char* name : {"im16", "im8pal"}) {
        SCOPED_TRACE(name);
        std::vector<gfx::IconImage> images;
        std::string err;
        ASSERT_TRUE(Read(ReadData(std::string("icons/") + name + ".ico"), false, images, &err)) << err;
        const QImage want = QImage(QString::fromStdString(DataPath(std::string("icons/") + name + ".png")))
                                .convertToFormat(QImage::Format_ARGB32);
        const gfx::IconImage& icon = images[0];
        ASSERT_EQ(icon.color.size(), want.size());
        EXPECT_EQ(icon.hasAlpha, std::string(name) == "im16");
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                const QRgb w = want.pixel(x, y), got = icon.color.pixel(x, y);
                if (icon.hasAlpha) {
                    ASSERT_EQ(qAlpha(got), qAlpha(w)) << x << "," << y;
                } else {
                    ASSERT_EQ(Masked(icon, x, y), qAlpha(w) == 0) << x << "," << y;
                }
                if (qAlpha(w)) {
                    ASSERT_EQ(got & 0xFFFFFF, w & 0xFFFFFF) << x << "," << y;
                }
            }
    }
}

TEST(IconCodec, StretchesByTheFixedRuleAndClips)
{
    gfx::IconImage icon;
    icon.color = Image(2, 2, {R, G, B, W}).convertToFormat(QImage::Format_RGB32);
    icon.mask = QImage(2, 2, QImage::Format_Mono);
    icon.mask.fill(0);
    const QRgb bg = qRgb(0, 0, 0);
    for (const QPoint at : {QPoint(1, 1), QPoint(-3, -2), QPoint(5, 4)}) {
        SCOPED_TRACE(at.x());
        QImage target(8, 6, QImage::Format_RGB32);
        target.fill(bg);
        gfx::DrawIconOver(target, at.x(), at.y(), 5, 3, icon);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const int dx = x - at.x(), dy = y - at.y();
                const QRgb want = (dx < 0 || dx >= 5 || dy < 0 || dy >= 3)
                                      ? bg : icon.color.pixel(dx * 2 / 5, dy * 2 / 3);
                ASSERT_EQ(target.pixel(x, y), want) << x << "," << y;
            }
    }
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(bg);
    gfx::DrawIconOver(target, 0, 0, 0, 4, icon);
    gfx::DrawIconOver(target, 100, 100, 4, 4, icon);
    EXPECT_EQ(target.pixel(0, 0), bg);
}

TEST(IconCodec, DamagedFilesFail)
{
    const Bytes good = IconFile(1, {{IconDib(Image(3, 2, {R, G, B, W, K, R}), {"000", "000"}, 24), 3, 2},
                                    {IconDib(Image(2, 2, {K, W, W, K}), {"01", "10"}, 1, {K, W}), 2, 2}});
    std::vector<gfx::IconImage> images;
    ASSERT_TRUE(Read(good, false, images));
    for (size_t n = 0; n < good.size(); ++n)
        ASSERT_FALSE(Read(Bytes(good.begin(), good.begin() + n), false, images)) << n;

    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int width;
    };
    const std::vector<Case> cases = {
        {"reserved word set", 0, 1, 2},
        {"unknown type", 2, 3, 2},
        {"no images", 4, 0, 2},
        {"more entries than the file holds", 4, 40, 2},
        {"entry past the end", 6 + 12, 5000, 4},
        {"entry size past the end", 6 + 8, 5000, 4},
        {"empty entry", 6 + 8, 0, 4},
        {"image offset with wrapping size", 6 + 8, 0xFFFFFFF0, 4},
        {"RLE compressed image", 6 + 32 + 16, 1, 4},
        {"top-down image", 6 + 32 + 8, uint32_t(-4), 4},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        if (c.width == 4) Put32(b, c.at, c.value);
        else Put16(b, c.at, uint16_t(c.value));
        std::string err;
        EXPECT_FALSE(Read(b, false, images, &err)) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
    }

    // A 24-bit image without its mask, a broken PNG, an image over the size limit.
    EXPECT_FALSE(Read(IconFile(1, {{IconDib(Image(1, 1, {W}), {}, 24), 1, 1}}), false, images));
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 1, 2};
    EXPECT_FALSE(Read(IconFile(1, {{png, 1, 1}}), false, images));
    const int big = gfx::kMaxIconSide + 1;
    EXPECT_FALSE(Read(IconFile(1, {{IconDib(Image(big, 1, std::vector<QRgb>(big, W)), {std::string(size_t(big), '0')}, 1, {K, W}), 0, 1}}), false, images));
}
