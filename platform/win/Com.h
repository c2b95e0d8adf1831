// The pieces of COM that the shell's objects need: result codes, interface identifiers,
// reference counting, the per-thread initialisation and the shell's allocator.
#pragma once

#include "win/Types.h"

#include <cstdint>

namespace win {

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0, S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u), E_POINTER = static_cast<HRESULT>(0x80004003u),
                  E_FAIL = static_cast<HRESULT>(0x80004005u), E_INVALIDARG = static_cast<HRESULT>(0x80070057u),
                  CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u),
                  REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline bool FAILED(HRESULT hr) { return hr < 0; }

struct GUID {
    uint32_t Data1;
    uint16_t Data2, Data3;
    uint8_t Data4[8];
    friend bool operator==(const GUID&, const GUID&) = default;
};
using REFIID = const GUID&;
using REFCLSID = const GUID&;
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    virtual ~IUnknown() = default;
};
extern const GUID IID_IUnknown;

// Once per thread before any object is made; each successful call wants its CoUninitialize.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
// The classes the layer knows (see ShellLink.h); CO_E_NOTINITIALIZED before CoInitialize.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

// The shell's allocator: it frees what the shell hands out (item lists of the folder browser).
struct IMalloc : IUnknown {
    virtual void Free(void* block) = 0;
};
HRESULT SHGetMalloc(IMalloc** allocator);

// Text in the system's code page (UTF-8 here) to UTF-16. length -1: up to and with the
// terminating zero. Returns the characters written, 0 when they do not fit in size.
using WCHAR = char16_t;
constexpr unsigned CP_ACP = 0;
int MultiByteToWideChar(unsigned codePage, DWORD flags, const char* text, int length, WCHAR* out, int size);

} // namespace win
