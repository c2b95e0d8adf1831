// The 24-bit writer hands a large picture's file on in pieces: the pieces make the same file,
// and a refused piece ends the writing.
#include "graphics/BmpCodec.h"

#include <QImage>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Rows for several blocks (more than two, so packing and writing overlap), and a width that
// leaves a tail after the four-pixel steps.
constexpr int kRows = 5000;

QImage Noise(QImage::Format format)
{
    QImage image(301, kRows, QImage::Format_ARGB32);
    uint32_t v = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, (v = v * 1103515245u + 12345u) | 0xFF000000u);
    return image.convertToFormat(format);
}

} // namespace

TEST(BmpWriter, PiecesMakeTheWholeFileWhateverThePixelFormat)
{
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
        SCOPED_TRACE(format);
        const QImage src = Noise(format);
        QByteArray file;
        int pieces = 0;
        ASSERT_TRUE(gfx::WriteBmp24(src, [&](const char* data, size_t size) {
            file.append(data, qsizetype(size));
            ++pieces;
            return true;
        }));
        EXPECT_GT(pieces, 3) << "the headers, then more than two blocks of rows";
        EXPECT_EQ(file, gfx::EncodeBmp24(src));
        const qsizetype stride = (301 * 3 + 3) / 4 * 4;
        ASSERT_EQ(file.size(), 54 + stride * kRows);
        QImage back;
        ASSERT_TRUE(gfx::DecodeBmp(reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size()), back));
        EXPECT_TRUE(back == src.convertToFormat(QImage::Format_RGB32));
        for (int y = 0; y < kRows; ++y) // the padding of every row is zero
            EXPECT_EQ(file.mid(54 + stride * y + 301 * 3, stride - 301 * 3), QByteArray(stride - 301 * 3, '\0')) << y;
    }
}

TEST(BmpWriter, ARefusedPieceEndsTheWriting)
{
    int pieces = 0;
    EXPECT_FALSE(gfx::WriteBmp24(Noise(QImage::Format_RGB32), [&](const char*, size_t) { return ++pieces < 2; }));
    EXPECT_EQ(pieces, 2);
    pieces = 0;
    EXPECT_THROW(gfx::WriteBmp24(Noise(QImage::Format_RGB32), [&](const char*, size_t) {
                     if (++pieces == 3) throw std::runtime_error("disk gone");
                     return true;
                 }),
                 std::runtime_error) << "a failing write reaches the caller";
    EXPECT_EQ(pieces, 3);
    EXPECT_TRUE(gfx::WriteBmp24(QImage(), [](const char*, size_t) { ADD_FAILURE() << "nothing to write"; return false; }));
}
