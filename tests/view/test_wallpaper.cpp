// The wallpaper: the file written into the Windows folder from the picture as displayed, the
// two desktop values, the desktop told through gsettings where there is one, the preview.
#include "SavedEnvironment.h"
#include "ViewFixture.h"

#include "view/Wall.h"
#include "win/Registry.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using Answer = testsupport::ScriptedModals::Answer;
constexpr const char* kDesktop = "Control Panel\\desktop";

std::string Desktop(const char* name)
{
    auto v = win::reg::GetValue(HKEY_CURRENT_USER, kDesktop, name);
    return v ? v->s : "<none>";
}

// The dialog answered with an item chosen, then OK (or Cancel).
Answer Choose(int item, bool ok = true)
{
    // Captured by value, because the answer runs only when a modal appears, long after Choose has
    // returned its arguments.
    return [item, ok](ModalCall& c) {
        auto* d = dynamic_cast<TWallForm*>(c.form);
        if (!d) {
            ADD_FAILURE() << "not the wallpaper dialog: " << c.text.str();
            return int(mrCancel);
        }
        d->RadioGroup1->ItemIndex = item;
        QTest::mouseClick((ok ? d->Button1 : d->Button2)->Widget(), Qt::LeftButton);
        testsupport::Settle();
        // The click on the button decides the dialog's result, so the answer adds none of its own.
        return int(mrNone);
    };
}

// The text goes out through the pointer when the message appears, so the string must outlive the
// ScriptedModals that holds the answer; the tests declare it outside that scope.
Answer Message(std::string* text)
{
    return [text](ModalCall& c) {
        *text = c.text.str();
        return int(mrOk);
    };
}

} // namespace

class WallpaperTest : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // Both variables are saved before a test changes them. XDG_CURRENT_DESKTOP is then
        // cleared, so each test starts without a known desktop whatever session runs it;
        // RecordingGsettings sets it again.
        saved_.Save({"XDG_CURRENT_DESKTOP", "PATH"});
        ::unsetenv("XDG_CURRENT_DESKTOP");
        // The folder's own name has a dot, so cutting a whole path at its first dot would not give
        // the names expected below.
        windows_ = dir_.path().toStdString() + "/WIN.95";
        ::mkdir(windows_.c_str(), 0755);
        FrameForm->WindowsDir = windows_.c_str();
        FrameForm->TileWallpaperText = "0";
    }
    void TearDown() override
    {
        saved_.Restore();
        UndoFixture::TearDown();
    }
    // A gsettings of the test's own first on PATH: it writes its arguments, one call a line.
    std::string RecordingGsettings()
    {
        const std::string bin = dir_.path().toStdString() + "/bin", log = dir_.path().toStdString() + "/calls";
        ::mkdir(bin.c_str(), 0755);
        // The temporary stream closes at the end of this statement, so the script is complete and
        // no longer open for writing when it is run. It appends, so the log holds the calls in
        // order and does not exist before the first one.
        std::ofstream(bin + "/gsettings") << "#!/bin/sh\necho \"$@\" >> '" << log << "'\n";
        ::chmod((bin + "/gsettings").c_str(), 0755);
        ::setenv("PATH", (bin + ":" + std::getenv("PATH")).c_str(), 1);
        ::setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
        return log;
    }
    // A picture of one colour, so a single pixel tells picture from background. The path only
    // gives the window its name; no file is needed there.
    TViewForm* Picture(const char* path, int width, int height)
    {
        TViewForm* v = NewPictureOf(QImage(width, height, QImage::Format_RGB32));
        v->Image1->Picture->Bitmap->Image().fill(qRgb(200, 40, 90));
        v->FilePath = path;
        return v;
    }
    std::string windows_;
    testsupport::SavedEnvironment saved_;
};

TEST_F(WallpaperTest, TheFileIsNamedFromThePictureBeforeItsFirstDot)
{
    // The folder is dropped first, then the name is cut: "my.photo.jpg" gives "my", and "plain",
    // having no dot, is kept whole.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"/pics/my.photo.jpg", "my.bmp"}, {"Image3.bmp", "Image3.bmp"}, {"/pics/plain", "plain.bmp"}};
    for (const auto& c : cases) EXPECT_EQ(WallpaperName(c.path).str(), c.name) << c.path;
}

