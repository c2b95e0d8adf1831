// Inside the kit: the colour quantiser behind ImgKitConvertColor. Pure code over rows of
// B, G, R bytes (three or four to a pixel); no global state.
#pragma once

#include <QImage>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace imgkit {

// Rows of a picture read in place: a packed DIB's 24-bit rows or a Format_RGB32 image's.
struct SourceRows {
    const uint8_t* bits = nullptr;
    size_t stride = 0;
    int width = 0, height = 0;
    int pixelBytes = 4; // 3 or 4; B, G, R first either way
    bool bottomUp = false;
    const uint8_t* Row(int y) const { return bits + stride * size_t(bottomUp ? height - 1 - y : y); }
};

SourceRows RowsOf(const QImage& rgb32);

// The 16 colours of the program's selection frame, as 0xRRGGBB. The kit keeps its own copy:
// it is a separate library and cannot include the program. The two must stay the same; a
// test of the reduction compares them colour by colour.
constexpr std::array<uint32_t, 16> kFrameColors = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The fixed 256-colour palette: the 16 frame colours, the 6 x 6 x 6 cube of the levels
// 0, 51, ..., 255 (red slowest), then 24 greys 8, 18, ..., 238 that the cube lacks. Some
// frame colours are also cube corners; the duplicates are harmless.
std::vector<uint32_t> FixedPalette256();

// The palette fitted to the picture: at most `colours` entries (Wu's variance cut on a
// 5-bit histogram, then refined by a few rounds of k-means on the histogram's cells).
std::vector<uint32_t> FittedPalette(const SourceRows& source, int colours);

// The picture converted to `bits` (1, 4, 8 or 24) into out (Format_RGB32, the picture's
// size):
//   1   black and white: luminance (0.30 R + 0.59 G + 0.11 B) at or above 128 is white;
//       dithered by error diffusion of the luminance (mid grey gives half white pixels);
//   4   fixed: the 16 frame colours; else at most 16 fitted colours;
//   8   fixed: FixedPalette256; else at most 256 fitted colours;
//   24  the colours as they are.
// A picture with no more colours than the fitted palette may hold comes back unchanged.
// Dithering is Floyd-Steinberg error diffusion, left to right, top to bottom. False for
// another depth or when out cannot be allocated.
bool ConvertColors(const SourceRows& source, int bits, bool fixedPalette, bool dither, QImage& out);

} // namespace imgkit
