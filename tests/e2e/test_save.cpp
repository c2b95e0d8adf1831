// Saving as a user does it: a changed picture through File > Save, the type dialog and the save
// dialog, in each of the four types, each file judged by a reader of its own; a saved file
// opened again.
#include "E2E.h"

#include <algorithm>
#include <string>

namespace e2e {
namespace {

// Smooth, so that a JPEG at quality 99 stays close to it.
QImage Gradient(QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) out.setPixel(x, y, qRgb(x * 3, y * 4, 100));
    return out;
}

QImage Negative(QImage picture)
{
    picture.invertPixels();
    return picture;
}

const std::vector<std::string> kNegative = Effect("n");

struct Kind {
    const char* name;
    int type;        // the type dialog's choice, stored as the last one used
    const char* ext; // what the save dialog adds to the name typed
};
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }
constexpr Kind kKinds[] = {{"Bmp", 1, ".bmp"}, {"Jpeg", 2, ".jpg"}, {"Tiff", 3, ".tif"}, {"Icon", 4, ".ico"}};

class Save : public E2ETest, public ::testing::WithParamInterface<Kind> {
protected:
    // Opens the picture, turns it negative and saves it as `kind` under `name` typed without
    // an extension; the file's path once the program has ended by itself without a question.
    std::string SaveNegative(const Kind& kind, const QImage& picture, const std::string& name)
    {
        StoreSettings("\"RSaveFileType\"=dword:0000000" + std::to_string(kind.type) +
                      "\r\n\"RJpegRatio\"=dword:00000063\r\n");
        const WindowId main = StartOn("picture.bmp", picture);
        if (!main) return {};
        const QPoint origin = ImageClient(main);
        Menu(main, kNegative);
        EXPECT_EQ(WaitForPictureAt(main, origin, Negative(picture)), "");
        Menu(main, {"alt+f", "s"});
        const WindowId type = WaitForWindow("ﾌｧｲﾙの保存");
        EXPECT_NE(type, 0u);
        if (!type) return {};
        Keys(type, "Return");
        EXPECT_TRUE(WaitUntilGone(type));
        const WindowId dialog = WaitForWindow(kSaveDialog);
        EXPECT_NE(dialog, 0u);
        if (!dialog) return {};
        Keys(dialog, "ctrl+a");
        Type(dialog, (Folder() / name).string());
        Keys(dialog, "Return");
        EXPECT_TRUE(WaitUntilGone(dialog));
        Exit(main); // saved: no question
        return (Folder() / name).string() + kind.ext;
    }
};

TEST_P(Save, TheChangedPictureIsWrittenInItsType)
{
    const Kind kind = GetParam();
    const QImage picture = Gradient({60, 40});
    const std::string path = SaveNegative(kind, picture, "saved");
    ASSERT_FALSE(path.empty());
    const QImage expected = Negative(picture);
    switch (kind.type) {
    case 1: EXPECT_EQ(Differences(DecodeWithQt(path, "bmp"), expected), ""); break;
    case 2: EXPECT_EQ(Differences(DecodeWithDjpeg(path), expected, 10), ""); break;
    case 3: EXPECT_EQ(Differences(DecodeWithMagick(path), expected), ""); break;
    default: {
        const QImage icon = DecodeWithQt(path, "ico");
        EXPECT_EQ(icon.size(), QSize(32, 32));
        EXPECT_EQ(icon.pixel(0, 0), expected.pixel(0, 0));
    }
    }
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RSaveFileType"), uint32_t(kind.type));
    EXPECT_EQ(Settings().String(kSettingsKey, "RSaveDir"), Folder().string());
}

INSTANTIATE_TEST_SUITE_P(Types, Save, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& i) { return std::string(i.param.name); });

using SaveAndOpen = Save;

TEST_F(SaveAndOpen, ASavedJpegOpensAgain)
{
    const QImage picture = Gradient({60, 40});
    const std::string path = SaveNegative(kKinds[1], picture, "again");
    ASSERT_FALSE(path.empty());
    const WindowId main = Start({path});
    ASSERT_NE(main, 0u);
    EXPECT_EQ(WaitForPicture(main, Negative(picture), 10), "");
    Exit(main);
}

} // namespace
} // namespace e2e
