#include "win/ShellBrowse.h"

#include <cstring>

namespace win {

namespace {
// The allocator frees only what the shell hands out: item lists.
struct ShellAllocator final : IMalloc {
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    void Free(void* block) override { delete static_cast<ITEMIDLIST*>(block); }
};
ShellAllocator allocator;
} // namespace

HRESULT SHGetMalloc(IMalloc** out)
{
    if (!out) return E_INVALIDARG;
    *out = &allocator;
    return S_OK;
}

BOOL SHGetPathFromIDListA(PIDLIST_ABSOLUTE item, char* path)
{
    if (!item || !path) return 0;
    path[0] = '\0';
    if (item->path.empty() || item->path.size() >= static_cast<size_t>(MAX_PATH)) return 0;
    std::memcpy(path, item->path.c_str(), item->path.size() + 1);
    return 1;
}

} // namespace win
