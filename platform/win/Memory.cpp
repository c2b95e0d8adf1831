#include "Memory.h"

#include "graphics/Pixels.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace win {

namespace {
constexpr uint32_t kMagic = 0x4B4C4D47; // "GMLK"

struct Block {
    uint32_t magic;
    int locks;
    size_t size;
    alignas(16) unsigned char data[1];
};

std::mutex& lock()
{
    static std::mutex m;
    return m;
}
std::unordered_map<const void*, size_t>& blocks()
{
    static std::unordered_map<const void*, size_t> b;
    return b;
}

Block* blockOf(void* h)
{
    auto* b = static_cast<Block*>(h);
    return b && b->magic == kMagic ? b : nullptr;
}
} // namespace

HGLOBAL GlobalAlloc(unsigned flags, size_t bytes)
{
    if (bytes > SIZE_MAX - sizeof(Block)) return nullptr;
    // calloc: a large block comes as fresh zero pages, not cleared a second time.
    const size_t total = offsetof(Block, data) + bytes + 1;
    auto* b = static_cast<Block*>(flags & GMEM_ZEROINIT ? std::calloc(1, total) : std::malloc(total));
    if (!b) return nullptr;
    b->magic = kMagic;
    b->locks = 0;
    b->size = bytes;
    // A picture's DIB is filled whole at once.
    gfx::AdviseHugePages(b->data, bytes);
    std::lock_guard g(lock());
    blocks()[b->data] = bytes;
    return b;
}

void* GlobalLock(HGLOBAL h)
{
    Block* b = blockOf(h);
    if (!b) return nullptr;
    ++b->locks;
    return b->data;
}

BOOL GlobalUnlock(HGLOBAL h)
{
    Block* b = blockOf(h);
    if (!b || b->locks == 0) return 0;
    return --b->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL h)
{
    Block* b = blockOf(h);
    if (!b) return h;
    {
        std::lock_guard g(lock());
        blocks().erase(b->data);
    }
    b->magic = 0;
    std::free(b);
    return nullptr;
}

size_t GlobalSize(HGLOBAL h)
{
    Block* b = blockOf(h);
    return b ? b->size : 0;
}

HLOCAL LocalAlloc(unsigned flags, size_t bytes) { return GlobalAlloc(flags, bytes); }
void* LocalLock(HLOCAL h) { return GlobalLock(h); }
BOOL LocalUnlock(HLOCAL h) { return GlobalUnlock(h); }
HLOCAL LocalFree(HLOCAL h) { return GlobalFree(h); }
size_t LocalSize(HLOCAL h) { return GlobalSize(h); }

size_t BlockSizeOf(const void* p)
{
    std::lock_guard g(lock());
    auto it = blocks().find(p);
    return it == blocks().end() ? 0 : it->second;
}

} // namespace win
