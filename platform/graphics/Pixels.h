// The pixel memory of pictures, made one way for the class library's bitmaps and for the
// imaging kit's decoded pictures (which become bitmaps' pixels as they are).
#pragma once

#include <QImage>

#include <cstdint>

#include <sys/mman.h>

namespace gfx {

// A Format_RGB32 image of width x height whose pixels are not written yet; null when the
// memory cannot be had. A large one asks for huge pages where the system offers them: all
// its pages are touched at once when it is painted or decoded into, and huge pages save most
// of those faults.
inline QImage NewPixels(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    constexpr uintptr_t kHuge = uintptr_t(2) << 20;
    if (image.isNull() || image.sizeInBytes() < static_cast<qsizetype>(4 * kHuge)) return image;
    const auto begin = reinterpret_cast<uintptr_t>(image.constBits());
    const uintptr_t from = (begin + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t to = (begin + static_cast<uintptr_t>(image.sizeInBytes())) & ~(kHuge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    return image;
}

} // namespace gfx
