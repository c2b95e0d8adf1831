// The pixel rules of the Effect menu's filters, one progress unit at a time.
//
// A unit reads only the source rows and writes only its own pixels of the result, so units
// may be computed in any order and side by side. Pixels are 32-bit rows as the bitmaps hold
// them: 0xFFRRGGBB (red in bits 16..23, blue in bits 0..7, the top byte always 0xFF).
#pragma once

#include "graphics/Bitmap.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace filters {

struct TFilterRows {
    const uint32_t* const* In = nullptr; // the source, row by row
    uint32_t* const* Out = nullptr;      // the result, row by row, of the same size
    int Width = 0, Height = 0;
};

// The row pointers of a bitmap; null ones where it has no pixel.
std::vector<uint32_t*> RowsOf(vcl::TBitmap* bitmap);

// The worker threads of a pool: on a machine of many cores one fewer than the cores, so that
// the interface thread, which walks the progress protocol beside them, keeps a core of its own
// and does not fall behind (so many workers are bound by the memory, and one more would gain
// nothing); on a few cores, where a core is a large share of the work, one per core.
int WorkerThreads();

// Computes units on worker threads, a chunk of consecutive units at a time and in their
// order, while the interface thread walks the progress protocol and waits for each unit it
// shows as done. Units must read only what no unit writes and write pixels of their own, so
// that they may run side by side; stopping (the pool's end) lets the chunks under way finish.
// The workers are the program's, kept between pools: one pool runs at a time.
class TUnitPool {
public:
    TUnitPool(int units, std::function<void(int)> unit);
    ~TUnitPool();
    TUnitPool(const TUnitPool&) = delete;
    TUnitPool& operator=(const TUnitPool&) = delete;

    void WaitFor(int unit) const;
    void WaitForAll() const;

private:
    class TWorkers;
    void Work();

    int units_;
    std::function<void(int)> unit_;
    int chunk_ = 1;
    int chunks_ = 0;
    std::unique_ptr<std::atomic<int>[]> done_;
    // Waits go through a condition variable, not the atomics' own wait: libstdc++ 12's
    // can miss a notify and sleep for good (the filters hung now and then).
    mutable std::mutex doneMutex_;
    mutable std::condition_variable chunkDone_;
    std::atomic<int> next_{0};
    std::atomic<bool> stop_{false};
};

// ---- point filters: unit = row y (0 .. Height - 1)

// The channel table of the contrast filter, clamped to 0 .. 255.
void ContrastTable(int a, int b, int32_t table[256]);
void ContrastRow(const TFilterRows& r, int y, const int32_t table[256]);
void BrightnessRow(const TFilterRows& r, int y, int p);
void NegativeRow(const TFilterRows& r, int y);
void PosterizeRow(const TFilterRows& r, int y, int bits);
void RGBRow(const TFilterRows& r, int y, int dr, int dg, int db);
// tint is a colour value 0x00BBGGRR (0 for plain grey).
void MonoColorRow(const TFilterRows& r, int y, vcl::TColor tint);

// ---- neighbourhood filters

// Unit = row y (0 .. Height - 1).
void EdgeEnhanceRow(const TFilterRows& r, int y, int p);
void MedianRow(const TFilterRows& r, int y, int p);
void BlurRow(const TFilterRows& r, int y);
// Unit = block row (0 .. (Height + b - 1) / b - 1).
void MosaicRow(const TFilterRows& r, int blockRow, int b);
// Unit = row y (1 .. Height - 2); the border after all rows.
void SobelRow(const TFilterRows& r, int y, int strength, bool paint);
void SobelBorder(const TFilterRows& r);

// ---- the frame effect: four bands of rows and columns along the edges

struct TFramingBands {
    TFramingBands(int width, int height, int bandWidth, bool lightFromLeft, int ratio);
    // The band rows and columns that run, in order (top, left, bottom, right); fewer than
    // 4 x bandWidth where the bands meet in the middle.
    int Units() const;
    // Unit u of 0 .. Units() - 1. Pixels outside the bands are left as they are in Out.
    void Unit(const TFilterRows& r, int u) const;

    int W, H, Band, Ratio, Half;
    bool LightFromLeft;
    int Top, Left, Bottom, Right; // the rows or columns each band runs
    uint8_t Factor[4][256];       // each band's channel rule, in the order of the bands
};

} // namespace filters
