// The pixel memory of pictures, made one way for the class library's bitmaps and for the
// imaging kit's decoded pictures (which become bitmaps' pixels as they are).
#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>

namespace gfx {

// Asks for huge pages for a large block of memory not touched yet, where the system offers
// them: all its pages are touched at once when it is filled, and huge pages save most of
// those faults.
inline void AdviseHugePages(const void* memory, size_t bytes)
{
    constexpr uintptr_t kHuge = uintptr_t(2) << 20;
    if (!memory || bytes < 4 * kHuge) return;
    const auto begin = reinterpret_cast<uintptr_t>(memory);
    const uintptr_t from = (begin + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t to = (begin + bytes) & ~(kHuge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// A Format_RGB32 image of width x height whose pixels are not written yet; null when the
// memory cannot be had. A large one asks for huge pages (AdviseHugePages), and its memory,
// once the image is let go, is kept for the next large one of the same size (Pixels.cpp).
QImage NewPixels(int width, int height);

// Clears the upper halves of the vector registers on the calling thread. A new thread starts
// with the register state of the thread that made it; where that state holds wide values, the
// 128-bit vector code of pixel loops runs several times slower until they are cleared. Pixel
// worker threads call it first.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) inline void ZeroUpperAvx() { __builtin_ia32_vzeroupper(); }
inline void ClearUpperRegisters()
{
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) ZeroUpperAvx();
}
#else
inline void ClearUpperRegisters() {}
#endif

} // namespace gfx
