// Inside the kit: a decoded picture and the table of loaded pictures (in libimgcom3, which
// the other libraries of the kit link).
#pragma once

#include "graphics/BmpCodec.h"

#include <QImage>

#include <cstdint>

#define IMGKIT_EXPORT extern "C" __attribute__((visibility("default")))
// Shared between the kit's own libraries only.
#define IMGKIT_INTERNAL __attribute__((visibility("default")))

namespace imgkit {

// The kit takes no picture larger than a bitmap may be: the program would only refuse it
// after the kit had decoded it.
constexpr uint64_t kMaxPixels = gfx::dib::kMaxPixels;
constexpr uint32_t kMaxSide = uint32_t(1) << 24;

// A decoded picture is a Format_RGB32 image: B, G, R, 0xFF bytes, rows top-down.

// Bytes the kit lets one picture's decoding take: half the machine's memory (so a picture
// it accepts can still be shown), much less in fuzz builds.
IMGKIT_INTERNAL uint64_t MemoryBudget();
// Whether a picture of this size is within the kit's limits.
IMGKIT_INTERNAL bool SizeAllowed(uint64_t width, uint64_t height);
// Unwritten pixels for a picture of this size, made as the class library's bitmaps make
// theirs (drawn at its own size, the picture becomes a bitmap's pixels as it is); false
// when over the limits or out of memory.
IMGKIT_INTERNAL bool Allocate(QImage& image, uint64_t width, uint64_t height);

// Stores the picture and returns its handle, 0 when it cannot be stored.
IMGKIT_INTERNAL uint32_t Register(QImage image);
// The picture of a handle (shared, not copied), null when there is none.
IMGKIT_INTERNAL QImage Find(uint32_t handle);

} // namespace imgkit
