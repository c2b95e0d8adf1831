// Any bytes as the text tool's font file, through what the main window's show and close
// handlers do with it: read onto the font dialog (a stream error is the only failure
// allowed, and it leaves the dialog as it was), the font handed to the text canvas and
// made the font text is drawn with, then written back; what was written must read again
// into the same dialog.
#include "graphics/Graphics.h"
#include "vcl/Dialogs.h"
#include "vcl/FileStream.h"
#include "vcl/FormReader.h"
#include "vcl/QtBridge.h"
#include "vcl/Streaming.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Properties = std::vector<std::pair<vcl::AnsiString, vcl::DfmValue>>;

Properties stored(const vcl::TComponent& component)
{
    Properties props;
    component.GetStreamedProperties(props);
    return props;
}

void check(bool ok)
{
    if (!ok) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_component";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv); // fonts need it

    vcl::TFontDialog dialog(nullptr);
    const Properties defaults = stored(dialog);
    vcl::TMemoryStream file;
    file.WriteBuffer(data, static_cast<int>(size));
    file.Position = 0;
    try {
        vcl::ReadComponent(file, dialog);
    } catch (const vcl::EStreamError&) {
        check(stored(dialog) == defaults);
        return 0;
    }
    vcl::TFont canvasFont;
    canvasFont.Assign(*dialog.Font);
    (void)vcl::ToQFont(canvasFont);

    dialog.Font->Assign(canvasFont);
    vcl::TMemoryStream written;
    vcl::WriteComponent(written, dialog);
    written.Position = 0;
    vcl::TFontDialog again(nullptr);
    vcl::ReadComponent(written, again);
    check(stored(again) == stored(dialog));
    return 0;
}
