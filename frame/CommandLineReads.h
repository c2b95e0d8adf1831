// The pictures named on the command line that image windows read through the imaging kit,
// read from the program's start on, on worker threads, while the toolkit and the main window
// come up. The reading holds the kit's two reading entry points of its own; the program's
// binding of the kit stays the main window's, and the show handler's image windows take the
// pictures in order.
#pragma once

#include "frame/ImagingKit.h"
#include "vcl/System.h"

// Starts reading the arguments that name such files (argv as main has it).
void StartCommandLineReads(int argc, char** argv);
// The picture read for the next of those files when it is `path` and the kit is bound;
// false for any other file (the caller reads it itself). The caller frees what it takes.
bool TakeCommandLineRead(const vcl::AnsiString& path, TKitPicture& picture);
// Waits for the readings still running and frees every picture no window took.
void EndCommandLineReads();
