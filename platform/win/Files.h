// File and folder operations by path, with the results the Windows calls give.
#pragma once

#include <string>

namespace win {

// The parent must exist; false when the entry exists already or cannot be made.
bool CreateDirectory(const std::string& path);
// Only an empty folder.
bool RemoveDirectory(const std::string& path);
// A regular file only, with its permission bits. failIfExists keeps an existing target.
bool CopyFile(const std::string& from, const std::string& to, bool failIfExists);
// A file (or a link), never a folder.
bool DeleteFile(const std::string& path);
constexpr unsigned MOVEFILE_REPLACE_EXISTING = 0x1;
// A rename within one file system; with MOVEFILE_REPLACE_EXISTING a file in the way goes.
bool MoveFileExA(const std::string& from, const std::string& to, unsigned flags);
// The user's home folder.
std::string HomeFolder();

} // namespace win
