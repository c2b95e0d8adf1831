// The imaging kit's entry points, bound at start-up by the windows that use the kit (the
// main window, the installer's window): one binding, shared by both programs.
#pragma once

#include "win/Library.h"
#include "win/Types.h"

#include <cstdint>

namespace vcl {
class TBitmap;
}

using ImgKitFileTypeProc = int (*)(const char* path, void* info);
using ImgKitFileLoadProc = uint32_t (*)(const char* path, const char* text, const char* type);
using ImgKitDisplayHdcProc = void (*)(win::HDC dc, uint32_t image, int width, int height, int flags);
using ImgKitMemFreeProc = void (*)(uint32_t image);
using ImgKitJpegFileSaveProc = int (*)(const char* path, win::HGLOBAL dib, const char* text, const char* type, int quality, int flags);
using ImgKitTiffFileSaveProc = int (*)(const char* path, win::HGLOBAL dib, const char* text, const char* type, int mode);
using ImgKitConvertColorProc = uint32_t (*)(win::HGLOBAL dib, int bits, int fixedPalette, int dither, const char* title, const char* text);

// Module handles, null when the library did not load.
extern win::HMODULE hImgCom3, hImgScan3, hImgEtc3, hImgFile3, hImgDsp3, hImgCut3, hImgTiff3;

// The entry points the program calls; null when the kit cannot do that step.
extern ImgKitFileTypeProc pImgKitFileType;
extern ImgKitFileLoadProc pImgKitFileLoad;
extern ImgKitDisplayHdcProc pImgKitDisplayHdc;
extern ImgKitMemFreeProc pImgKitMemFree;
extern ImgKitJpegFileSaveProc pImgKitJpegFileSave;
extern ImgKitTiffFileSaveProc pImgKitTiffFileSave;
extern ImgKitConvertColorProc pImgKitConvertColor;

// Every bound entry point by its export name, in binding order (47 of them).
struct ImgKitBinding {
    const char* exportName;
    win::HMODULE* module;
    void* entry; // the entry-point variable, of its own function type
};
extern const ImgKitBinding kImgKitBindings[47];

// Loads the seven libraries and binds every entry point; a missing library or export
// leaves its entries null.
void BindImagingKit();
// Releases the libraries in the order they were loaded; every entry point is null again.
void UnbindImagingKit();

// A picture as the kit decoded it: its handle (0: not read) and its size.
struct TKitPicture {
    uint32_t image = 0;
    int32_t width = 0, height = 0;
};

// Decodes a JPEG or TIFF file with the kit, its progress showing `text` for `type`: the type
// check, the size a bitmap can take (before the kit decodes all of it), then the decoding;
// image 0 when a step fails or the kit is not bound. Safe on any thread.
TKitPicture DecodeWithImagingKit(const char* path, const char* text = "", const char* type = "");
// The same through the given two entry points of the kit, bound or not.
TKitPicture DecodeThrough(ImgKitFileTypeProc fileType, ImgKitFileLoadProc fileLoad, const char* path, const char* text,
                          const char* type);
// Draws a decoded picture into `bitmap` at its own size and frees the kit's memory, however
// the drawing ends.
void DrawKitPicture(const TKitPicture& picture, vcl::TBitmap* bitmap);
// Both in one; false when nothing was decoded.
bool ReadWithImagingKit(const char* path, const char* text, const char* type, vcl::TBitmap* bitmap);
