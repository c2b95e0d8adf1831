// The writers behind the save command, reachable without a window.
#pragma once

#include "graphics/Bitmap.h"
#include "vcl/System.h"
#include "win/Types.h"

#include <cstdint>

using namespace vcl;

// File type codes of the save command: the type dialog's item index + 1, the save dialog's
// filter index.
enum TSaveType : int32_t { stBmp = 1, stJpeg = 2, stTiff = 3, stIcon = 4 };

// The name the save dialog proposes: "ListView" for the list's grid window, else the file's
// name cut before its first ".".
AnsiString ProposedSaveName(const AnsiString& caption, const AnsiString& filePath);

// A movable, zero-initialised global block holding the bitmap as a packed DIB (header and
// bits), for the imaging kit; null when it cannot be allocated. filled is false when the
// bitmap gave no DIB (the block is still the caller's to free).
win::HGLOBAL NewPackedDib(TBitmap& picture, bool& filled);

// The bitmap as a packed DIB handed to the imaging kit's JPEG (quality 1..99) or TIFF writer.
// False when nothing was written: no memory for the DIB, the entry point not bound, or the
// kit's write failed (the kit leaves an old file of that name as it was).
bool SaveWithKit(TBitmap& picture, const AnsiString& fileName, TSaveType type, int32_t quality);
