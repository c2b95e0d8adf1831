/*
 * Keeps a count of COM initialisations for each thread and refuses to create objects while it is
 * zero. The one class it accepts, the shell link, is passed on to CreateShellLink. It also
 * converts UTF-8 text to UTF-16.
 */
#include "win/Com.h"

#include "win/ShellLink.h"

#include <QString>

#include <cstring>

namespace win {

const GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {
thread_local int initialised = 0;
} // namespace

HRESULT CoInitialize(void*)
{
    return initialised++ ? S_FALSE : S_OK;
}

void CoUninitialize()
{
    if (initialised > 0) --initialised;
}

// The shell link's own maker lives with it.
HRESULT CreateShellLink(REFIID iid, void** object);

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!initialised) return CO_E_NOTINITIALIZED;
    if (outer || !(context & CLSCTX_INPROC_SERVER) || !(clsid == CLSID_ShellLink)) return REGDB_E_CLASSNOTREG;
    return CreateShellLink(iid, object);
}

int MultiByteToWideChar(unsigned, DWORD, const char* text, int length, WCHAR* out, int size)
{
    if (!text) return 0;
    const bool withZero = length < 0;
    const QString s = QString::fromUtf8(text, withZero ? static_cast<qsizetype>(std::strlen(text)) : length);
    // With length -1, "abc" needs 4 units, the terminator included; with length 3 it needs 3 and
    // the output gets no terminator.
    const int needed = static_cast<int>(s.size()) + (withZero ? 1 : 0);
    // A null buffer or zero size only asks how much room is needed.
    if (!out || size == 0) return needed;
    if (needed > size) return 0;
    std::memcpy(out, s.utf16(), s.size() * sizeof(WCHAR));
    if (withZero) out[s.size()] = 0;
    return needed;
}

} // namespace win
