#include "graphics/IconCodec.h"

#include "graphics/BmpCodec.h"

#include <QBuffer>
#include <QImageReader>

#include <cstring>

namespace gfx {
namespace {

bool Fail(std::string* error, const char* text)
{
    if (error) *error = text;
    return false;
}

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

QImage NewMask(int w, int h)
{
    QImage m(w, h, QImage::Format_Mono);
    if (m.isNull()) return m;
    m.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    m.fill(0);
    return m;
}

// Transparent where alpha is 0, for drawing code that only knows the mask.
QImage MaskFromAlpha(const QImage& color)
{
    QImage m = NewMask(color.width(), color.height());
    for (int y = 0; y < color.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(color.constScanLine(y));
        uchar* d = m.scanLine(y);
        for (int x = 0; x < color.width(); ++x)
            if (qAlpha(s[x]) == 0) d[x >> 3] |= uchar(0x80 >> (x & 7));
    }
    return m;
}

// Alpha set to opaque, colour kept as it is (no premultiplication).
QImage Opaque(const QImage& img)
{
    QImage out(img.size(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < img.width(); ++x) d[x] = s[x] | 0xFF000000u;
    }
    return out;
}

bool DecodePng(const uint8_t* data, size_t size, IconImage& out, std::string* error)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > kMaxIconSide || declared.height() > kMaxIconSide)
        return Fail(error, "bad PNG icon size");
    QImage img = reader.read();
    if (img.isNull() || img.width() > kMaxIconSide || img.height() > kMaxIconSide)
        return Fail(error, "bad PNG icon image");
    out.hasAlpha = img.hasAlphaChannel();
    QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    if (out.hasAlpha) {
        out.color = argb;
        out.mask = MaskFromAlpha(argb);
    } else {
        out.color = Opaque(argb);
        out.mask = NewMask(argb.width(), argb.height());
    }
    return !out.color.isNull() && !out.mask.isNull();
}

bool DecodeDibIcon(const uint8_t* data, size_t size, IconImage& out, std::string* error)
{
    dib::Options options;
    options.halfHeight = true;
    options.keepAlpha = true;
    dib::Info info;
    QImage color;
    if (!dib::Decode(data, size, options, color, info, error)) return false;
    if (info.compression != 0 && info.compression != 3) return Fail(error, "compressed icon image");
    const int w = info.width, h = info.height;
    if (w > kMaxIconSide || h > kMaxIconSide) return Fail(error, "icon image too large");

    bool alpha = false;
    if (info.bitCount == 32) {
        for (int y = 0; y < h && !alpha; ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(color.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if (qAlpha(s[x])) {
                    alpha = true;
                    break;
                }
        }
    }

    // The AND mask follows the XOR bits: 1 bit per pixel, bottom-up, rows padded to 4 bytes.
    const int64_t stride = ((int64_t(w) + 31) / 32) * 4;
    const bool haveMask = stride * h <= int64_t(size) - info.bitsEnd;
    QImage mask;
    if (haveMask) {
        mask = NewMask(w, h);
        if (mask.isNull()) return Fail(error, "out of memory");
        const int rowBytes = (w + 7) / 8;
        for (int y = 0; y < h; ++y)
            std::memcpy(mask.scanLine(y), data + info.bitsEnd + stride * (h - 1 - y), size_t(rowBytes));
    } else if (alpha) {
        mask = MaskFromAlpha(color);  // alpha icons may leave the mask out
    } else {
        return Fail(error, "icon mask truncated");
    }

    out.hasAlpha = alpha;
    out.color = alpha ? color : Opaque(color);
    out.mask = mask;
    return !out.color.isNull();
}

} // namespace

bool DecodeIconResource(const uint8_t* data, size_t size, IconImage& out, std::string* error)
{
    if (!data || size < 8) return Fail(error, "icon image truncated");
    IconImage img;
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const bool ok = std::memcmp(data, png, 8) == 0 ? DecodePng(data, size, img, error)
                                                   : DecodeDibIcon(data, size, img, error);
    if (!ok) return false;
    img.hotX = img.color.width() / 2;
    img.hotY = img.color.height() / 2;
    out = std::move(img);
    return true;
}

bool ReadIconFile(const uint8_t* data, size_t size, bool cursor, std::vector<IconImage>& images,
                  std::string* error)
{
    images.clear();
    if (!data || size < 6) return Fail(error, "icon directory truncated");
    if (U16(data) != 0 || U16(data + 2) != (cursor ? 2 : 1))
        return Fail(error, cursor ? "not a cursor file" : "not an icon file");
    const size_t count = U16(data + 4);
    if (count == 0) return Fail(error, "no images");
    if (6 + 16 * count > size) return Fail(error, "icon directory truncated");
    std::vector<IconImage> result;
    result.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + 6 + 16 * i;
        const uint64_t bytes = U32(e + 8), offset = U32(e + 12);
        if (bytes == 0 || offset > size || bytes > size - offset) return Fail(error, "icon image outside the file");
        IconImage img;
        if (!DecodeIconResource(data + offset, size_t(bytes), img, error)) return false;
        if (cursor) {
            img.hotX = U16(e + 4);
            img.hotY = U16(e + 6);
        }
        result.push_back(std::move(img));
    }
    images = std::move(result);
    return true;
}

