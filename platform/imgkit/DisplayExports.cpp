// libimgdsp3: drawing a loaded picture.
#include "ImgKit.h"
#include "KitImage.h"
#include "win/Gdi.h"

#include <QImage>

#include <cstdint>

IMGKIT_EXPORT void ImgKitDisplayHdc(win::HDC dc, uint32_t image, int width, int height, int flags)
{
    if (!dc) return;
    const QImage picture = imgkit::Find(image);
    if (picture.isNull()) return;
    // At its own size into an image of that size (a loader's bitmap), the picture becomes
    // that image's pixels: nothing is copied, and the picture stays the kit's as long as the
    // handle lives (whichever side writes first gets a copy of its own).
    if (width == picture.width() && height == picture.height() && win::ReplaceDCImage(dc, picture)) return;
    // Otherwise the stored rows are drawn, in place, as the 32-bit top-down DIB they are.
    win::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width();
    info.bmiHeader.biHeight = -picture.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = win::BI_RGB;
    try {
        win::StretchDIBits(dc, 0, 0, width, height, 0, 0, picture.width(), picture.height(), picture.constBits(),
                           &info, win::DIB_RGB_COLORS, win::SRCCOPY);
    } catch (...) {
        // out of memory for the stretch: nothing drawn
    }
}
