#include "ImagingKit.h"

#include "graphics/Bitmap.h"

#include <cstring>

win::HMODULE hImgCom3, hImgScan3, hImgEtc3, hImgFile3, hImgDsp3, hImgCut3, hImgTiff3;

ImgKitMemFreeProc pImgKitMemFree;
ImgKitFileLoadProc pImgKitFileLoad;
ImgKitJpegFileSaveProc pImgKitJpegFileSave;
ImgKitDisplayHdcProc pImgKitDisplayHdc;
ImgKitTiffFileSaveProc pImgKitTiffFileSave;
ImgKitFileTypeProc pImgKitFileType;
ImgKitConvertColorProc pImgKitConvertColor;

// Bound and never called.
win::FARPROC pImgKitMemSize, pImgKitSystemPalette, pImgKitScanSelect, pImgKitScan, pImgKitScanEasy, pImgKitScanMulti, pImgKitRotation, pImgKitBit24To8,
    pImgKitBit8To4, pImgKitSetGray, pImgKitImageSize, pImgKitImageInfo, pImgKitEmboss, pImgKitColorReverse,
    pImgKitColor24And8, pImgKitMosaic, pImgKitFilter, pImgKitCopy, pImgKitJpegFileLoad, pImgKitBmpFileSave,
    pImgKitSuperFileSave, pImgKitGifFileSave, pImgKitGifInterFileSave, pImgKitGifFileLoad, pImgKitDisplay, pImgKitPrintStart,
    pImgKitPrint, pImgKitPrintEnd, pImgKitCut, pImgKitTiffFileLoad, pImgKitRectCut, pImgKitGetFromClipBrd,
    pImgKitSetToClipBrd, pImgKitBright, pImgKitRGB, pImgKitImageAdd, pImgKitDisplayRGB, pImgKitDisplayHdcRGB,
    pImgKitDisplayHdcXY, pImgKitDisplayXY;

const ImgKitBinding kImgKitBindings[47] = {
    {"ImgKitMemSize", &hImgCom3, reinterpret_cast<void*>(&pImgKitMemSize)},
    {"ImgKitMemFree", &hImgCom3, reinterpret_cast<void*>(&pImgKitMemFree)},
    {"ImgKitSystemPalette", &hImgCom3, reinterpret_cast<void*>(&pImgKitSystemPalette)},
    {"ImgKitScanSelect", &hImgScan3, reinterpret_cast<void*>(&pImgKitScanSelect)},
    {"ImgKitScan", &hImgScan3, reinterpret_cast<void*>(&pImgKitScan)},
    {"ImgKitScanEasy", &hImgScan3, reinterpret_cast<void*>(&pImgKitScanEasy)},
    {"ImgKitScanMulti", &hImgScan3, reinterpret_cast<void*>(&pImgKitScanMulti)},
    {"ImgKitRotation", &hImgEtc3, reinterpret_cast<void*>(&pImgKitRotation)},
    {"ImgKitBit24To8", &hImgEtc3, reinterpret_cast<void*>(&pImgKitBit24To8)},
    {"ImgKitBit8To4", &hImgEtc3, reinterpret_cast<void*>(&pImgKitBit8To4)},
    {"ImgKitSetGray", &hImgEtc3, reinterpret_cast<void*>(&pImgKitSetGray)},
    {"ImgKitImageSize", &hImgEtc3, reinterpret_cast<void*>(&pImgKitImageSize)},
    {"ImgKitImageInfo", &hImgEtc3, reinterpret_cast<void*>(&pImgKitImageInfo)},
    {"ImgKitEmboss", &hImgEtc3, reinterpret_cast<void*>(&pImgKitEmboss)},
    {"ImgKitColorReverse", &hImgEtc3, reinterpret_cast<void*>(&pImgKitColorReverse)},
    {"ImgKitColor24And8", &hImgEtc3, reinterpret_cast<void*>(&pImgKitColor24And8)},
    {"ImgKitMosaic", &hImgEtc3, reinterpret_cast<void*>(&pImgKitMosaic)},
    {"ImgKitFilter", &hImgEtc3, reinterpret_cast<void*>(&pImgKitFilter)},
    {"ImgKitCopy", &hImgEtc3, reinterpret_cast<void*>(&pImgKitCopy)},
    {"ImgKitFileLoad", &hImgFile3, reinterpret_cast<void*>(&pImgKitFileLoad)},
    {"ImgKitJpegFileLoad", &hImgFile3, reinterpret_cast<void*>(&pImgKitJpegFileLoad)},
    {"ImgKitBmpFileSave", &hImgFile3, reinterpret_cast<void*>(&pImgKitBmpFileSave)},
    {"ImgKitJpegFileSave", &hImgFile3, reinterpret_cast<void*>(&pImgKitJpegFileSave)},
    {"ImgKitSuperFileSave", &hImgFile3, reinterpret_cast<void*>(&pImgKitSuperFileSave)},
    {"ImgKitGifFileSave", &hImgFile3, reinterpret_cast<void*>(&pImgKitGifFileSave)},
    {"ImgKitGifInterFileSave", &hImgFile3, reinterpret_cast<void*>(&pImgKitGifInterFileSave)},
    {"ImgKitGifFileLoad", &hImgFile3, reinterpret_cast<void*>(&pImgKitGifFileLoad)},
    {"ImgKitDisplay", &hImgDsp3, reinterpret_cast<void*>(&pImgKitDisplay)},
    {"ImgKitDisplayHdc", &hImgDsp3, reinterpret_cast<void*>(&pImgKitDisplayHdc)},
    {"ImgKitPrintStart", &hImgDsp3, reinterpret_cast<void*>(&pImgKitPrintStart)},
    {"ImgKitPrint", &hImgDsp3, reinterpret_cast<void*>(&pImgKitPrint)},
    {"ImgKitPrintEnd", &hImgDsp3, reinterpret_cast<void*>(&pImgKitPrintEnd)},
    {"ImgKitCut", &hImgCut3, reinterpret_cast<void*>(&pImgKitCut)},
    {"ImgKitTiffFileSave", &hImgTiff3, reinterpret_cast<void*>(&pImgKitTiffFileSave)},
    {"ImgKitTiffFileLoad", &hImgTiff3, reinterpret_cast<void*>(&pImgKitTiffFileLoad)},
    {"ImgKitRectCut", &hImgCut3, reinterpret_cast<void*>(&pImgKitRectCut)},
    {"ImgKitGetFromClipBrd", &hImgEtc3, reinterpret_cast<void*>(&pImgKitGetFromClipBrd)},
    {"ImgKitSetToClipBrd", &hImgEtc3, reinterpret_cast<void*>(&pImgKitSetToClipBrd)},
    {"ImgKitBright", &hImgEtc3, reinterpret_cast<void*>(&pImgKitBright)},
    {"ImgKitRGB", &hImgEtc3, reinterpret_cast<void*>(&pImgKitRGB)},
    {"ImgKitFileType", &hImgFile3, reinterpret_cast<void*>(&pImgKitFileType)},
    {"ImgKitImageAdd", &hImgEtc3, reinterpret_cast<void*>(&pImgKitImageAdd)},
    {"ImgKitConvertColor", &hImgEtc3, reinterpret_cast<void*>(&pImgKitConvertColor)},
    {"ImgKitDisplayRGB", &hImgDsp3, reinterpret_cast<void*>(&pImgKitDisplayRGB)},
    {"ImgKitDisplayHdcRGB", &hImgDsp3, reinterpret_cast<void*>(&pImgKitDisplayHdcRGB)},
    {"ImgKitDisplayHdcXY", &hImgDsp3, reinterpret_cast<void*>(&pImgKitDisplayHdcXY)},
    {"ImgKitDisplayXY", &hImgDsp3, reinterpret_cast<void*>(&pImgKitDisplayXY)},
};

