// Decoding a picture with the image plug-ins found at start-up. The plug-ins run in the
// helper program of win::PluginSession; here are the loader's steps and the checks on
// what comes back.
#include "PluginLoader.h"

#include "win/FileFind.h"
#include "win/Gdi.h"
#include "win/InputFile.h"
#include "win/Memory.h"
#include "win/PluginHost.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>

namespace {

// The picture of the plug-in that took the file, into target; the blocks are freed in
// every case.
bool decodeInto(win::PluginSession& session, uint32_t module, const std::string& fileName, vcl::TBitmap* target)
{
    win::PluginPictureInfo info;
    int32_t result = 0;
    if (session.GetPictureInfo(module, fileName, info, result) != win::PluginCall::Ok || result != 0) return false;
    win::HLOCAL infoBlock = nullptr, bitsBlock = nullptr;
    if (session.GetPicture(module, fileName, infoBlock, bitsBlock, result) != win::PluginCall::Ok || result != 0)
        return false;

    bool ok = false;
    auto* header = static_cast<const win::BITMAPINFO*>(win::LocalLock(infoBlock));
    const void* bits = win::LocalLock(bitsBlock);
    if (win::CheckPluginPicture(info.width, info.height, header, win::LocalSize(infoBlock), bits,
                                win::LocalSize(bitsBlock))) {
        try {
            target->Width = info.width;
            target->Height = info.height;
            const int32_t h = header->bmiHeader.biHeight;
            const unsigned lines = static_cast<unsigned>(h < 0 ? -static_cast<int64_t>(h) : h);
            ok = win::SetDIBits(target->Canvas->Handle, target->Handle, 0, lines, bits, header,
                                win::DIB_RGB_COLORS) > 0;
        } catch (const std::exception&) {
            ok = false; // a size the bitmap could not take
        }
    }
    win::LocalUnlock(bitsBlock);
    win::LocalFree(bitsBlock);
    win::LocalUnlock(infoBlock);
    win::LocalFree(infoBlock);
    return ok;
}

} // namespace

int ListPlugins(const vcl::AnsiString& windowsDir, vcl::TStringList* names)
{
    int count = 0;
    names->Clear();
    win::FindData data;
    win::HFIND h = win::FindFirstFile((windowsDir + "/System/*.spi").str(), data);
    if (!h) return 0;
    do {
        if (!(data.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY)) {
            names->Add(vcl::AnsiString(data.cFileName));
            ++count;
        }
    } while (win::FindNextFile(h, data));
    win::FindClose(h);
    return count;
}

bool DecodeByPlugin(const vcl::AnsiString& windowsDir, const vcl::TStringList* names, const vcl::AnsiString& fileName,
                    vcl::TBitmap* target)
{
    const int fd = win::OpenInputFile(fileName.c_str());
    if (fd < 0) return false;
    // The helper starts with the first plug-in to load, and gets the open file with it.
    win::PluginSession session(fd);
    const std::string systemDir = (windowsDir + "/System/").str();
    const std::string name = fileName.str();
    for (int i = 0; i < names->Count; ++i) {
        const uint32_t module = session.LoadPlugin(systemDir + names->Strings[i].str());
        if (!module) continue;
        ::lseek(fd, 0, SEEK_SET);
        int32_t takes = 0;
        if (session.IsSupported(module, name, takes) != win::PluginCall::Ok) takes = 0;
        if (!takes) {
            session.ReleasePlugin(module);
            continue;
        }
        ::close(fd);
        session.CloseFile();
        const bool ok = decodeInto(session, module, name, target);
        session.ReleasePlugin(module);
        return ok;
    }
    ::close(fd);
    return false;
}
