// A picture stored in a form resource: a bitmap is read whole; anything else, or a length
// that does not match, is an error of the form resource.
#include "graphics/BmpCodec.h"
#include "vcl/ExtImage.h"
#include "vcl/FormReader.h"
#include "vcl/Forms.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vcl;

namespace {

class TPictureHost : public TForm {
public:
    VCL_CLASS(TPictureHost)
    explicit TPictureHost(const std::string& data) : TForm(Application)
    {
        InitFormText("object F: TPictureHost\n  object Image1: TImage\n    Width = 3\n    Height = 2\n"
                     "    Picture.Data = {" + Hex(data) + "}\n  end\nend\n",
                     "picture.dfm");
        image = dynamic_cast<TImage*>(FindComponent("Image1"));
    }
    static std::string Hex(const std::string& bytes)
    {
        static const char* digits = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : bytes) {
            out += digits[c >> 4];
            out += digits[c & 15];
        }
        return out;
    }
    TImage* image = nullptr;
};

std::string Le32(uint32_t v)
{
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// A 3 x 2 picture's .bmp file: red, green, blue over white, black, grey.
std::string BmpFile()
{
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
    for (int i = 0; i < 6; ++i) image.setPixel(i % 3, i / 3, colours[i]);
    const QByteArray file = gfx::EncodeBmp24(image);
    return file.toStdString();
}

// As the class library streams a bitmap: its class name after a length byte, then the
// file's byte count and the file.
std::string Streamed(const std::string& className, const std::string& file)
{
    return std::string(1, static_cast<char>(className.size())) + className + Le32(static_cast<uint32_t>(file.size())) + file;
}

} // namespace

TEST(PictureData, ABitmapIsReadWithItsPixels)
{
    TPictureHost host(Streamed("TBitmap", BmpFile()));
    TBitmap* b = host.image->Picture->Bitmap;
    ASSERT_EQ(b->Width, 3);
    ASSERT_EQ(b->Height, 2);
    EXPECT_EQ(b->PixelFormat, pf24bit);
    EXPECT_EQ(b->Canvas->Pixels[0][0], clRed);
    EXPECT_EQ(b->Canvas->Pixels[2][0], clBlue);
    EXPECT_EQ(b->Canvas->Pixels[2][1], clGray);
}

TEST(PictureData, OtherGraphicsAndWrongLengthsAreErrors)
{
    const std::string file = BmpFile();
    const std::string good = Streamed("TBitmap", file);
    std::string longerName = good;
    longerName[0] = 8;
    std::string countTooLarge = good;
    countTooLarge.replace(8, 4, Le32(static_cast<uint32_t>(file.size() + 1)));
    std::string countTooSmall = good;
    countTooSmall.replace(8, 4, Le32(static_cast<uint32_t>(file.size() - 1)));
    std::string badFile = good;
    badFile[12] = 'X'; // "BM" spoiled
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"a name only", std::string("\x07TBitmap")},
        {"name longer than the data", std::string("\x20TBitmap")},
        {"name length wrong", longerName},
        {"an icon", Streamed("TIcon", file)},
        {"count past the end", countTooLarge},
        {"bytes after the file", countTooSmall},
        {"no count", good.substr(0, 10)},
        {"not a bitmap file", badFile},
    };
    for (const auto& [what, data] : cases) EXPECT_THROW(TPictureHost host(data), EFormResourceError) << what;
}