namespace {
struct KitLibrary {
    const char* fileName;
    win::HMODULE* module;
};
// Loaded in this order, released in the same order.
const KitLibrary kKitLibraries[] = {
    {"IMGCOM3.DLL", &hImgCom3}, {"IMGSCAN3.DLL", &hImgScan3}, {"IMGETC3.DLL", &hImgEtc3},
    {"IMGFILE3.DLL", &hImgFile3}, {"IMGDSP3.DLL", &hImgDsp3}, {"IMGCUT3.DLL", &hImgCut3},
    {"IMGTIFF3.DLL", &hImgTiff3},
};
} // namespace

void BindImagingKit()
{
    for (const KitLibrary& lib : kKitLibraries) *lib.module = win::LoadLibrary(lib.fileName);
    for (const ImgKitBinding& b : kImgKitBindings) {
        win::FARPROC proc = win::GetProcAddress(*b.module, b.exportName);
        std::memcpy(b.entry, &proc, sizeof proc);
    }
}

void UnbindImagingKit()
{
    for (const KitLibrary& lib : kKitLibraries) {
        win::FreeLibrary(*lib.module);
        *lib.module = nullptr;
    }
    for (const ImgKitBinding& b : kImgKitBindings) {
        win::FARPROC none = nullptr;
        std::memcpy(b.entry, &none, sizeof none);
    }
}

TKitPicture DecodeWithImagingKit(const char* path, const char* text, const char* type)
{
    if (!pImgKitDisplayHdc || !pImgKitMemFree) return {};
    return DecodeThrough(pImgKitFileType, pImgKitFileLoad, path, text, type);
}

TKitPicture DecodeThrough(ImgKitFileTypeProc fileType, ImgKitFileLoadProc fileLoad, const char* path, const char* text,
                          const char* type)
{
    if (!fileType || !fileLoad) return {};
    uint8_t info[64] = {};
    if (!fileType(path, info)) return {};
    TKitPicture p;
    std::memcpy(&p.width, info + 4, 4);
    std::memcpy(&p.height, info + 8, 4);
    if (p.width <= 0 || p.height <= 0 || !vcl::TBitmap::SizeWithinBound(p.width, p.height)) return {};
    p.image = fileLoad(path, text, type);
    return p;
}

void DrawKitPicture(const TKitPicture& picture, vcl::TBitmap* bitmap)
{
    struct Release {
        uint32_t image;
        ~Release() { pImgKitMemFree(image); }
    } release{picture.image};
    bitmap->Width = picture.width;
    bitmap->Height = picture.height;
    pImgKitDisplayHdc(bitmap->Canvas->Handle, picture.image, picture.width, picture.height, 0);
}

bool ReadWithImagingKit(const char* path, const char* text, const char* type, vcl::TBitmap* bitmap)
{
    const TKitPicture picture = DecodeWithImagingKit(path, text, type);
    if (picture.image == 0) return false;
    DrawKitPicture(picture, bitmap);
    return true;
}
