// The pictures named on the command line are read from the program's start on, and each
// image window the show handler opens takes the picture of its own file, in order: a file the
// kit does not read, or one asked for out of turn, is left to the window.
#include "FrameFixture.h"

#include "frame/CommandLineReads.h"
#include "frame/ImagingKit.h"

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace {

// The picture a window draws from what it took, or from its own reading of the file.
QImage Drawn(const TKitPicture& picture)
{
    TBitmap bitmap;
    DrawKitPicture(picture, &bitmap);
    return bitmap.Image().copy();
}

} // namespace

TEST_F(FrameTest, CommandLinePicturesAreTakenInOrderEachByItsOwnFile)
{
    const QString dir = QString::fromStdString(platformDir());
    auto copy = [&](const char* data, const char* name) {
        const QString to = dir + "/" + name;
        EXPECT_TRUE(QFile::copy(QString::fromStdString(testsupport::DataFile(data)), to));
        return to.toStdString();
    };
    const std::string jpeg = copy("imgkit/baseline.jpg", "a.jpg"), bmp = copy("bmp/rgb24.bmp", "b.bmp"),
                      tiff = copy("imgkit/two-page.tif", "c.tif");
    std::vector<std::string> args{"Zembra", jpeg, bmp, tiff, jpeg};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    StartCommandLineReads(int(argv.size()), argv.data());

    TKitPicture picture;
    EXPECT_FALSE(TakeCommandLineRead(jpeg.c_str(), picture)) << "nothing is drawn before the kit is bound";
    BindImagingKit();
    EXPECT_FALSE(TakeCommandLineRead(tiff.c_str(), picture)) << "out of turn";
    EXPECT_FALSE(TakeCommandLineRead(bmp.c_str(), picture)) << "not the kit's";
    for (const std::string& file : {jpeg, tiff, jpeg}) {
        ASSERT_TRUE(TakeCommandLineRead(file.c_str(), picture)) << file;
        ASSERT_NE(picture.image, 0u) << file;
        const QImage taken = Drawn(picture);
        EXPECT_EQ(taken, Drawn(DecodeWithImagingKit(file.c_str()))) << file;
    }
    EXPECT_FALSE(TakeCommandLineRead(jpeg.c_str(), picture)) << "each file once for each time it is named";
    EndCommandLineReads();
    EXPECT_FALSE(TakeCommandLineRead(jpeg.c_str(), picture));
    UnbindImagingKit();
}
