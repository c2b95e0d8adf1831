// The clipboard as the program asks it.
#pragma once

#include <cstdint>

namespace vcl {

constexpr uint16_t CF_BITMAP = 2;

class TClipboard {
public:
    TClipboard();
    // Cheap enough for every idle moment: what the clipboard holds is asked once after each
    // change of it, never at each call, since asking another program that owns it is a round
    // trip that can take seconds when that program is slow.
    bool HasFormat(uint16_t format);

private:
    bool known_ = false;
    bool hasBitmap_ = false;
};

TClipboard* Clipboard();

} // namespace vcl
