#include "Bitmap.h"

#include "graphics/BmpCodec.h"
#include "graphics/GdiRaster.h"
#include "graphics/Pixels.h"
#include "vcl/Clipbrd.h"
#include "vcl/FileStream.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace vcl {

namespace {

TPixelFormat formatOfBits(int bitCount)
{
    switch (bitCount) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pfDevice;
    }
}

} // namespace

TBitmap::TBitmap() : Canvas(new TCanvas(this)) {}

TBitmap::~TBitmap() { delete Canvas; }

bool TBitmap::SizeWithinBound(int64_t width, int64_t height)
{
    return width >= 0 && height >= 0 && width <= gfx::dib::kMaxPixels && height <= gfx::dib::kMaxPixels &&
           width * height <= gfx::dib::kMaxPixels;
}

void TBitmap::PaintNewPixels() const
{
    if (!unpaintedKey_) return;
    // A changed key means the image was replaced whole meanwhile: nothing is left to paint.
    if (image_.cacheKey() == unpaintedKey_) image_.fill(Qt::white);
    unpaintedKey_ = 0;
}

void TBitmap::Resize(int w, int h)
{
    if (w < 0 || h < 0) throw EInvalidGraphic("Invalid bitmap size");
    if (w == width_ && h == height_) return;
    if (w == 0 || h == 0) {
        // zero-sized bitmaps are legal; they keep their other side
        image_ = QImage();
        width_ = w;
        height_ = h;
        Changed();
        return;
    }
    // Checked before allocating: an overcommitting allocator would hand out a block that
    // later fails page by page.
    if (!SizeWithinBound(w, h)) throw EOutOfResources("Not enough storage is available to process this command");
    QImage next = gfx::NewPixels(w, h);
    if (next.isNull()) throw EOutOfResources("Not enough storage is available to process this command");
    // Only pixels that stay are drawn now; all the others are white, painted on first use.
    const bool keep = !image_.isNull() && image_.cacheKey() != unpaintedKey_;
    if (keep && image_.format() == next.format()) {
        // Row by row, so that a large bitmap's pixels are written once.
        const int keepW = std::min(w, image_.width()), keepH = std::min(h, image_.height());
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(next.scanLine(y));
            const int kept = y < keepH ? keepW : 0;
            if (kept > 0) std::memcpy(row, image_.constScanLine(y), size_t(kept) * sizeof(QRgb));
            std::fill(row + kept, row + w, qRgb(255, 255, 255));
        }
    } else if (keep) {
        next.fill(Qt::white);
        QPainter p(&next);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image_);
    }
    unpaintedKey_ = keep ? 0 : next.cacheKey();
    image_ = std::move(next);
    width_ = w;
    height_ = h;
    Changed();
}

void* TBitmap::GetScanLine(int y)
{
    if (y < 0 || y >= height_ || width_ == 0) throw EInvalidGraphic("Scan line index out of range");
    return Image().scanLine(y);
}

void TBitmap::LoadFromFile(const AnsiString& fileName)
{
    TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
    // The headers first: a file that cannot hold its picture is refused before its bits
    // are read, however large it is.
    uint8_t head[gfx::kBmpHeadersBytes];
    const int got = f.Read(head, sizeof head);
    if (got > 0 && !gfx::CheckBmpHeaders(head, static_cast<size_t>(got), f.Size))
        throw EInvalidGraphic("Bitmap image is not valid");
    f.Position = 0;
    LoadFromStream(&f);
}

void TBitmap::LoadFromStream(TStream* stream)
{
    if (!stream) throw EInvalidGraphic("Bitmap image is not valid");
    const int64_t left = stream->Size - stream->Position;
    if (left <= 0) {
        Assign(nullptr);
        return;
    }
    const int64_t base = stream->Position;
    QImage img;
    int bits = 0;
    const auto read = [&](int64_t at, uint8_t* to, size_t n) {
        if (n > size_t(INT_MAX)) return false;
        stream->Position = base + at;
        return stream->Read(to, static_cast<int>(n)) == static_cast<int>(n);
    };
    if (!gfx::DecodeBmpFrom(left, read, img, &bits) || img.isNull()) throw EInvalidGraphic("Bitmap image is not valid");
    stream->Position = base + left;
    if (img.format() != QImage::Format_RGB32) img = img.convertToFormat(QImage::Format_RGB32);
    image_ = std::move(img);
    width_ = image_.width();
    height_ = image_.height();
    pixelFormat_ = formatOfBits(bits);
    Changed();
}

