// The picture's file renamed, trashed, copied and moved through the File menu; the files and
// the trash are looked at afterwards.
#include "E2E.h"
#include "../support/SavedEnvironment.h"

#include <QPainter>

#include <cstdlib>
#include <fstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A colour nothing else on the main window shows.
constexpr QRgb kPicture = 0xFF2060A0;
// The selected row of a list, as the toolkit's style paints it.
constexpr QRgb kListHighlight = 0xFF308CC6;

// The program's trash lives in the case's folder, and no desktop is known.
class FileOps : public E2ETest {
protected:
    void SetUp() override
    {
        E2ETest::SetUp();
        saved_.Save({"XDG_DATA_HOME", "XDG_CURRENT_DESKTOP"});
        ::setenv("XDG_DATA_HOME", (Folder() / "data").c_str(), 1);
        // No desktop is told of a wallpaper.
        ::unsetenv("XDG_CURRENT_DESKTOP");
    }
    void TearDown() override
    {
        saved_.Restore();
        E2ETest::TearDown();
    }
    // The program on a 60 x 40 picture of this name, and the wallpaper dialog opened from its
    // Option menu; the dialog is 0 (and a failure) when either does not show.
    std::pair<WindowId, WindowId> WallpaperDialog(const std::string& name)
    {
        const WindowId main = StartOn(name, Solid({60, 40}, kPicture));
        if (!main) return {0, 0};
        Menu(main, {"alt+o", "w"});
        return {main, WaitForWindow("Wallpaper")};
    }
    testsupport::SavedEnvironment saved_;
};

TEST_F(FileOps, RenameThroughTheFileMenuMovesTheFile)
{
    WindowId main = StartOn("a picture.bmp", Solid({60, 40}, kPicture));
    ASSERT_NE(main, 0u);
    const std::string before = Bytes(Folder() / "a picture.bmp");
    Menu(main, {"alt+f", "r"});
    ASSERT_TRUE(AnswerWithText("ファイル名の変更", "new name.bmp"));
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(Folder() / "new name.bmp"); }));
    EXPECT_FALSE(fs::exists(Folder() / "a picture.bmp"));
    EXPECT_EQ(Bytes(Folder() / "new name.bmp"), before);
    Exit(main);
}

TEST_F(FileOps, DeleteThroughTheFileMenuPutsTheFileInTheTrash)
{
    WindowId main = StartOn("old picture.bmp", Solid({60, 40}, kPicture));
    ASSERT_NE(main, 0u);
    const std::string before = Bytes(Folder() / "old picture.bmp");
    ASSERT_TRUE(Answer(main, {"alt+f", "d"}, "Confirm", "y"));
    const fs::path trashed = Folder() / "data/Trash/files/old picture.bmp";
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(trashed); }));
    EXPECT_FALSE(fs::exists(Folder() / "old picture.bmp"));
    EXPECT_EQ(Bytes(trashed), before);
    EXPECT_TRUE(fs::exists(Folder() / "data/Trash/info/old picture.bmp.trashinfo"));
    // The window has gone with its file: the picture no longer shows.
    EXPECT_TRUE(WaitUntil([&] { return Regions(Grab(main), kPicture, 100).empty(); }));
    Exit(main);
}

TEST_F(FileOps, DeleteAnsweredNoKeepsFileAndWindow)
{
    WindowId main = StartOn("kept.bmp", Solid({60, 40}, kPicture));
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(Answer(main, {"alt+f", "d"}, "Confirm", "n"));
    EXPECT_TRUE(fs::exists(Folder() / "kept.bmp"));
    EXPECT_FALSE(fs::exists(Folder() / "data/Trash/files/kept.bmp"));
    EXPECT_TRUE(ShownSize(main, kPicture, {60, 40}));
    Exit(main);
}

// The message that ends a command, answered.
void AnswerNotice()
{
    ASSERT_TRUE(AnswerWindow("Zembra", "Return"));
}

// Copy leaves the window and the file; move takes the file and closes the window.
TEST_F(FileOps, CopyAndMoveThroughTheFileMenu)
{
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        const std::string name = move ? "moved one.bmp" : "copied one.bmp";
        WindowId main = StartOn(name, Solid({60, 40}, kPicture));
        ASSERT_NE(main, 0u);
        fs::create_directories(Folder() / "to");
        const std::string before = Bytes(Folder() / name);
        Menu(main, {"alt+f", move ? "m" : "y"});
        WindowId dialog = WaitForWindow(name + (move ? " の移動先を入力して下さい。" : " のコピー先を入力して下さい。"));
        ASSERT_NE(dialog, 0u);
        ToFolder(dialog, (Folder() / "to").string());
        ASSERT_TRUE(WaitUntilGone(dialog));
        AnswerNotice();
        EXPECT_EQ(Bytes(Folder() / "to" / name), before);
        EXPECT_EQ(fs::exists(Folder() / name), !move);
        if (move) EXPECT_TRUE(WaitUntil([&] { return Regions(Grab(main), kPicture, 100).empty(); }));
        else EXPECT_TRUE(ShownSize(main, kPicture, {60, 40})) << "the window stays";
        Exit(main);
    }
}

