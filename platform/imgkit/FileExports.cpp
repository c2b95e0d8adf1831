// libimgfile3: recognising, loading and JPEG saving.
#include "Codecs.h"

#include "win/Memory.h"

#include <cstring>

using namespace imgkit;

IMGKIT_EXPORT int ImgKitFileType(const char* path, void* info)
{
    if (!path || !info) return 0;
    try {
        InputFile file(path);
        ImgKitInfo found{};
        bool ok = false;
        switch (file.Kind()) {
        case kImgKitJpeg: ok = JpegInfo(file.fd(), found); break;
        case kImgKitTiff: ok = TiffInfo(file.fd(), found); break;
        default: break;
        }
        if (!ok) return 0;
        std::memcpy(info, &found, kImgKitInfoBytesWritten);
        return 1;
    } catch (...) {
        return 0;
    }
}

IMGKIT_EXPORT uint32_t ImgKitFileLoad(const char* path, const char* text, const char* type)
{
    if (!path) return 0;
    try {
        InputFile file(path);
        QImage image;
        bool ok = false;
        switch (file.Kind()) {
        case kImgKitJpeg: ok = JpegDecode(file.fd(), image); break;
        case kImgKitTiff: ok = TiffDecode(file.fd(), image); break;
        default: break;
        }
        return ok ? Register(std::move(image)) : 0;
    } catch (...) {
        return 0;
    }
}

IMGKIT_EXPORT int ImgKitJpegFileSave(const char* path, win::HGLOBAL dib, const char* text, const char* type,
                                     int quality, int flags)
{
    try {
        QByteArray bytes;
        Dib24 rows;
        if (LockDib24(dib, rows)) {
            const bool encoded = JpegEncodeDib24(rows, quality, bytes);
            win::GlobalUnlock(dib);
            return encoded && WriteWhole(path, bytes) ? 1 : 0;
        }
        QImage picture;
        return DibFromGlobal(dib, picture) && JpegEncode(picture, quality, bytes) && WriteWhole(path, bytes) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
