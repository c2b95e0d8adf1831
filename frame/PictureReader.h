// Reading a picture file by its extension, for the image window and the thumbnail list: the
// class library's bitmap reader, the imaging kit, the icon and cursor loaders, the metafile
// reader, the shell's program icons, and the plug-ins for whatever none of them reads.
#pragma once

#include "frame/ImagingKit.h"
#include "graphics/Picture.h"

#include <functional>

using namespace vcl;

// Where the image window's reading and the list's differ.
struct TPictureReading {
    // The colour under the transparent parts of icons, cursors and program icons; the
    // picture's pen and brush take it.
    TColor background = clBtnFace;
    // A metafile is drawn on that colour too (the list's cells); else on white, as on a new
    // bitmap (the image window).
    bool metafileOnBackground = false;
    // The kit shows "Loading " + the file name and the type while it reads (the image
    // window); else no text.
    bool kitShowsLoading = false;
    // Bitmap files and plug-in pictures are read into a bitmap of their own and drawn into the
    // picture, which keeps its own format (the image window's); else read straight into it.
    bool drawIntoPicture = false;
    // A picture the kit read ahead for the path; false: it is read now.
    std::function<bool(const AnsiString& path, TKitPicture& picture)> readAhead;
    // The metafile reader to load into; null: one of the reading's own.
    TMetafile* metafile = nullptr;
    // The holder that takes a program file's icon; null: program files go to the plug-ins.
    TIcon* programIcon = nullptr;
};

// Reads the file into `picture`: the reader of its upper-case extension, then, when there is
// none or it fails, the plug-ins. True when a picture of some size is in `picture`.
bool ReadPictureFile(const AnsiString& path, TBitmap* picture, const TPictureReading& how);

// Whether files of the upper-case extension are read through the imaging kit.
bool ReadsWithKit(const AnsiString& ext);
// The texts the image window's kit reading shows: "Loading " + the name, and the type.
struct TKitLoadTexts {
    AnsiString text, type;
};
TKitLoadTexts KitLoadTexts(const AnsiString& path);