void TBitmap::SaveToFile(const AnsiString& fileName) const
{
    ReplaceFile(fileName, [this](const TPieceWriter& write) { return image_.isNull() || gfx::WriteBmp24(Image(), write); });
}

void TBitmap::SaveToStream(TStream* stream) const
{
    if (!stream || image_.isNull()) return;
    gfx::WriteBmp24(Image(), [stream](const char* data, size_t size) {
        stream->WriteBuffer(data, static_cast<int>(size));
        return true;
    });
}

void TBitmap::Assign(const TGraphic* source)
{
    if (source == this) return;
    if (!source) {
        image_ = QImage();
        width_ = height_ = 0;
        pixelFormat_ = pfDevice;
        Changed();
        return;
    }
    if (auto* b = dynamic_cast<const TBitmap*>(source)) {
        image_ = b->Image();
        width_ = b->width_;
        height_ = b->height_;
        pixelFormat_ = b->pixelFormat_;
        Transparent = b->Transparent;
        Changed();
        return;
    }
    // An icon or a metafile: drawn over a white bitmap of its size.
    const int w = source->GetWidth(), h = source->GetHeight();
    Assign(nullptr);
    Resize(w, h);
    if (!image_.isNull()) const_cast<TGraphic*>(source)->Draw(*Canvas, Rect(0, 0, w, h));
    Changed();
}

void TBitmap::Assign(TClipboard* source)
{
    QImage image = source ? source->Image() : QImage();
    if (image.isNull()) throw EConvertError("Cannot assign a TClipboard to a TBitmap");
    if (!SizeWithinBound(image.width(), image.height()))
        throw EOutOfResources("Not enough storage is available to process this command");
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) throw EOutOfResources("Not enough storage is available to process this command");
    image_ = std::move(image);
    width_ = image_.width();
    height_ = image_.height();
    pixelFormat_ = pfDevice;
    Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& r)
{
    if (image_.isNull()) return;
    // A plain copy over the whole of a bitmap of the same size shares the pixels until either
    // side changes: a large picture is not held twice for it.
    // The target's new pixels are not painted for it either.
    TBitmap* target = canvas.Owner();
    if (target && target != this && canvas.CopyMode == cmSrcCopy && r.Left == 0 && r.Top == 0 && r.Width() == width_ &&
        r.Height() == height_ && target->width_ == width_ && target->height_ == height_ &&
        Image().format() == QImage::Format_RGB32) {
        target->image_ = image_;
        target->unpaintedKey_ = 0;
        return;
    }
    gdi::StretchBlt(canvas.Image(), r.Left, r.Top, r.Width(), r.Height(), Image(), 0, 0, width_, height_,
                    static_cast<uint32_t>(canvas.CopyMode), ColorToRGB(canvas.Brush->Color));
}

TGraphic* TBitmap::Clone() const
{
    auto* b = new TBitmap;
    b->Assign(this);
    return b;
}

void GetDIBSizes(win::HBITMAP bitmap, int& infoHeaderSize, int& imageSize)
{
    infoHeaderSize = 40;
    imageSize = 0;
    if (!bitmap || bitmap->isNull()) return;
    const int64_t row = (static_cast<int64_t>(bitmap->width()) * 24 + 31) / 32 * 4;
    imageSize = static_cast<int>(row * bitmap->height());
}

void GetDIBSizes(win::HBITMAP bitmap, unsigned& infoHeaderSize, unsigned& imageSize)
{
    int h = 0, s = 0;
    GetDIBSizes(bitmap, h, s);
    infoHeaderSize = static_cast<unsigned>(h);
    imageSize = static_cast<unsigned>(s);
}

bool GetDIB(win::HBITMAP bitmap, void* /*palette*/, void* info, void* bits)
{
    if (!bitmap || bitmap->isNull()) return false;
    return gfx::EncodeDib24Into(*bitmap, info, bits);
}

} // namespace vcl
