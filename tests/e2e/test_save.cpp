// Saving as a user does it: a changed picture through File > Save, the type dialog and the save
// dialog, in each of the four types, each file judged by a reader of its own; a saved file
// opened again; a save past the user's file-size limit.
#include "E2E.h"

#include <algorithm>
#include <filesystem>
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
        if (!SaveTo(main, (Folder() / name).string())) return {};
        Exit(main); // saved: no question
        return (Folder() / name).string() + kind.ext;
    }
    // File > Save of the window in front: the type dialog's choice (the type stored), then the
    // path typed into the save dialog; false (and a failure) when a dialog does not come and go.
    static bool SaveTo(WindowId main, const std::string& path)
    {
        Menu(main, {"alt+f", "s"});
        const WindowId type = WaitForWindow("ﾌｧｲﾙの保存");
        if (!type) return false;
        Keys(type, "Return");
        EXPECT_TRUE(WaitUntilGone(type));
        const WindowId dialog = WaitForWindow(kSaveDialog);
        if (!dialog) return false;
        Keys(dialog, "ctrl+a");
        Type(dialog, path);
        Keys(dialog, "Return");
        EXPECT_TRUE(WaitUntilGone(dialog));
        return true;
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

using SaveUnderALimit = Save;

// A file-size limit (ulimit -f) smaller than the picture: the save fails as a failed write
// does, and the program goes on with the other window's edits.
TEST_F(SaveUnderALimit, ASaveTooLargeIsReportedAndTheOtherWindowKeepsItsEdits)
{
    namespace fs = std::filesystem;
    StoreSettings("\"RSaveFileType\"=dword:00000001\r\n"); // BMP
    const QRgb blue = 0xFF3060C0;
    const QImage large = Solid({400, 300}, blue), small = Gradient({60, 40});
    WindowId main = Start({Written("large.bmp", large), Written("small.bmp", small)}, {.fileSizeLimit = 128 * 1024});
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(WaitUntil([&] { return FindAll(Grab(main), small).size() == 1; }));
    Menu(main, kNegative); // on the small picture, the window in front
    ASSERT_TRUE(WaitUntil([&] { return FindAll(Grab(main), Negative(small)).size() == 1; }));

    // The large picture's window comes to the front by a click on its picture.
    const std::vector<QRect> shown = Regions(Grab(main), blue);
    ASSERT_EQ(shown.size(), 1u);
    Click(main, shown.front().bottomRight() - QPoint(20, 20));
    ASSERT_TRUE(SaveTo(main, (Folder() / "copy").string()));
    const WindowId failed = WaitForWindow("Zembra");
    if (!failed) WaitExit(); // says how it ended
    ASSERT_NE(failed, 0u) << "the failed write is reported";
    Keys(failed, "Return");
    ASSERT_TRUE(WaitUntilGone(failed));

    EXPECT_TRUE(program().Running());
    for (const auto& entry : fs::directory_iterator(Folder()))
        EXPECT_NE(entry.path().filename().string().rfind("copy", 0), 0u) << "left behind: " << entry.path();
    Menu(main, {"alt+w", "t"}); // side by side: the small picture shows again
    EXPECT_TRUE(WaitUntil([&] { return FindAll(Grab(main), Negative(small)).size() == 1; }))
        << "the other window keeps its edits";
    ExitDiscarding(main); // the small picture's edits ask once
}

} // namespace
} // namespace e2e
