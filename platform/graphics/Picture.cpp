#include "Picture.h"

#include "graphics/Metafile.h"
#include "vcl/FileStream.h"

#include <QRect>

#include <climits>
#include <vector>

namespace vcl {

namespace {

std::vector<uint8_t> readWholeFile(const AnsiString& fileName)
{
    TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
    const int64_t size = f.Size;
    if (size > INT_MAX) return {};
    std::vector<uint8_t> data(static_cast<size_t>(size));
    if (size > 0) f.ReadBuffer(data.data(), static_cast<int>(size));
    return data;
}

} // namespace

// ---------------------------------------------------------------- TIcon

void TIcon::SetWidth(int) { throw EInvalidGraphic("Changing the size of an icon is not supported"); }
void TIcon::SetHeight(int) { throw EInvalidGraphic("Changing the size of an icon is not supported"); }

void TIcon::LoadFromFile(const AnsiString& fileName)
{
    const std::vector<uint8_t> data = readWholeFile(fileName);
    std::vector<gfx::IconImage> images;
    std::string error;
    if (!gfx::ReadIconFile(data.data(), data.size(), false, images, &error) || images.empty())
        throw EInvalidGraphic("Icon image is not valid");
    SetImage(*gfx::FirstImage(images));
}

void TIcon::SaveToFile(const AnsiString& fileName) const
{
    const QByteArray file = gfx::EncodeIconFile(image_);
    if (file.isEmpty()) throw EInvalidGraphic("Cannot save this icon");
    ReplaceFile(fileName, [&file](const TPieceWriter& write) { return write(file.constData(), size_t(file.size())); });
}

void TIcon::SetHandle(win::HICON icon)
{
    if (icon == &image_) return;
    SetImage(icon ? *icon : gfx::IconImage{});
    win::DestroyIcon(icon);
}

void TIcon::Assign(const TIcon* source)
{
    if (source == this) return;
    SetImage(source ? source->image_ : gfx::IconImage{});
}

void TIcon::SetImage(const gfx::IconImage& image)
{
    image_ = image;
    Changed();
}

void TIcon::Draw(TCanvas& canvas, const TRect& r)
{
    QImage& target = canvas.Image();
    if (GetEmpty() || target.isNull()) return;
    gfx::DrawIconOver(target, r.Left, r.Top, r.Width(), r.Height(), image_);
}

TGraphic* TIcon::Clone() const
{
    auto* i = new TIcon(image_);
    i->Transparent = Transparent;
    return i;
}

// ---------------------------------------------------------------- TMetafile

TMetafile::TMetafile() : data_(std::make_unique<gfx::Metafile>()) {}
TMetafile::~TMetafile() = default;

void TMetafile::SetWidth(int w)
{
    if (w < 0) throw EInvalidGraphic("Invalid metafile size");
    width_ = w;
    Changed();
}

void TMetafile::SetHeight(int h)
{
    if (h < 0) throw EInvalidGraphic("Invalid metafile size");
    height_ = h;
    Changed();
}

bool TMetafile::GetEmpty() const { return data_->bytes.isEmpty(); }
bool TMetafile::GetEnhanced() const { return data_->enhanced; }
void TMetafile::SetEnhanced(bool v) { data_->enhanced = v; }
int TMetafile::GetMMWidth() const { return data_->mmWidth; }
int TMetafile::GetMMHeight() const { return data_->mmHeight; }

void TMetafile::LoadFromFile(const AnsiString& fileName)
{
    const std::vector<uint8_t> data = readWholeFile(fileName);
    auto next = std::make_unique<gfx::Metafile>();
    std::string error;
    if (data.empty() || !gfx::ReadMetafile(data.data(), data.size(), *next, &error))
        throw EInvalidGraphic("Metafile is not valid");
    data_ = std::move(next);
    width_ = data_->width;
    height_ = data_->height;
    Changed();
}

void TMetafile::Assign(const TMetafile* source)
{
    if (source == this) return;
    if (!source) {
        Clear();
        return;
    }
    *data_ = *source->data_;
    width_ = source->width_;
    height_ = source->height_;
    Transparent = source->Transparent;
    Changed();
}

void TMetafile::Clear()
{
    *data_ = gfx::Metafile{};
    width_ = height_ = 0;
    Changed();
}

void TMetafile::Draw(TCanvas& canvas, const TRect& r)
{
    QImage& target = canvas.Image();
    if (GetEmpty() || target.isNull()) return;
    gfx::PlayMetafile(*data_, target, QRect(r.Left, r.Top, r.Width(), r.Height()));
}

TGraphic* TMetafile::Clone() const
{
    auto* m = new TMetafile;
    m->Assign(this);
    return m;
}

// ---------------------------------------------------------------- TPicture

TPicture::TPicture() = default;

TPicture::~TPicture()
{
    if (graphic_) graphic_->OnChange = nullptr;
}

void TPicture::adopt(TGraphic* g) const
{
    if (graphic_) graphic_->OnChange = nullptr;
    graphic_.reset(g);
    if (g) g->OnChange = [this](TObject*) { const_cast<TPicture*>(this)->Changed(); };
}

template <class T>
T* TPicture::force() const
{
    if (auto* t = dynamic_cast<T*>(graphic_.get())) return t;
    adopt(new T);
    const_cast<TPicture*>(this)->Changed();
    return static_cast<T*>(graphic_.get());
}

TBitmap* TPicture::GetBitmap() const { return force<TBitmap>(); }
TIcon* TPicture::GetIcon() const { return force<TIcon>(); }
TMetafile* TPicture::GetMetafile() const { return force<TMetafile>(); }

void TPicture::SetGraphic(TGraphic* g)
{
    if (g == graphic_.get()) return;
    if (!g) {
        adopt(nullptr);
        Changed();
        return;
    }
    // A bitmap is copied into the one held, so pointers to it and its canvas stay good.
    if (auto* held = dynamic_cast<TBitmap*>(graphic_.get())) {
        if (auto* b = dynamic_cast<TBitmap*>(g)) {
            held->Assign(b);
            return;
        }
    }
    adopt(g->Clone());
    Changed();
}

void TPicture::Assign(const TPicture* source)
{
    if (source == this) return;
    SetGraphic(source ? source->graphic_.get() : nullptr);
}

void TPicture::LoadFromFile(const AnsiString& fileName)
{
    const AnsiString ext = UpperCase(ExtractFileExt(fileName));
    std::unique_ptr<TGraphic> g;
    if (ext == ".BMP" || ext == ".RLE" || ext == ".DIB") g = std::make_unique<TBitmap>();
    else if (ext == ".ICO") g = std::make_unique<TIcon>();
    else if (ext == ".WMF" || ext == ".EMF") g = std::make_unique<TMetafile>();
    else throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
    g->LoadFromFile(fileName);
    SetGraphic(g.get());
}

bool TPicture::ReadData(const std::string& data)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    const std::string kBitmapClass = "TBitmap";
    if (data.empty() || bytes[0] != kBitmapClass.size() || data.compare(1, kBitmapClass.size(), kBitmapClass) != 0)
        return false;
    const size_t at = 1 + kBitmapClass.size() + 4;
    if (data.size() < at) return false;
    const uint32_t count = bytes[at - 4] | bytes[at - 3] << 8 | bytes[at - 2] << 16 | uint32_t(bytes[at - 1]) << 24;
    if (count != data.size() - at || count > INT_MAX) return false;
    TMemoryStream stream;
    stream.Write(bytes + at, static_cast<int>(count));
    stream.Position = 0;
    TBitmap bitmap;
    try {
        bitmap.LoadFromStream(&stream);
    } catch (const EInvalidGraphic&) {
        return false;
    }
    SetGraphic(&bitmap);
    return true;
}

void TPicture::SaveToFile(const AnsiString& fileName) const
{
    if (auto* b = dynamic_cast<const TBitmap*>(graphic_.get())) b->SaveToFile(fileName);
    else if (graphic_) throw EInvalidGraphic("Cannot save this picture");
}

} // namespace vcl
