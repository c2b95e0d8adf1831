// The clipboard as the program asks it: the desktop's own, shared with other programs.
#pragma once

#include <QImage>

#include <cstdint>

namespace vcl {

class TBitmap;

constexpr uint16_t CF_BITMAP = 2;

class TClipboard {
public:
    TClipboard();
    // Cheap enough for every idle moment: what the clipboard holds is asked once after each
    // change of it, never at each call, since asking another program that owns it is a round
    // trip that can take seconds when that program is slow.
    bool HasFormat(uint16_t format);
    // Puts the bitmap's pixels on the clipboard, for this program and every other.
    void Assign(const TBitmap* bitmap);
    // Empties the clipboard.
    void Clear();

    // Layer internals: the picture on the clipboard, null when it holds none; one of more
    // pixels than a bitmap may hold raises EOutOfResources before it is decoded.
    QImage Image() const;

private:
    bool known_ = false;
    bool hasBitmap_ = false;
};

TClipboard* Clipboard();

} // namespace vcl
