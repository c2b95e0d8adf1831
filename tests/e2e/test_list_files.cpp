// The list as a user tidies a folder with it: rename, the trash, copy and move, the grid saved,
// printed and on the clipboard, entries removed.
#include "E2E.h"
#include "../support/SavedEnvironment.h"

#include <cstdlib>
#include <fstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;
// The mark around a selected entry, as the screen shows it.
constexpr QRgb kMark = kBlue;

// Pixels near the colour, as a rasteriser's smoothing leaves them.
int PixelsNear(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - qRed(colour)) < 60 && std::abs(qGreen(p) - qGreen(colour)) < 60 &&
                 std::abs(qBlue(p) - qBlue(colour)) < 60;
        }
    return n;
}

// The centre of the thumbnail of this colour, or none when it is not shown.
std::optional<QPoint> Thumb(WindowId main, QRgb colour)
{
    for (const QRect& r : Regions(Grab(main), colour, 100))
        if (r.size() == QSize(60, 40)) return r.center();
    return std::nullopt;
}

// Whether the mark stands around the thumbnail of this colour.
bool Marked(WindowId main, QRgb colour)
{
    const std::optional<QPoint> at = Thumb(main, colour);
    if (!at) return false;
    for (const QRect& r : Regions(Grab(main), kMark, 100))
        if (r.contains(*at)) return true;
    return false;
}

// The trash is the case's own; no desktop's trash is touched.
class ListFiles : public E2ETest {
protected:
    void SetUp() override
    {
        E2ETest::SetUp();
        saved_.Save({"XDG_DATA_HOME"});
        ::setenv("XDG_DATA_HOME", (Folder() / "data").c_str(), 1);
    }
    void TearDown() override
    {
        saved_.Restore();
        E2ETest::TearDown();
    }
    fs::path Pics() const { return Folder() / "pics"; }
    // The folder of pictures with a.bmp, b.bmp, ... of 60 x 40 in these colours.
    void WritePictures(const std::vector<QRgb>& colours)
    {
        fs::create_directories(Pics());
        char name[] = "a.bmp";
        for (const QRgb colour : colours) {
            Written((Pics() / name).string(), Solid({60, 40}, colour));
            ++name[0];
        }
    }
    // The popup over the thumbnail, then a key in it; and one in the submenu that key opens.
    static void PopupKey(WindowId main, QPoint at, const std::string& key, const std::string& subKey = "")
    {
        const int before = PopupCount();
        Click(main, at, 3);
        ASSERT_TRUE(WaitUntil([&] { return PopupCount() > before; }, 5s)) << "no popup menu";
        Keys(main, key);
        if (subKey.empty()) return;
        // A key before the submenu is up would go to the popup itself.
        ASSERT_TRUE(WaitUntil([&] { return PopupCount() > before + 1; }, 5s)) << "no submenu";
        Keys(main, subKey);
    }
    static void AnswerBox(const std::string& title, const std::string& key)
    {
        WindowId box = WaitForWindow(title);
        ASSERT_NE(box, 0u) << title;
        Keys(box, key);
        ASSERT_TRUE(WaitUntilGone(box));
    }
    // Bitmaps as the list's file type, and the folder of the pictures (a.bmp among them) opened
    // as a list once the thumbnail of `last` shows; 0 (and a failure) when that fails.
    WindowId StartOnList(QRgb last)
    {
        StoreSettings("\"RListFileType\"=dword:00000001\r\n\"RSaveFileType\"=dword:00000001\r\n");
        WindowId main = Start();
        if (!main) return 0;
        if (!ChooseInOpenDialog(main, {"alt+f", "l", "v"}, (Pics() / "a.bmp").string())) {
            ADD_FAILURE() << "no folder was chosen";
            return 0;
        }
        const bool shown = WaitUntil([&] { return Thumb(main, last).has_value(); }, 10s);
        EXPECT_TRUE(shown) << "the list does not show";
        return shown ? main : 0;
    }
    testsupport::SavedEnvironment saved_;
};

