// The pixel memory of large pictures. A picture made anew from one of its own size (a quarter
// turn, a filter's result) would otherwise take fresh pages from the system each time: every
// page faulted in and cleared, and taken from the file cache when memory is full, which stalls
// the command for a tenth of a second and more. The memory of the last large picture let go is
// kept, pages and all, and serves the next one of its size.
#include "Pixels.h"

#include <cstdlib>
#include <mutex>

namespace gfx {

namespace {

// Smaller pictures come and go as any other allocation.
constexpr size_t kKeptFrom = size_t(8) << 20;

struct Block {
    void* memory = nullptr;
    size_t bytes = 0;
};

std::mutex spareLock;
Block spare; // the memory of the last large picture let go

void LetGo(void* info)
{
    auto* block = static_cast<Block*>(info);
    Block old;
    {
        std::lock_guard<std::mutex> hold(spareLock);
        old = spare;
        spare = *block;
    }
    std::free(old.memory);
    delete block;
}

// The spare when it has the size; else fresh memory, the spare of another size freed first so
// that the two are never held together.
void* Take(size_t bytes)
{
    Block old;
    {
        std::lock_guard<std::mutex> hold(spareLock);
        old = spare;
        spare = Block();
    }
    if (old.bytes == bytes) return old.memory;
    std::free(old.memory);
    void* fresh = std::malloc(bytes);
    AdviseHugePages(fresh, bytes);
    return fresh;
}

} // namespace

QImage NewPixels(int width, int height)
{
    const size_t bytes = width > 0 && height > 0 ? size_t(width) * size_t(height) * 4 : 0;
    if (bytes < kKeptFrom) return QImage(width, height, QImage::Format_RGB32);
    void* memory = Take(bytes);
    if (!memory) return QImage();
    auto* block = new Block{memory, bytes};
    QImage image(static_cast<uchar*>(memory), width, height, qsizetype(width) * 4, QImage::Format_RGB32, LetGo, block);
    if (image.isNull()) LetGo(block);
    return image;
}

} // namespace gfx
