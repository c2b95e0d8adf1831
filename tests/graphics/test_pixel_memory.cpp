// A large picture's pixel memory, let go, serves the next picture of the same size with its
// pages still in place: a quarter turn or a filter that makes a picture of its picture's size
// each time writes memory the program already has instead of fresh pages from the system.
#include "graphics/Pixels.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The share of the pages under image's pixels that are in memory.
double ResidentShare(const QImage& image)
{
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<uintptr_t>(image.constBits()) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<uintptr_t>(image.constBits()) + uintptr_t(image.sizeInBytes())) & ~(page - 1);
    std::vector<unsigned char> resident((end - begin) / page);
    if (resident.empty() || mincore(reinterpret_cast<void*>(begin), end - begin, resident.data()) != 0) return -1;
    size_t in = 0;
    for (unsigned char r : resident) in += r & 1;
    return double(in) / double(resident.size());
}

} // namespace

TEST(PixelMemory, ALargePictureLetGoServesTheNextOfItsSizeWithItsPages)
{
    const int w = 2000, h = 1500; // 12 MB
    {
        QImage first = gfx::NewPixels(w, h);
        ASSERT_FALSE(first.isNull());
        first.fill(0x123456);
    }
    // The same picture turned a quarter: its sides swapped, its bytes the same.
    QImage turned = gfx::NewPixels(h, w);
    ASSERT_FALSE(turned.isNull());
    EXPECT_EQ(turned.size(), QSize(h, w));
    EXPECT_EQ(ResidentShare(turned), 1.0);
    turned.fill(0x654321);
    EXPECT_EQ(turned.pixel(h - 1, w - 1) & 0xFFFFFF, 0x654321u);
}

TEST(PixelMemory, ACopyOfAKeptPictureIsItsOwn)
{
    QImage a = gfx::NewPixels(2000, 1500);
    a.fill(0x000001);
    QImage b = a;
    b.setPixel(0, 0, 0x000002);
    EXPECT_EQ(a.pixel(0, 0) & 0xFFFFFF, 0x000001u);
    EXPECT_EQ(b.pixel(0, 0) & 0xFFFFFF, 0x000002u);
}
