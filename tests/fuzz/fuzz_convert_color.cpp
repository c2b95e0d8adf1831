// The kit's colour-count reduction as the program calls it: the input's first byte chooses
// the depth, the fixed palette and dithering, the rest is the packed DIB in a global block.
// A refusal is fine, a fault is not.
#include "imgkit/ImgKit.h"
#include "win/Gdi.h"
#include "win/Memory.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    static const int kDepths[8] = {1, 4, 8, 24, 0, 2, 16, 32};
    const int bits = kDepths[data[0] & 7], fixedPalette = data[0] >> 3 & 1, dither = data[0] >> 4 & 1;
    const size_t dibSize = size - 1;
    win::HGLOBAL dib = win::GlobalAlloc(win::GMEM_MOVEABLE, dibSize ? dibSize : 1);
    if (!dib) return 0;
    if (dibSize) std::memcpy(win::GlobalLock(dib), data + 1, dibSize);
    win::GlobalUnlock(dib);
    const uint32_t handle = ImgKitConvertColor(dib, bits, fixedPalette, dither, "", "");
    if (handle) {
        QImage target(8, 8, QImage::Format_RGB32);
        target.fill(0);
        win::HDC dc = win::CreateImageDC(&target);
        ImgKitDisplayHdc(dc, handle, 8, 8, 0);
        win::DeleteDC(dc);
        ImgKitMemFree(handle);
    }
    win::GlobalFree(dib);
    return 0;
}