TEST_F(ListFiles, RenameTrashSaveAndCloseActOnTheRightFiles)
{
    WritePictures({kRed, kGreen, kBlue});
    WindowId main = StartOnList(kBlue);
    ASSERT_NE(main, 0u);

    // Rename the red one.
    const QPoint red = *Thumb(main, kRed);
    Click(main, red);
    PopupKey(main, red, "r");
    ASSERT_TRUE(AnswerWithText("ファイル名の変更 - a.bmp", "renamed.bmp"));
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(Pics() / "renamed.bmp"); }));
    EXPECT_FALSE(fs::exists(Pics() / "a.bmp"));

    // Red and green to the trash: one question, then the count.
    const QPoint green = *Thumb(main, kGreen);
    PopupKey(main, green, "d");
    AnswerBox("Confirm", "y");
    AnswerBox("Zembra", "Return");
    EXPECT_TRUE(fs::exists(Folder() / "data/Trash/files/renamed.bmp"));
    EXPECT_TRUE(fs::exists(Folder() / "data/Trash/files/b.bmp"));
    EXPECT_FALSE(fs::exists(Pics() / "b.bmp"));
    EXPECT_TRUE(WaitUntil([&] { return !Thumb(main, kRed) && !Thumb(main, kGreen); }));

    // The grid saved as a picture, without the mark of the selected entry.
    const QPoint blue = *Thumb(main, kBlue);
    Click(main, blue);
    PopupKey(main, blue, "s");
    AnswerBox("Confirm", "Return");
    AnswerBox("ﾌｧｲﾙの保存", "Return");
    ASSERT_TRUE(AnswerWithText(kSaveDialog, (Folder() / "grid").string()));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Folder() / "grid.bmp"); }));
    const QImage grid(QString::fromStdString((Folder() / "grid.bmp").string()));
    ASSERT_FALSE(grid.isNull());
    int thumbs = 0;
    for (const QRect& r : Regions(grid, kBlue, 100)) thumbs += r.size() == QSize(60, 40);
    EXPECT_EQ(thumbs, 1) << "the thumbnail alone, no mark around it";
    EXPECT_NE(grid.pixel(3, 3) | 0xFF000000, kBlue);

    // Close drops the blue entry from the list and leaves its file.
    PopupKey(main, blue, "c");
    EXPECT_TRUE(WaitUntil([&] { return !Thumb(main, kBlue); }));
    EXPECT_TRUE(fs::exists(Pics() / "c.bmp"));
    Exit(main);
}

