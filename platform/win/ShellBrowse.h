// The shell's folder browser. It runs through the dialog seam (vcl/ModalSeam.h) as every
// modal interaction does.
#pragma once

#include "win/Com.h"

#include <string>

class QWidget;

namespace win {

using HWND = QWidget*;
// An item of the shell's name space: a folder's path, empty for a virtual folder.
struct ITEMIDLIST {
    std::string path;
};
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
constexpr int MAX_PATH = 260;

struct BROWSEINFOA {
    HWND hwndOwner = nullptr;
    PIDLIST_ABSOLUTE pidlRoot = nullptr; // null: the desktop
    char* pszDisplayName = nullptr;      // MAX_PATH bytes, or null
    const char* lpszTitle = nullptr;
    unsigned ulFlags = 0;
    void* lpfn = nullptr;
    intptr_t lParam = 0;
    int iImage = 0;
};

// The chosen item, to be freed with the shell's allocator; null when cancelled.
PIDLIST_ABSOLUTE SHBrowseForFolderA(BROWSEINFOA* info);
// The item's file-system path into path (MAX_PATH bytes); false for an item without one.
BOOL SHGetPathFromIDListA(PIDLIST_ABSOLUTE item, char* path);

} // namespace win
