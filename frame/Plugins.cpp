// The main window's plug-in loader and kit binding: the shared ones, on its own members.
#include "MdiFrame.h"

#include "ImagingKit.h"
#include "PluginLoader.h"

bool TFrameForm::LoadByPlugin(AnsiString fileName, TBitmap* target)
{
    return DecodeByPlugin(WindowsDir, PluginNames, fileName, target);
}

void TFrameForm::LoadImagingKit() { BindImagingKit(); }

void TFrameForm::FreeImagingKit() { UnbindImagingKit(); }
