// File and folder operations by path, with the results the Windows calls give.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace win {

// The parent must exist; false when the entry exists already or cannot be made.
bool CreateDirectory(const std::string& path);
// Only an empty folder.
bool RemoveDirectory(const std::string& path);
// A file (or a link), never a folder.
bool DeleteFile(const std::string& path);
constexpr unsigned MOVEFILE_REPLACE_EXISTING = 0x1;
// A rename within one file system; with MOVEFILE_REPLACE_EXISTING a file in the way goes.
bool MoveFileExA(const std::string& from, const std::string& to, unsigned flags);
// A rename that never replaces: false when `to` exists (lstat of the exact name) or the
// rename fails. Both paths are bytes as they stand.
bool MoveFileA(const std::string& from, const std::string& to);
// A copy that never leaves a part of a file: written beside the target as a file without a
// name, or under a temporary one, with the source's mode and modification time, then given
// the target's name. An existing
// target is replaced only without failIfExists, and never when it is a folder or not
// writable. Paths are bytes.
bool CopyFileA(const std::string& from, const std::string& to, bool failIfExists);
// Writes all of data to the descriptor, through interruptions; false at the first failure.
bool WriteAll(int fd, std::string_view data);
// Replaces the file's contents so that no moment leaves it cut: data goes into a new file
// beside it (the user's alone), flushed to the disk, which then takes the file's name. A failed
// write, a full disk or the program's end part way leaves the old file as it was. beforeRename
// runs once the new file is whole (a test's power cut); what it raises goes on, with the new
// file gone.
bool ReplaceFileContents(const std::string& path, const std::string& data,
                         const std::function<void()>& beforeRename = {});
// An entry of exactly this name, of any kind (lstat: no wildcards, links not followed).
bool PathExists(const std::string& path);
// Both paths name one file (device and inode).
bool SameFile(const std::string& a, const std::string& b);
// Both paths lie on one file system; false when either cannot be reached.
bool SameFileSystem(const std::string& a, const std::string& b);
// The path's bytes in a URI: every byte but the unreserved ones and "/" as %XX.
std::string PercentEncoded(const std::string& path);
// The path made absolute against folder (the current directory when folder is empty), as
// the file system would find it now: "." and doubled or trailing "/" go, ".." stays for the
// file system to resolve through links. A relative path stays as it is when there is no folder
// to take it in.
std::string FullPathName(const std::string& path, const std::string& folder = "");
// The user's home folder.
std::string HomeFolder();

} // namespace win
