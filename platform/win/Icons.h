// Icons and cursors from files, the icons of program files, and drawing them.
#pragma once

#include "win/Gdi.h"
#include "win/Types.h"

#include <string>

namespace gfx {
struct IconImage;
}

namespace win {

using HICON = gfx::IconImage*;
using HINSTANCE = void*;
constexpr unsigned IMAGE_ICON = 1, IMAGE_CURSOR = 2, LR_LOADFROMFILE = 0x10, DI_NORMAL = 3;
constexpr unsigned SHGFI_ICON = 0x100;

// The first image of an .ico or .cur file at its own size; null when the file holds none.
HICON LoadImageA(HINSTANCE instance, const std::string& path, unsigned type, int cx, int cy, unsigned flags);
// Draws the icon stretched to cx x cy at (x, y) as DI_NORMAL does (mask, then image).
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, unsigned step, void* brush, unsigned flags);
BOOL DestroyIcon(HICON icon);

struct ICONINFO {
    BOOL fIcon = 1;
    uint32_t xHotspot = 0, yHotspot = 0; // cursors only; an icon's hot spot is its centre
    HBITMAP hbmMask = nullptr;
    HBITMAP hbmColor = nullptr;
};
// A new icon from the two bitmaps, copied: white mask pixels are the transparent ones (a
// colour mask converts to monochrome against white, as the system's does). Null when the
// bitmaps are missing, empty or of different sizes.
HICON CreateIconIndirect(const ICONINFO* info);
int IconWidth(HICON icon);
int IconHeight(HICON icon);

struct SHFILEINFO {
    HICON hIcon = nullptr;
};
// With SHGFI_ICON: the icon of a program file (its resources' icon nearest 32 x 32, or a
// generic program icon when it has none, as the desktop gives one); 0 when the file cannot be read.
uintptr_t SHGetFileInfoA(const std::string& path, uint32_t attributes, SHFILEINFO* info, unsigned size, unsigned flags);

} // namespace win
