// Icons and cursors: the .ICO/.CUR container, its DIB and PNG images, and drawing an icon
// image the way the system's DrawIconEx (DI_NORMAL) does.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

struct IconImage {
    QImage color;   // Format_ARGB32 when hasAlpha, else Format_RGB32
    QImage mask;    // Format_Mono, same size as color; pixel index 1 = transparent (the AND mask)
    bool hasAlpha = false;
    int hotX = 0, hotY = 0;  // cursors: from the directory; icons: the centre
};

// Largest side an icon image may have; the format's own limit is 256.
constexpr int kMaxIconSide = 1024;

// An .ico (cursor = false, directory type 1) or .cur (cursor = true, type 2) file, every
// image in directory order. Any bad entry fails the whole file.
bool ReadIconFile(const uint8_t* data, size_t size, bool cursor, std::vector<IconImage>& images,
                  std::string* error = nullptr);

// The image the system takes when asked for the icon's own size: the first one.
const IconImage* FirstImage(const std::vector<IconImage>& images);

// One icon image as an RT_ICON resource or an .ico entry holds it: a DIB (height counting
// the XOR and the AND rows) or a PNG. hotX/hotY are set to the centre.
bool DecodeIconResource(const uint8_t* data, size_t size, IconImage& out, std::string* error = nullptr);

// An .ico file of the one image: its colour as 32-bit bits with the mask as their alpha, then
// its AND mask (1 where the icon is transparent; those pixels' colour should be black). The
// colour's own alpha is not kept. Empty for a null image or a side past 256, which the file's
// directory cannot hold.
QByteArray EncodeIconFile(const IconImage& icon);

// Draws icon stretched to w x h at (x, y), nearest neighbour with source x = dx * srcW / w:
// without alpha target = (target AND mask) XOR color; with alpha src-over of color.
// Clipped to target. A target that is neither RGB32 nor ARGB32 is converted to ARGB32.
void DrawIconOver(QImage& target, int x, int y, int w, int h, const IconImage& icon);

} // namespace gfx