// Red and green selected; the destination holds a file named as the red one. The question says
// whether it is overwritten; a move takes the files and their entries.
TEST_F(ListFiles, CopyAndMoveTheSelectedFilesAnsweringTheOverwriteQuestionBothWays)
{
    WritePictures({kRed, kGreen, kYellow});
    const std::string a = Bytes(Pics() / "a.bmp"), b = Bytes(Pics() / "b.bmp");
    const fs::path to = Folder() / "to", moved = Folder() / "moved";
    fs::create_directories(to);
    fs::create_directories(moved);
    std::ofstream(to / "a.bmp", std::ios::binary) << "an older file of that name";
    WindowId main = StartOnList(kYellow);
    ASSERT_NE(main, 0u);

    const QPoint red = *Thumb(main, kRed), green = *Thumb(main, kGreen);
    Click(main, red);
    ClickHolding(main, green, "ctrl");
    // Both marked: the mark shows around two entries, the yellow one stays unmarked.
    ASSERT_TRUE(WaitUntil([&] { return Marked(main, kRed) && Marked(main, kGreen); })) << "not both marked";
    EXPECT_FALSE(Marked(main, kYellow));

    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "keep");
        PopupKey(main, green, "y");
        WindowId dialog = WaitForWindow("選択されているﾌｧｲﾙのｺﾋﾟｰ先を入力して下さい。");
        ASSERT_NE(dialog, 0u);
        ToFolder(dialog, to.string());
        ASSERT_TRUE(WaitUntilGone(dialog));
        AnswerBox("Confirm", overwrite ? "y" : "n"); // the red one's file is there
        if (overwrite) AnswerBox("Confirm", "y");    // and the green one's, copied the first time
        AnswerBox("Zembra", "Return");
        EXPECT_EQ(Bytes(to / "a.bmp"), overwrite ? a : "an older file of that name");
        EXPECT_EQ(Bytes(to / "b.bmp"), b);
    }
    EXPECT_EQ(Bytes(Pics() / "a.bmp"), a);
    EXPECT_EQ(Bytes(Pics() / "b.bmp"), b);
    EXPECT_FALSE(fs::exists(to / "c.bmp"));

    PopupKey(main, green, "m");
    WindowId dialog = WaitForWindow("選択されているﾌｧｲﾙの移動先を入力して下さい。");
    ASSERT_NE(dialog, 0u);
    ToFolder(dialog, moved.string());
    ASSERT_TRUE(WaitUntilGone(dialog));
    AnswerBox("Zembra", "Return");
    EXPECT_EQ(Bytes(moved / "a.bmp"), a);
    EXPECT_EQ(Bytes(moved / "b.bmp"), b);
    EXPECT_FALSE(fs::exists(moved / "c.bmp"));
    EXPECT_FALSE(fs::exists(Pics() / "a.bmp"));
    EXPECT_FALSE(fs::exists(Pics() / "b.bmp"));
    EXPECT_TRUE(fs::exists(Pics() / "c.bmp"));
    EXPECT_TRUE(WaitUntil([&] { return !Thumb(main, kRed) && !Thumb(main, kGreen); }));
    EXPECT_TRUE(Thumb(main, kYellow).has_value()) << "the entry not selected stays";
    Exit(main);
}

// The red entry selected: what leaves the program is the grid without the mark, and the mark
// is back on the screen afterwards.
TEST_F(ListFiles, TheGridGoesToTheClipboardAndToThePrinterWithoutMarks)
{
    WritePictures({kRed, kGreen});
    WindowId main = StartOnList(kGreen);
    ASSERT_NE(main, 0u);
    const QPoint red = *Thumb(main, kRed);
    Click(main, red);
    ASSERT_TRUE(WaitUntil([&] { return Marked(main, kRed); })) << "no mark";

    PopupKey(main, red, "b");
    QImage clip;
    WaitUntil([&] { return !(clip = ClipboardPicture(Folder() / "clipboard.png")).isNull(); });
    ASSERT_FALSE(clip.isNull()) << "no picture on the clipboard";
    Keep(clip, "clipboard-grid.png");
    EXPECT_EQ(AreasOf(clip, kRed, {60, 40}), 1) << "the thumbnail once";
    EXPECT_EQ(AreasOf(clip, kGreen, {60, 40}), 1);
    EXPECT_EQ(PixelsNear(clip, kMark), 0) << "a mark on the clipboard";
    EXPECT_TRUE(WaitUntil([&] { return Marked(main, kRed); })) << "the mark is not back";

    PopupKey(main, red, "p", "v");
    const WindowId preview = WaitForWindow("Print Preview");
    ASSERT_NE(preview, 0u);
    EXPECT_TRUE(WaitUntil([&] { return PixelsNear(Grab(preview), kRed) > 0; })) << "the grid is not previewed";
    EXPECT_EQ(PixelsNear(Grab(preview), kMark), 0) << "a mark in the preview";
    Keys(preview, "Escape");
    ASSERT_TRUE(WaitUntilGone(preview));

    PopupKey(main, red, "p", "p");
    const std::string pdf = (Folder() / "grid.pdf").string();
    PrintTo(pdf);
    const QImage page = KeptPage(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) is missing";
    EXPECT_EQ(Regions(page, kRed, 1000).size(), 1u) << "the thumbnail once";
    EXPECT_EQ(PixelsNear(page, kMark), 0) << "a mark on the page";
    EXPECT_TRUE(WaitUntil([&] { return Marked(main, kRed); })) << "the mark is not back";
    Exit(main);
}

} // namespace
} // namespace e2e
