// The shell's link object. A link is a freedesktop.org desktop entry: the file that Save
// writes is the entry (its name is the link's path as given), its Name the file's name
// without ".desktop", Exec the target quoted as the entry rules want and then the arguments,
// TryExec the target (so desktops hide an entry whose program is missing). The entry is made
// executable, as desktops want of the launchers on the desktop.
#pragma once

#include "win/Com.h"

namespace win {

extern const GUID CLSID_ShellLink, IID_IShellLinkA, IID_IPersistFile;

struct IShellLinkA : IUnknown {
    virtual HRESULT SetPath(const char* file) = 0;
    // size includes the terminating zero; findData and flags are not used here.
    virtual HRESULT GetPath(char* file, int size, void* findData, DWORD flags) = 0;
    virtual HRESULT SetDescription(const char* name) = 0;
    // The rest of Exec after the target, as the entry rules read it: "%F" stands for the files
    // the desktop hands over.
    virtual HRESULT SetArguments(const char* arguments) = 0;
    virtual HRESULT SetIconLocation(const char* iconPath, int index) = 0;
    // The menu categories of the entry ("Graphics;"), which a Windows link has no field for.
    virtual HRESULT SetCategories(const char* categories) = 0;
};

struct IPersistFile : IUnknown {
    virtual HRESULT Load(const WCHAR* fileName, DWORD mode) = 0;
    virtual HRESULT Save(const WCHAR* fileName, BOOL remember) = 0;
};

} // namespace win
