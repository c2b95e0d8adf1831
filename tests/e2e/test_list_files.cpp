// The list as a user tidies a folder with it: rename, the trash, the grid saved, entries removed.
#include "E2E.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// The centre of the thumbnail of this colour, or none when it is not shown.
std::optional<QPoint> Thumb(WindowId main, QRgb colour)
{
    for (const QRect& r : Regions(Grab(main), colour, 100))
        if (r.size() == QSize(60, 40)) return r.center();
    return std::nullopt;
}

// The trash is the case's own; no desktop's trash is touched.
class ListFiles : public E2ETest {
protected:
    void SetUp() override
    {
        E2ETest::SetUp();
        const char* old = std::getenv("XDG_DATA_HOME");
        saved_ = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("XDG_DATA_HOME", (Folder() / "data").c_str(), 1);
    }
    void TearDown() override
    {
        saved_ ? (void)::setenv("XDG_DATA_HOME", saved_->c_str(), 1) : (void)::unsetenv("XDG_DATA_HOME");
        E2ETest::TearDown();
    }
    fs::path Pics() const { return Folder() / "pics"; }
    // The popup over the thumbnail, then a key in it.
    static void PopupKey(WindowId main, QPoint at, const std::string& key)
    {
        const int before = PopupCount();
        Click(main, at, 3);
        ASSERT_TRUE(WaitUntil([&] { return PopupCount() > before; }, 5s)) << "no popup menu";
        Keys(main, key);
    }
    static void AnswerBox(const std::string& title, const std::string& key)
    {
        WindowId box = WaitForWindow(title);
        ASSERT_NE(box, 0u) << title;
        Keys(box, key);
        ASSERT_TRUE(WaitUntilGone(box));
    }
    std::optional<std::string> saved_;
};

TEST_F(ListFiles, RenameTrashSaveAndCloseActOnTheRightFiles)
{
    fs::create_directories(Pics());
    Written((Pics() / "a.bmp").string(), Solid({60, 40}, kRed));
    Written((Pics() / "b.bmp").string(), Solid({60, 40}, kGreen));
    Written((Pics() / "c.bmp").string(), Solid({60, 40}, kBlue));
    StoreSettings("\"RListFileType\"=dword:00000001\r\n\"RSaveFileType\"=dword:00000001\r\n");
    WindowId main = Start();
    ASSERT_NE(main, 0u);
    Menu(main, {"alt+f", "l", "v"});
    WindowId open = WaitForWindow("Open");
    ASSERT_NE(open, 0u);
    Type(open, (Pics() / "a.bmp").string());
    Keys(open, "Return");
    ASSERT_TRUE(WaitUntilGone(open));
    ASSERT_TRUE(WaitUntil([&] { return Thumb(main, kBlue).has_value(); }, 10s));

    // Rename the red one.
    const QPoint red = *Thumb(main, kRed);
    Click(main, red);
    PopupKey(main, red, "r");
    WindowId query = WaitForWindow("ファイル名の変更 - a.bmp");
    ASSERT_NE(query, 0u);
    Keys(query, "ctrl+a");
    Type(query, "renamed.bmp");
    Keys(query, "Return");
    ASSERT_TRUE(WaitUntilGone(query));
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
    WindowId save = WaitForWindow("Save As");
    ASSERT_NE(save, 0u);
    Keys(save, "ctrl+a");
    Type(save, (Folder() / "grid").string());
    Keys(save, "Return");
    ASSERT_TRUE(WaitUntilGone(save));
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

} // namespace
} // namespace e2e
