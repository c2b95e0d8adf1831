// The table of loaded pictures, shared by the kit's libraries.
#include "ImgKit.h"
#include "KitImage.h"
#include "graphics/Pixels.h"

#include <mutex>
#include <new>
#include <unordered_map>

#include <unistd.h>

namespace imgkit {
namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<uint32_t, QImage> images;
    uint32_t next = 1;
};

Table& table()
{
    static Table t;
    return t;
}

} // namespace

uint64_t MemoryBudget()
{
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    return uint64_t(256) << 20;
#else
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return uint64_t(1) << 30;
    return uint64_t(pages) * uint64_t(pageSize) / 2;
#endif
}

bool SizeAllowed(uint64_t width, uint64_t height)
{
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    const uint64_t pixels = width * height; // both below 2^24: no overflow
    return pixels <= kMaxPixels && pixels * 4 <= MemoryBudget();
}

bool Allocate(QImage& image, uint64_t width, uint64_t height)
{
    if (!SizeAllowed(width, height)) return false;
    image = gfx::NewPixels(static_cast<int>(width), static_cast<int>(height));
    return !image.isNull();
}

uint32_t Register(QImage image)
{
    if (image.isNull()) return 0;
    try {
        Table& t = table();
        std::lock_guard guard(t.lock);
        // Handles run on in sequence and skip 0 and the ones still in use when they wrap.
        for (;;) {
            const uint32_t handle = t.next++;
            if (t.next == 0) t.next = 1;
            if (handle != 0 && !t.images.count(handle)) {
                t.images.emplace(handle, std::move(image));
                return handle;
            }
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

QImage Find(uint32_t handle)
{
    Table& t = table();
    std::lock_guard guard(t.lock);
    auto it = t.images.find(handle);
    return it == t.images.end() ? QImage() : it->second;
}

} // namespace imgkit

IMGKIT_EXPORT void ImgKitMemFree(uint32_t image)
{
    QImage released;
    imgkit::Table& t = imgkit::table();
    std::lock_guard guard(t.lock);
    auto it = t.images.find(image);
    if (it == t.images.end()) return;
    released = std::move(it->second); // freed after the lock is let go
    t.images.erase(it);
}
