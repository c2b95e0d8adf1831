// Icons, metafiles and the picture that holds any graphic.
#pragma once

#include "graphics/Bitmap.h"
#include "graphics/IconCodec.h"
#include "win/Icons.h"

#include <memory>

namespace gfx {
struct Metafile;
}

namespace vcl {

// An icon: the first image of an .ico file, drawn with its mask.
class TIcon : public TGraphic {
public:
    TIcon() = default;
    explicit TIcon(const gfx::IconImage& image) : image_(image) {}

    int GetWidth() const override { return image_.color.width(); }
    int GetHeight() const override { return image_.color.height(); }
    // Icons keep the size of their image: raises EInvalidGraphic.
    void SetWidth(int w) override;
    void SetHeight(int h) override;
    bool GetEmpty() const override { return image_.color.isNull(); }

    // A bad file raises EInvalidGraphic and keeps the old icon.
    void LoadFromFile(const AnsiString& fileName) override;
    // The icon as a single-image .ico file; the file replaces an old one only when it is
    // whole (ReplaceFile). An empty icon, or one past 256 pixels a side, raises EInvalidGraphic.
    void SaveToFile(const AnsiString& fileName) const;
    void Assign(const TIcon* source);
    void SetImage(const gfx::IconImage& image);
    // The icon's handle, valid while the icon lives. Setting one takes that icon over: the
    // handle is released and the icon held before is dropped.
    win::HICON GetHandle() const { return const_cast<gfx::IconImage*>(&image_); }
    void SetHandle(win::HICON icon);
    VCL_PROP(TIcon, win::HICON, Handle);

    // Layer internals.
    const gfx::IconImage& Image() const { return image_; }
    void Draw(TCanvas& canvas, const TRect& r) override;
    TGraphic* Clone() const override;

private:
    gfx::IconImage image_;
};

// A Windows or enhanced metafile; drawn by playing its records scaled into the rectangle.
class TMetafile : public TGraphic {
public:
    TMetafile();
    ~TMetafile() override;

    // The size in pixels; settable without touching the records (drawing scales to it).
    int GetWidth() const override { return width_; }
    void SetWidth(int w) override;
    int GetHeight() const override { return height_; }
    void SetHeight(int h) override;
    bool GetEmpty() const override;
    bool GetEnhanced() const;
    void SetEnhanced(bool v);
    VCL_PROP(TMetafile, bool, Enhanced);
    int GetMMWidth() const;
    int GetMMHeight() const;
    VCL_READONLY(TMetafile, int, MMWidth);
    VCL_READONLY(TMetafile, int, MMHeight);

    // WMF (placeable or plain) or EMF; a bad file raises EInvalidGraphic and keeps the old one.
    void LoadFromFile(const AnsiString& fileName) override;
    void Assign(const TMetafile* source);
    void Clear();

    // Layer internals.
    void Draw(TCanvas& canvas, const TRect& r) override;
    TGraphic* Clone() const override;

private:
    std::unique_ptr<gfx::Metafile> data_;
    int width_ = 0, height_ = 0;
};

// Holds one graphic; asking for Bitmap (or Icon, Metafile) turns it into one of that class.
class TPicture : public TObject {
public:
    TPicture();
    ~TPicture() override;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Always a bitmap, made empty on demand. The same object stays for the picture's life
    // while the graphic is a bitmap, so its canvas can be kept; setting it copies the pixels.
    TBitmap* GetBitmap() const;
    void SetBitmap(TBitmap* b) { SetGraphic(b); }
    VCL_PROP(TPicture, TBitmap*, Bitmap);
    TIcon* GetIcon() const;
    void SetIcon(TIcon* i) { SetGraphic(i); }
    VCL_PROP(TPicture, TIcon*, Icon);
    TMetafile* GetMetafile() const;
    void SetMetafile(TMetafile* m) { SetGraphic(m); }
    VCL_PROP(TPicture, TMetafile*, Metafile);
    // Null when empty; setting copies the graphic (null clears the picture).
    TGraphic* GetGraphic() const { return graphic_.get(); }
    void SetGraphic(TGraphic* g);
    VCL_PROP(TPicture, TGraphic*, Graphic);
    int GetWidth() const { return graphic_ ? graphic_->GetWidth() : 0; }
    int GetHeight() const { return graphic_ ? graphic_->GetHeight() : 0; }
    VCL_READONLY(TPicture, int, Width);
    VCL_READONLY(TPicture, int, Height);

    void Assign(const TPicture* source);
    // By extension: .bmp/.rle, .ico, .wmf/.emf; anything else raises EInvalidGraphic.
    void LoadFromFile(const AnsiString& fileName);
    void SaveToFile(const AnsiString& fileName) const;
    // A picture as a form resource stores it: the graphic's class name (a length byte, then
    // the name) and the graphic's data, for a bitmap its byte count and its .bmp file.
    // Only bitmaps are read; false (the picture unchanged) for anything else or bad lengths.
    bool ReadData(const std::string& data);

    TNotifyEvent OnChange;

private:
    template <class T> T* force() const;
    void adopt(TGraphic* g) const;
    void Changed() { if (OnChange) OnChange(const_cast<TPicture*>(this)); }
    mutable std::unique_ptr<TGraphic> graphic_;
};

} // namespace vcl
