// The shell's file operation, for the one operation the system hands it: a delete that goes
// to the desktop's trash.
#pragma once

#include "win/Types.h"

#include <cstdint>
#include <string>

class QWidget;

namespace win {

using HWND = QWidget*;
constexpr unsigned FO_DELETE = 3;
constexpr uint16_t FOF_ALLOWUNDO = 0x40;

struct SHFILEOPSTRUCTA {
    HWND hwnd = nullptr;
    unsigned wFunc = 0;
    const char* pFrom = nullptr; // zero-separated names, ended by an empty one
    const char* pTo = nullptr;
    uint16_t fFlags = 0;
    BOOL fAnyOperationsAborted = 0;
    void* hNameMappings = nullptr;
    const char* lpszProgressTitle = nullptr;
};

// FO_DELETE with FOF_ALLOWUNDO: each name, after the shell's question, goes to the trash;
// a name that cannot is reported and stays. Never a permanent delete. 0 when every name
// went; a No sets fAnyOperationsAborted.
int SHFileOperationA(SHFILEOPSTRUCTA* op);

// The file into the freedesktop.org trash of its file system's user trash; false when it
// cannot go there (it then stays where it is).
bool MoveToTrash(const std::string& path);

} // namespace win