// Started on "./a.bmp", the program keeps the file it shows: browsing the destination dialog
// into a folder with another a.bmp moves the current folder there, and rename and trash still
// take the first one.
TEST_F(FileOps, ARelativePathKeepsItsFileAfterTheDestinationDialogBrowsed)
{
    const fs::path one = Folder() / "one", two = one / "two";
    fs::create_directories(two);
    ASSERT_TRUE(Solid({60, 40}, kPicture).save(QString::fromStdString((one / "a.bmp").string())));
    std::ofstream(two / "a.bmp") << "another folder's a.bmp";
    const std::string before = Bytes(one / "a.bmp");
    WindowId main = Start({"./a.bmp"}, {.cwd = one});
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(ShownSize(main, kPicture, {60, 40}));
    const fs::path cwd = "/proc/" + std::to_string(program().Pid()) + "/cwd";

    Menu(main, {"alt+f", "y"});
    WindowId dialog = WaitForWindow("a.bmp のコピー先を入力して下さい。");
    ASSERT_NE(dialog, 0u);
    // The folder shown is the highlighted row of the folder list; its one subfolder follows it.
    QRect shown;
    ASSERT_TRUE(WaitUntil([&] {
        auto rows = Regions(Grab(dialog, QRect(8, 32, 145, 209)), kListHighlight, 50);
        if (rows.size() == 1) shown = rows.front().translated(8, 32);
        return rows.size() == 1;
    })) << "no folder highlighted";
    DoubleClick(dialog, shown.center() + QPoint(0, shown.height()));
    ASSERT_TRUE(WaitUntil([&] { return fs::read_symlink(cwd) == two; })) << "the dialog did not browse into two";
    Keys(dialog, "Escape");
    ASSERT_TRUE(WaitUntilGone(dialog));
    ASSERT_EQ(fs::read_symlink(cwd), two) << "the current folder stays where the dialog left it";

    Menu(main, {"alt+f", "r"});
    dialog = WaitForWindow("ファイル名の変更");
    ASSERT_NE(dialog, 0u);
    Keys(dialog, "ctrl+a");
    Type(dialog, "b.bmp");
    Keys(dialog, "Return");
    ASSERT_TRUE(WaitUntilGone(dialog));
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(one / "b.bmp"); }));
    EXPECT_TRUE(Bytes(one / "b.bmp") == before) << "the picture shown is renamed";
    EXPECT_EQ(Bytes(two / "a.bmp"), "another folder's a.bmp");

    ASSERT_TRUE(Answer(main, {"alt+f", "d"}, "Confirm", "y"));
    const fs::path trashed = Folder() / "data/Trash/files/b.bmp";
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(trashed); }));
    EXPECT_TRUE(Bytes(trashed) == before) << "the picture shown is in the trash";
    EXPECT_FALSE(fs::exists(one / "b.bmp"));
    EXPECT_EQ(Bytes(two / "a.bmp"), "another folder's a.bmp");
    Exit(main);
}

// Without a desktop that takes it, the picture is still the stored wallpaper, and a message says so.
TEST_F(FileOps, WallpaperThroughTheOptionMenuWritesTheFileAndTheValues)
{
    const auto [main, dialog] = WallpaperDialog("wall.picture.bmp");
    ASSERT_NE(dialog, 0u);
    Keys(dialog, "Return");
    ASSERT_TRUE(WaitUntilGone(dialog));
    AnswerNotice();
    const fs::path file = PlatformDir() / "Windows/wall.bmp";
    EXPECT_TRUE(Differences(DecodeWithQt(file.string()), Solid({60, 40}, kPicture)).empty());
    Exit(main);
    EXPECT_EQ(Settings().String("Control Panel\\desktop", "Wallpaper"), file.string());
    EXPECT_EQ(Settings().String("Control Panel\\desktop", "TileWallpaper"), "0");
}

// The preview as the dialog is to draw it over the panel less its border: the button face in
// a black outline that leaves the last column and row white, and the picture's quarter (its
// own last column and row left out) centred, or tiled from the top-left.
QImage Preview(QSize panel, QSize quarter, bool tiled)
{
    QImage out = Solid(panel, 0xFFFFFFFF);
    QPainter p(&out);
    p.fillRect(QRect(0, 0, panel.width() - 1, panel.height() - 1), QColor(0, 0, 0));
    p.fillRect(QRect(1, 1, panel.width() - 3, panel.height() - 3), QColor(kButtonFace));
    const QSize drawn = quarter - QSize(1, 1);
    if (!tiled) {
        p.fillRect(QRect(QPoint((panel.width() - quarter.width()) / 2, (panel.height() - quarter.height()) / 2), drawn),
                   QColor(kPicture));
        return out;
    }
    for (int y = 0; y < panel.height(); y += quarter.height())
        for (int x = 0; x < panel.width(); x += quarter.width()) p.fillRect(QRect(QPoint(x, y), drawn), QColor(kPicture));
    return out;
}

// On the 1280 x 1024 screen the panel is 320 x 256 below the controls; the preview is all of
// it but its border.
TEST_F(FileOps, TheWallpaperPreviewPlacesThePictureOverTheWholePanelAsThePositionSays)
{
    const auto [main, dialog] = WallpaperDialog("wall.bmp");
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(Geometry(dialog).size(), QSize(320, 360));
    const QRect preview(1, 105, 318, 254);
    std::string seen;
    EXPECT_TRUE(WaitUntil([&] {
        seen = Differences(Grab(dialog, preview), Preview(preview.size(), {15, 10}, false));
        return seen.empty();
    }, 5s)) << "Screen Center: " << seen;
    Click(dialog, {30, 60}); // Whole Screen
    EXPECT_TRUE(WaitUntil([&] {
        seen = Differences(Grab(dialog, preview), Preview(preview.size(), {15, 10}, true));
        return seen.empty();
    }, 5s)) << "Whole Screen: " << seen;
    Keys(dialog, "Escape");
    ASSERT_TRUE(WaitUntilGone(dialog));
    Exit(main);
}

} // namespace
} // namespace e2e
