// The image plug-in loader, shared by both programs' windows: the plug-ins listed from the
// Windows folder's "System" subfolder, and a picture decoded by the first that takes it.
#pragma once

#include "graphics/Bitmap.h"
#include "vcl/StringList.h"

// Empties names and fills it with the bare names of the plug-ins, in search order;
// returns their number.
int ListPlugins(const vcl::AnsiString& windowsDir, vcl::TStringList* names);
// True when a plug-in of names took the file and decoded it into target.
bool DecodeByPlugin(const vcl::AnsiString& windowsDir, const vcl::TStringList* names, const vcl::AnsiString& fileName,
                    vcl::TBitmap* target);
