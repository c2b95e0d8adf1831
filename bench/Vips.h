// libvips called in the benchmark's own process, as a baseline on the very pixels the program
// works on: its operation cache off, so that every call computes, and as many threads as the
// program's commands take. Include it before Qt: glib names a member as Qt names a macro.
#pragma once

#include <vips/vips.h>

#include "Command.h"

#include "graphics/Pixels.h"

#include <QImage>

#include <algorithm>
#include <string>
#include <thread>

namespace bench {

// Takes libvips' message as a Failure of what was asked of it.
[[noreturn]] inline void VipsFailed(const std::string& what)
{
    const std::string error = vips_error_buffer();
    vips_error_clear();
    throw Failure(what + " failed in libvips: " + error);
}

inline void StartVips(const char* argv0)
{
    if (VIPS_INIT(argv0) != 0) VipsFailed("VIPS_INIT (Debian's libvips-dev, bench/README.md)");
    vips_cache_set_max(0);
    vips_concurrency_set(int(std::max(1u, std::thread::hardware_concurrency())));
}

// 32-bit pixels of the picture's shape at bits as libvips sees them, not copied: four bands of
// bytes, B, G, R and the unused one, as they lie in memory.
inline VipsImage* VipsView(const void* bits, const QImage& shape)
{
    VipsImage* image = vips_image_new_from_memory(bits, size_t(shape.sizeInBytes()), shape.width(), shape.height(), 4,
                                                  VIPS_FORMAT_UCHAR);
    if (!image) VipsFailed("vips_image_new_from_memory");
    return image;
}
inline VipsImage* VipsView(const QImage& pixels) { return VipsView(pixels.constBits(), pixels); }

// Computes a result into memory of libvips' own, as a result of a few pixels needs no more
// (takes the result).
inline void ComputeIntoMemory(VipsImage* result, const std::string& what)
{
    size_t size = 0;
    void* data = vips_image_write_to_memory(result, &size);
    g_object_unref(result);
    if (!data) VipsFailed(what);
    g_free(data);
}

// Computes a result of four bands of bytes into pixels made as the program makes a picture's
// (fresh from the system, huge pages asked for), as the program's commands write theirs
// (takes the result).
inline QImage ComputeIntoPixels(VipsImage* result, const std::string& what)
{
    if (vips_image_get_bands(result) != 4 || vips_image_get_format(result) != VIPS_FORMAT_UCHAR) {
        g_object_unref(result);
        throw Failure(what + ": libvips' result is not four bands of bytes");
    }
    QImage pixels = gfx::NewPixels(vips_image_get_width(result), vips_image_get_height(result));
    VipsImage* target = VipsView(pixels.bits(), pixels);
    const int rc = vips_image_write(result, target);
    g_object_unref(target);
    g_object_unref(result);
    if (rc != 0) VipsFailed(what);
    return pixels;
}

} // namespace bench
