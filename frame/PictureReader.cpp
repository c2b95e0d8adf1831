/*
 * Turns a picture file into a bitmap by trying up to two routes. ReadPictureFile looks up the
 * upper-cased extension in kReaders and runs that reader; if there is none, or it fails, raises or
 * leaves an empty picture, the plug-ins get the file. The readers share one signature, so the
 * table can hold them, and take the differences between callers from TPictureReading. FrameForm
 * must exist by then, as the plug-in route goes through it.
 */
#include "PictureReader.h"

#include "frame/MdiFrame.h"
#include "win/FileFind.h"
#include "win/Icons.h"

#include <iterator>
#include <memory>

namespace {

bool HasPicture(const TBitmap* b) { return b->Width > 0 && b->Height > 0; }

// The picture at w x h in the background colour, for a picture with transparent parts.
void FillBackground(TBitmap* picture, int w, int h, TColor background)
{
    picture->Width = w;
    picture->Height = h;
    TCanvas* c = picture->Canvas;
    c->Pen->Color = background;
    c->Brush->Color = background;
    // FillRect paints with the brush's current style, so a style left by earlier drawing must not
    // remain.
    c->Brush->Style = bsSolid;
    c->FillRect(Rect(0, 0, w, h));
}

// The picture becomes a copy of `source` at its size.
void DrawInto(TBitmap* picture, TGraphic* source)
{
    const int w = source->Width, h = source->Height;
    picture->Width = w;
    picture->Height = h;
    picture->Canvas->StretchDraw(Rect(0, 0, w, h), source);
}

bool ReadBitmapFile(const AnsiString& path, const AnsiString&, TBitmap* picture, const TPictureReading& how)
{
    if (!how.drawIntoPicture) {
        picture->LoadFromFile(path);
        // A failed load raises rather than returning, and ReadPictureFile catches it, so reaching
        // this line means success.
        return true;
    }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromFile(path);
    DrawInto(picture, bitmap.get());
    return true;
}

bool ReadWithKit(const AnsiString& path, const AnsiString&, TBitmap* picture, const TPictureReading& how)
{
    TKitPicture kit;
    // Without a readAhead function, or when it has nothing for this path, the file is decoded here
    // and now.
    if (!how.readAhead || !how.readAhead(path, kit)) {
        const TKitLoadTexts texts = how.kitShowsLoading ? KitLoadTexts(path) : TKitLoadTexts{};
        kit = DecodeWithImagingKit(path.c_str(), texts.text.c_str(), texts.type.c_str());
    }
    if (kit.image == 0) return false;
    DrawKitPicture(kit, picture);
    return true;
}

// An icon's side comes from the file's size, whatever images it holds; a cursor's is 32.
bool ReadIconFile(const AnsiString& path, const AnsiString& ext, TBitmap* picture, const TPictureReading& how)
{
    const bool cursor = ext == ".CUR";
    win::HICON icon = win::LoadImageA(nullptr, path.str(), cursor ? win::IMAGE_CURSOR : win::IMAGE_ICON, 0, 0,
                                      win::LR_LOADFROMFILE);
    if (!icon) return false;
    // Frees the icon on every way out, including an exception from the bitmap calls below.
    struct Destroy {
        win::HICON icon;
        ~Destroy() { win::DestroyIcon(icon); }
    } destroy{icon};
    int side = 32;
    if (!cursor) {
        win::FindData data;
        const uint64_t s = win::GetFileAttributesExA(path.str(), data) ? data.nFileSize : 0;
        // Both limits are exclusive: 767 bytes give 48, 766 give 32, 318 give 16. If the size
        // can't be read, s is 0 and the side is 16.
        side = s > 766 ? 48 : s > 318 ? 32 : 16;
    }
    FillBackground(picture, side, side, how.background);
    win::DrawIconEx(picture->Canvas->Handle, 0, 0, icon, side, side, 0, nullptr, win::DI_NORMAL);
    return true;
}

bool ReadMetafile(const AnsiString& path, const AnsiString& ext, TBitmap* picture, const TPictureReading& how)
{
    std::unique_ptr<TMetafile> own;
    TMetafile* metafile = how.metafile;
    if (!metafile) {
        own = std::make_unique<TMetafile>();
        metafile = own.get();
    }
    // A caller's metafile stays loaded after the return; one of our own goes with `own`.
    metafile->LoadFromFile(path);
    if (ext == ".EMF") {
        // An enhanced metafile of 100 x 50 becomes 101 x 51, and the picture takes that size too.
        // In a caller's metafile the larger size remains.
        metafile->Width = metafile->Width + 1;
        metafile->Height = metafile->Height + 1;
    }
    // On the background, or on a new bitmap's white as a first read draws it: a picture read
    // again (the revert) shows nothing of what stood there.
    if (how.metafileOnBackground) FillBackground(picture, metafile->Width, metafile->Height, how.background);
    else picture->Height = 0;
    DrawInto(picture, metafile);
    return true;
}

bool ReadProgramIcon(const AnsiString& path, const AnsiString&, TBitmap* picture, const TPictureReading& how)
{
    TIcon* icon = how.programIcon;
    if (!icon) return false;
    win::SHFILEINFO info;
    if (!win::SHGetFileInfoA(path.str(), win::FILE_ATTRIBUTE_ARCHIVE, &info, sizeof info, win::SHGFI_ICON)) return false;
    // The TIcon owns the handle from here on, so it is not destroyed in this function.
    icon->Handle = info.hIcon;
    FillBackground(picture, icon->Width, icon->Height, how.background);
    picture->Canvas->Draw(0, 0, icon);
    return true;
}

using TReader = bool (*)(const AnsiString& path, const AnsiString& ext, TBitmap* picture, const TPictureReading& how);

struct TExtensionReader {
    const char* ext;
    TReader read;
};

// Matching is exact, so entries need the dot and upper case. ".JPEG" and ".TIFF" have no entry and
// go straight to the plug-ins. A new kit extension added here also changes ReadsWithKit, while
// KitLoadTexts would call it "TIFF".
constexpr TExtensionReader kReaders[] = {
    {".BMP", ReadBitmapFile}, {".RLE", ReadBitmapFile}, {".JPG", ReadWithKit},  {".TIF", ReadWithKit},
    {".ICO", ReadIconFile},   {".CUR", ReadIconFile},   {".WMF", ReadMetafile}, {".EMF", ReadMetafile},
    {".EXE", ReadProgramIcon}, {".DLL", ReadProgramIcon},
};

// Null for an extension no reader of the program's own takes.
TReader ReaderOf(const AnsiString& ext)
{
    for (const TExtensionReader& r : kReaders)
        if (ext == r.ext) return r.read;
    return nullptr;
}

bool ReadByPlugin(const AnsiString& path, TBitmap* picture, const TPictureReading& how)
{
    // Read straight in, a failing plug-in may already have altered the picture; through the
    // separate bitmap below, the picture is touched only after a successful, non-empty read.
    if (!how.drawIntoPicture) return FrameForm->LoadByPlugin(path, picture) && HasPicture(picture);
    auto bitmap = std::make_unique<TBitmap>();
    if (!FrameForm->LoadByPlugin(path, bitmap.get()) || !HasPicture(bitmap.get())) return false;
    DrawInto(picture, bitmap.get());
    return true;
}

} // namespace

bool ReadPictureFile(const AnsiString& path, TBitmap* picture, const TPictureReading& how)
{
    const AnsiString ext = ExtractFileExt(path).AnsiUpperCase();
    // A reader that raises has read nothing; a picture with a side of nothing is none.
    try {
        const TReader read = ReaderOf(ext);
        // A reader that fails late may have resized or filled the picture already; nothing
        // restores it before the plug-ins are tried.
        if (read && read(path, ext, picture, how) && HasPicture(picture)) return true;
    } catch (const std::exception&) {
    }
    try {
        return ReadByPlugin(path, picture, how);
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadsWithKit(const AnsiString& ext) { return ReaderOf(ext) == ReadWithKit; }

TKitLoadTexts KitLoadTexts(const AnsiString& path)
{
    // The extension's case doesn't matter here: "a/photo.jpg" gives "Loading photo.jpg" and
    // "JPEG".
    return {"Loading " + ExtractFileName(path), ExtractFileExt(path).AnsiUpperCase() == ".JPG" ? "JPEG" : "TIFF"};
}
