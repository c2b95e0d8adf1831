// Directory searches with a name pattern, as the program's file code expects them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace win {

constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x01, FILE_ATTRIBUTE_HIDDEN = 0x02,
                   FILE_ATTRIBUTE_DIRECTORY = 0x10, FILE_ATTRIBUTE_ARCHIVE = 0x20;

struct FindData {
    std::string cFileName;      // bare name
    uint32_t dwFileAttributes = 0;
    uint64_t nFileSize = 0;
    int64_t ftLastWriteTime = 0; // seconds since the epoch
};

class FindHandle;
using HFIND = FindHandle*;

// `pattern` is a folder and a name pattern with * and ? ("/a/b/*.spi"); names match
// without regard to case. Entries come in name order. Returns null when nothing matches.
HFIND FindFirstFile(const std::string& pattern, FindData& data);
bool FindNextFile(HFIND h, FindData& data);
void FindClose(HFIND h);

// The entry of exactly this path: no wild characters, and case counts as the file system
// has it. False when there is none.
bool GetFileAttributesExA(const std::string& path, FindData& data);

} // namespace win