QByteArray EncodeIconFile(const IconImage& icon)
{
    const int w = icon.color.width(), h = icon.color.height();
    if (icon.color.isNull() || w > 256 || h > 256 || icon.mask.size() != icon.color.size()) return {};
    const QImage mask = icon.mask.convertToFormat(QImage::Format_Mono);
    // 32-bit bits whose alpha repeats the mask: readers that go by the alpha (most of them
    // today) and readers that go by the mask see the same transparent pixels.
    QImage color = icon.color.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        QRgb* p = reinterpret_cast<QRgb*>(color.scanLine(y));
        for (int x = 0; x < w; ++x)
            p[x] = mask.pixelIndex(x, y) ? (p[x] & 0xFFFFFFu) : (p[x] | 0xFF000000u);
    }
    QByteArray image = EncodeDib(color, 32);
    const int maskStride = (w + 31) / 32 * 4, rowBytes = (w + 7) / 8;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        std::memcpy(row.data(), mask.constScanLine(y), size_t(rowBytes));
        if (w % 8) row[rowBytes - 1] = char(row[rowBytes - 1] & (0xFF00 >> (w % 8)));
        image.append(row);
    }
    auto put32 = [](char* p, uint32_t v) {
        for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * i));
    };
    put32(image.data() + 8, uint32_t(2 * h));        // the height counts the XOR and the AND rows
    put32(image.data() + 20, uint32_t(image.size() - 40));
    QByteArray file(6 + 16, '\0');
    file[2] = 1; // type: icon
    file[4] = 1; // one image
    file[6] = char(w & 0xFF);                        // 256 is stored as 0
    file[7] = char(h & 0xFF);
    file[10] = 1;                                    // planes
    file[12] = 32;                                   // bits per pixel
    put32(file.data() + 14, uint32_t(image.size()));
    put32(file.data() + 18, uint32_t(file.size()));
    return file + image;
}

const IconImage* FirstImage(const std::vector<IconImage>& images)
{
    return images.empty() ? nullptr : &images.front();
}

void DrawIconOver(QImage& target, int x, int y, int w, int h, const IconImage& icon)
{
    if (w <= 0 || h <= 0 || icon.color.isNull() || target.isNull()) return;
    if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32)
        target = target.convertToFormat(QImage::Format_ARGB32);
    const QImage& color = icon.color;
    const int64_t sw = color.width(), sh = color.height();
    const QImage& mask = icon.mask;
    const bool haveMask = mask.format() == QImage::Format_Mono && mask.width() == sw && mask.height() == sh;
    // Only the part of the destination rectangle that lies on the target.
    const int64_t x0 = std::max<int64_t>(0, x), y0 = std::max<int64_t>(0, y);
    const int64_t x1 = std::min<int64_t>(target.width(), int64_t(x) + w);
    const int64_t y1 = std::min<int64_t>(target.height(), int64_t(y) + h);
    for (int64_t ty = y0; ty < y1; ++ty) {
        const int64_t sy = (ty - y) * sh / h;
        const QRgb* s = reinterpret_cast<const QRgb*>(color.constScanLine(int(sy)));
        const uchar* m = haveMask ? mask.constScanLine(int(sy)) : nullptr;
        QRgb* d = reinterpret_cast<QRgb*>(target.scanLine(int(ty)));
        for (int64_t tx = x0; tx < x1; ++tx) {
            const int64_t sx = (tx - x) * sw / w;
            const QRgb src = s[sx], dst = d[tx];
            if (icon.hasAlpha) {
                const uint32_t a = qAlpha(src), na = 255 - a;
                auto mix = [&](uint32_t sc, uint32_t dc) { return int((sc * a + dc * na + 127) / 255); };
                const int outA = int(a + (qAlpha(dst) * na + 127) / 255);
                d[tx] = qRgba(mix(qRed(src), qRed(dst)), mix(qGreen(src), qGreen(dst)),
                              mix(qBlue(src), qBlue(dst)), outA);
            } else {
                const bool transparent = m && (m[sx >> 3] >> (7 - (sx & 7)) & 1);
                const QRgb kept = transparent ? dst & 0x00FFFFFFu : 0;
                d[tx] = (dst & 0xFF000000u) | ((kept ^ src) & 0x00FFFFFFu);
            }
        }
    }
}

} // namespace gfx
