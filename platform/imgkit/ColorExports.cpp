// libimgetc3: colour-count reduction.
#include "Codecs.h"
#include "Quantize.h"

#include "win/Memory.h"

using namespace imgkit;

IMGKIT_EXPORT uint32_t ImgKitConvertColor(win::HGLOBAL dib, int bits, int fixedPalette, int dither, const char* title,
                                          const char* text)
{
    try {
        QImage converted;
        bool ok = false;
        // The program's 24-bit DIB is read in place; any other through the DIB reader.
        if (Dib24 rows; LockDib24(dib, rows)) {
            const SourceRows source{rows.bits, rows.stride, rows.width, rows.height, 3, rows.bottomUp};
            ok = ConvertColors(source, bits, fixedPalette != 0, dither != 0, converted);
            win::GlobalUnlock(dib);
        } else if (QImage picture; DibFromGlobal(dib, picture)) {
            ok = ConvertColors(RowsOf(picture), bits, fixedPalette != 0, dither != 0, converted);
        }
        return ok ? Register(std::move(converted)) : 0;
    } catch (...) {
        return 0;
    }
}
