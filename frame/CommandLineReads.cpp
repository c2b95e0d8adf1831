#include "CommandLineReads.h"

#include "frame/PictureReader.h"
#include "list/DecodeAhead.h"
#include "view/MdiView.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

win::HMODULE fileLibrary = nullptr;
ImgKitFileTypeProc fileType = nullptr;
ImgKitFileLoadProc fileLoad = nullptr;
std::once_flag fileLibraryLoaded;
std::unique_ptr<TDecodeAhead> reads;

// The kit's reading entry points, loaded by the first reading so that the start's own thread
// does not wait for the kit's libraries. Without the kit nothing is read here: the windows
// read for themselves, and fail as they do.
TKitPicture Read(const std::string& path)
{
    std::call_once(fileLibraryLoaded, [] {
        fileLibrary = win::LoadLibrary("IMGFILE3.DLL");
        fileType = reinterpret_cast<ImgKitFileTypeProc>(win::GetProcAddress(fileLibrary, "ImgKitFileType"));
        fileLoad = reinterpret_cast<ImgKitFileLoadProc>(win::GetProcAddress(fileLibrary, "ImgKitFileLoad"));
    });
    const TKitLoadTexts texts = KitLoadTexts(path);
    return DecodeThrough(fileType, fileLoad, path.c_str(), texts.text.c_str(), texts.type.c_str());
}

} // namespace

void StartCommandLineReads(int argc, char** argv)
{
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const AnsiString path = KeptPath(argv[i]);
        if (ReadsWithKit(ExtractFileExt(path).AnsiUpperCase())) paths.push_back(path.str());
    }
    if (!paths.empty()) reads = std::make_unique<TDecodeAhead>(std::move(paths), Read);
}

bool TakeCommandLineRead(const AnsiString& path, TKitPicture& picture)
{
    // A picture is drawn and freed through the program's own binding.
    return reads && pImgKitDisplayHdc && pImgKitMemFree && reads->Take(path.str(), picture);
}

void EndCommandLineReads()
{
    reads.reset(); // no reading runs after this
    win::FreeLibrary(fileLibrary);
    fileLibrary = nullptr;
    fileType = nullptr;
    fileLoad = nullptr;
}