// Without a desktop the layer knows: the file and the values, and a message.
TEST_F(WallpaperTest, TiledAtDoubleSizeWritesTheFileAndBothValues)
{
    TViewForm* v = Picture("/pics/my.photo.jpg", 20, 10);
    // The picture is 20 by 10 but the file is expected to be 40 by 20, which shows that the
    // displayed size is what gets written.
    v->SetDisplaySize(20, 40, false);
    std::string message;
    {
        testsupport::ScriptedModals modals;
        // Answers are used in the order given: the wallpaper dialog first, then the message that
        // follows the save.
        modals.Expect(Choose(1));
        modals.Expect(Message(&message));
        v->Wallpaper1Click(v);
        EXPECT_TRUE(modals.AllAnswered());
    }
    const std::string path = windows_ + "/my.bmp";
    // The message says that the file was saved but could not be set as the wallpaper; the file and
    // both values are expected all the same.
    EXPECT_EQ(message, path + " は保存しましたが、壁紙に設定出来ません。");
    QImage written(QString::fromStdString(path));
    EXPECT_EQ(written.size(), QSize(40, 20)) << "the picture as displayed";
    // The last pixel of the 40 by 20 image, so the enlarged picture must reach the far corner.
    EXPECT_EQ(written.pixel(39, 19), qRgb(200, 40, 90));
    EXPECT_EQ(Desktop("Wallpaper"), path);
    EXPECT_EQ(Desktop("TileWallpaper"), "1");
    EXPECT_EQ(FrameForm->TileWallpaperText.str(), "1");
    // The next time the dialog opens on what was chosen.
    int shown = -1;
    {
        testsupport::ScriptedModals modals;
        modals.Expect([&](ModalCall& c) {
            shown = dynamic_cast<TWallForm*>(c.form)->RadioGroup1->ItemIndex;
            return int(mrCancel);
        });
        v->Wallpaper1Click(v);
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(WallpaperTest, AGnomeDesktopIsToldByGsettings)
{
    const std::string log = RecordingGsettings();
    TViewForm* v = Picture("/pics/夏 空.png", 8, 8);
    for (const auto& [item, options] : {std::pair{0, "centered"}, std::pair{1, "wallpaper"}}) {
        // The script appends, so the log of the previous round is removed; each round then
        // compares its own three calls only.
        std::remove(log.c_str());
        testsupport::ScriptedModals modals;
        modals.Expect(Choose(item));
        v->Wallpaper1Click(v);
        EXPECT_TRUE(modals.AllAnswered());
        EXPECT_EQ(modals.Shown().size(), 1u) << "no message";
        std::ifstream in(log);
        std::stringstream calls;
        calls << in.rdbuf();
        // The name is percent-encoded from its UTF-8 bytes: E5 A4 8F for the first character, 20
        // for the space, E7 A9 BA for the last.
        const std::string uri = "file://" + windows_ + "/%E5%A4%8F%20%E7%A9%BA.bmp";
        // The whole log is compared, so the number and order of the calls count. It is read as
        // soon as the click returns, so the command must have waited for gsettings to finish.
        EXPECT_EQ(calls.str(), "set org.gnome.desktop.background picture-uri " + uri + "\n" +
                                   "set org.gnome.desktop.background picture-uri-dark " + uri + "\n" +
                                   "set org.gnome.desktop.background picture-options " + options + "\n");
    }
}

TEST_F(WallpaperTest, AFileThatCannotBeWrittenWritesNothingElseAndRestoresTheModes)
{
    // This folder is never created, so the save fails.
    FrameForm->WindowsDir = (windows_ + "/missing").c_str();
    TViewForm* v = Picture("a.bmp", 8, 8);
    v->Areasetting1Click(v);
    ASSERT_TRUE(FrameForm->AreaMode);
    std::string message;
    {
        testsupport::ScriptedModals modals;
        // Item 1 differs from the "0" set up beforehand, so a value stored in spite of the failure
        // would show.
        modals.Expect(Choose(1));
        modals.Expect(Message(&message));
        v->Wallpaper1Click(v);
    }
    EXPECT_EQ(message, windows_ + "/missing/a.bmp は、保存出来ません。");
    EXPECT_EQ(Desktop("Wallpaper"), "");
    EXPECT_EQ(Desktop("TileWallpaper"), "0");
    EXPECT_EQ(FrameForm->TileWallpaperText.str(), "0");
    EXPECT_TRUE(FrameForm->AreaMode);
}

TEST_F(WallpaperTest, CancelWritesNothingAndKeepsTheSelection)
{
    TViewForm* v = Picture("a.bmp", 8, 8);
    v->Areasetting1Click(v);
    {
        testsupport::ScriptedModals modals;
        // Item 1 is selected before Cancel, so the unchanged "0" below shows that the selection
        // was dropped.
        modals.Expect(Choose(1, false));
        v->Wallpaper1Click(v);
    }
    EXPECT_FALSE(std::ifstream(windows_ + "/a.bmp").good());
    EXPECT_EQ(Desktop("TileWallpaper"), "0");
    EXPECT_TRUE(FrameForm->AreaMode);
    // Without a stored "TileWallpaper" the command does nothing at all.
    FrameForm->TileWallpaperText = "";
    // No answer is scripted, and the empty list below shows that not even the dialog was opened.
    testsupport::ScriptedModals none;
    v->Wallpaper1Click(v);
    EXPECT_TRUE(none.Shown().empty());
}

// A quarter of the screen below the controls; a picture under 4 pixels still previews tiled.
TEST_F(WallpaperTest, TheDialogIsAQuarterOfTheScreenAndATinyPictureTilesToAnEnd)
{
    TViewForm* v = Picture("tiny.bmp", 3, 3);
    // The dialog is built directly and not through the menu command, so the test sets the active
    // view itself.
    ActiveView = v;
    TWallForm d(v);
    EXPECT_EQ(d.ClientWidth, Screen->Width / 4);
    EXPECT_EQ(d.ClientHeight, Screen->Height / 4 + 104);
    EXPECT_EQ(d.Panel1->Height, Screen->Height / 4);
    // The preview uses a quarter of the picture, and 3 / 4 is 0 in whole numbers. Tiling that
    // advanced by this width would never end, so the handler called below must return without
    // drawing a tile.
    EXPECT_EQ(d.WallBitmap->Width, 0);
    d.RadioGroup1->ItemIndex = 1;
    d.RadioGroup1Click(&d);
    EXPECT_EQ(QColor(d.Image3->Picture->Bitmap->Image().pixel(5, 5)), QColor(192, 192, 192)) << "only the cleared face";
}

// The dialog's size on a 1024 x 768 screen: the test runs itself again as a child whose
// offscreen screen is of that size.
TEST_F(WallpaperTest, OnA1024By768ScreenTheDialogIs256By296)
{
    // The screen size is fixed when the Qt platform starts, so it takes a new process to change
    // it. The variable marks the child, which skips this block and would otherwise start itself
    // again and again.
    if (!qEnvironmentVariableIsSet("ZEMBRA_TEST_SMALL_SCREEN")) {
        QTemporaryDir dir;
        const QString config = dir.filePath("screen.json");
        std::ofstream(config.toStdString())
            << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96}]})";
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("ZEMBRA_TEST_SMALL_SCREEN", "1");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The filter must follow any renaming of this test: by default gtest exits with 0 when a
        // filter matches nothing, and the parent would pass without a check.
        child.start("/proc/self/exe", {"--gtest_filter=WallpaperTest.OnA1024By768ScreenTheDialogIs256By296"});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        return;
    }
    // All the sizes below are worked out from this screen, so the test stops here on any other.
    ASSERT_EQ(std::make_pair(int(Screen->Width), int(Screen->Height)), std::make_pair(1024, 768));
    TViewForm* v = Picture("wall.bmp", 40, 30);
    ActiveView = v;
    TWallForm d(v);
    // 1024 / 4 = 256 wide, and 768 / 4 + 104 = 296 high, the 104 being the controls.
    EXPECT_EQ(std::make_pair(int(d.ClientWidth), int(d.ClientHeight)), std::make_pair(256, 296));
    EXPECT_EQ(std::make_pair(int(d.Panel1->Width), int(d.Panel1->Height)), std::make_pair(256, 192));
    // The preview is the panel less its border, a quarter of the screen: the 10 x 7 quarter
    // of the picture centred in it, or tiled over all of it.
    d.FormShow(&d);
    EXPECT_EQ(std::make_pair(int(d.Image3->Width), int(d.Image3->Height)), std::make_pair(254, 190));
    const QImage centred = d.Image3->Picture->Bitmap->Image();
    ASSERT_EQ(centred.size(), QSize(254, 190));
    const QColor picture(200, 40, 90), face(192, 192, 192);
    EXPECT_EQ(QColor(centred.pixel(122, 91)), picture) << "the picture's top-left at ((254 - 10) / 2, (190 - 7) / 2)";
    EXPECT_EQ(QColor(centred.pixel(130, 96)), picture) << "its bottom-right";
    // One pixel left of the quarter and, on the next line, one above it: both still show the
    // cleared face, which fixes the top-left corner exactly.
    EXPECT_EQ(QColor(centred.pixel(121, 91)), face);
    EXPECT_EQ(QColor(centred.pixel(122, 90)), face);
    d.RadioGroup1->ItemIndex = 1;
    d.RadioGroup1Click(&d);
    const QImage tiled = d.Image3->Picture->Bitmap->Image();
    ASSERT_EQ(tiled.size(), QSize(254, 190));
    // Counted from the left edge, 25 whole tiles of 10 end at x 249, so this pixel needs a further
    // column, cut off by the edge at 254.
    EXPECT_EQ(QColor(tiled.pixel(250, 186)), picture) << "tiles down to the panel's far corner";
}
