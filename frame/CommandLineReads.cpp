#include "CommandLineReads.h"

#include "list/DecodeAhead.h"
#include "view/MdiView.h"

#include <memory>
#include <string>
#include <vector>

namespace {

win::HMODULE fileLibrary = nullptr;
ImgKitFileTypeProc fileType = nullptr;
ImgKitFileLoadProc fileLoad = nullptr;
std::unique_ptr<TDecodeAhead> reads;

} // namespace

void StartCommandLineReads(int argc, char** argv)
{
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const AnsiString path = KeptPath(argv[i]);
        if (ReadsWithKit(ExtractFileExt(path).AnsiUpperCase())) paths.push_back(path.str());
    }
    if (paths.empty()) return;
    // Without the kit nothing is read here: the windows read for themselves, and fail as they do.
    fileLibrary = win::LoadLibrary("IMGFILE3.DLL");
    fileType = reinterpret_cast<ImgKitFileTypeProc>(win::GetProcAddress(fileLibrary, "ImgKitFileType"));
    fileLoad = reinterpret_cast<ImgKitFileLoadProc>(win::GetProcAddress(fileLibrary, "ImgKitFileLoad"));
    if (!fileType || !fileLoad) return;
    reads = std::make_unique<TDecodeAhead>(std::move(paths), [](const std::string& path) {
        const TKitLoadTexts texts = KitLoadTexts(path);
        return DecodeThrough(fileType, fileLoad, path.c_str(), texts.text.c_str(), texts.type.c_str());
    });
}

bool TakeCommandLineRead(const AnsiString& path, TKitPicture& picture)
{
    // A picture is drawn and freed through the program's own binding.
    return reads && pImgKitDisplayHdc && pImgKitMemFree && reads->Take(path.str(), picture);
}

void EndCommandLineReads()
{
    reads.reset();
    win::FreeLibrary(fileLibrary);
    fileLibrary = nullptr;
    fileType = nullptr;
    fileLoad = nullptr;
}
