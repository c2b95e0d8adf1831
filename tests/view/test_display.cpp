// Displayed sizes: zoom keys and their limits, the actual size, stretch mode and the revert.
#include "ViewFixture.h"

#include <QFile>

using DisplayTest = UndoFixture;

TEST_F(DisplayTest, ZoomKeysScaleByTheFixedFactorsAndRecordTheOldSize)
{
    struct Case {
        int side;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
    const Case cases[] = {
        {100, Qt::Key_PageUp, Qt::NoModifier, 110},
        {110, Qt::Key_PageDown, Qt::NoModifier, 99}, // not 100: the factor lies below 10/11
        {22, Qt::Key_Minus, Qt::KeypadModifier, 19},
        {100, Qt::Key_Minus, Qt::KeypadModifier, 90},
        {100, Qt::Key_Plus, Qt::KeypadModifier, 110},
        {18, Qt::Key_PageDown, Qt::NoModifier, 16}, // 18 may still shrink
        {17, Qt::Key_PageDown, Qt::NoModifier, 17}, // below 18 it stays
    };
    TViewForm* v = NewPicture(100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " -> " + std::to_string(c.expected));
        v->SetDisplaySize(c.side, c.side, true);
        v->UpdateImageState(false);
        const int steps = FrameForm->UndoCount;
        Key(v, c.key, c.modifiers);
        EXPECT_EQ(Shown(v), std::make_pair(c.expected, c.expected));
        EXPECT_EQ(Panel(0), IntToStr(c.expected) + " * " + IntToStr(c.expected));
        ASSERT_EQ(FrameForm->UndoCount, steps + 1) << "a step also where the size stays";
        const TUndoEntry& step = FrameForm->UndoTable[steps];
        EXPECT_EQ(std::make_pair(step.ViewWidth, step.ViewHeight), std::make_pair(c.side, c.side));
        EXPECT_FALSE(step.HasImage);
        EXPECT_EQ(FrameForm->CopyWidth, c.expected) << "the copy state follows";
    }
    EXPECT_EQ(v->Image1->Picture->Bitmap->Width, 100) << "zooming leaves the pixels alone";
    EXPECT_EQ(v->BitmapWidth, 100);
}

TEST_F(DisplayTest, ZoomingInStopsAtFourTimesTheScreenInEitherDirection)
{
    const int sw = Screen->Width, sh = Screen->Height;
    struct Case {
        int w, h;
        bool grows;
    };
    const Case cases[] = {{4 * sw, 100, false}, {100, 4 * sh, false}, {4 * sw - 1, 100, true}, {100, 4 * sh - 1, true}};
    TViewForm* v = NewPicture(100, 100);
    for (Case c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        v->SetDisplaySize(c.h, c.w, true);
        const int steps = FrameForm->UndoCount;
        Key(v, Qt::Key_PageUp);
        EXPECT_EQ(Shown(v) != std::make_pair(c.w, c.h), c.grows);
        EXPECT_EQ(FrameForm->UndoCount, steps + 1) << "the limit still records a step";
    }
}

TEST_F(DisplayTest, ANarrowPictureKeepsAWindow104Wide)
{
    TViewForm* v = NewPicture(40, 20);
    EXPECT_EQ(Client(v), std::make_pair(104, 52));
    const std::pair<int, int> shown[] = {{44, 22}, {48, 24}, {52, 26}};
    for (auto [w, h] : shown) {
        Key(v, Qt::Key_PageUp);
        EXPECT_EQ(Shown(v), std::make_pair(w, h));
        EXPECT_EQ(Client(v), std::make_pair(104, 104 * h / w));
    }
    // Stretch mode does not stretch what the zoom just sized.
    v->Stretch1Click(nullptr);
    Key(v, Qt::Key_PageUp);
    EXPECT_EQ(Shown(v), std::make_pair(57, 28));
    EXPECT_EQ(v->ClientWidth, 104);
}

TEST_F(DisplayTest, KeysActOnlyOnTheActiveWindowAndNotDuringAnOperation)
{
    TViewForm* a = NewPicture(100, 100);
    TViewForm* b = NewPicture(100, 100);
    ASSERT_EQ(FrameForm->ActiveMDIChild(), b);
    Key(a, Qt::Key_PageUp);
    EXPECT_EQ(Shown(a), std::make_pair(100, 100)) << "not the active window";
    FrameForm->Busy = true;
    Key(b, Qt::Key_PageUp);
    FrameForm->Busy = false;
    EXPECT_EQ(Shown(b), std::make_pair(100, 100)) << "an operation is running";
    Key(b, Qt::Key_A);
    EXPECT_EQ(Shown(b), std::make_pair(100, 100));
    EXPECT_EQ(FrameForm->UndoCount, 0) << "nothing recorded";
}

TEST_F(DisplayTest, HomeShowsTheBitmapAtItsOwnSize)
{
    TViewForm* v = NewPicture(60, 30);
    for (Qt::KeyboardModifiers keypad : {Qt::NoModifier, Qt::KeypadModifier}) {
        Key(v, Qt::Key_PageUp);
        Key(v, Qt::Key_PageUp);
        v->BitmapWidth = 30; // as a turned picture maps its pixels
        const int steps = FrameForm->UndoCount;
        Key(v, keypad ? Qt::Key_0 : Qt::Key_Home, keypad);
        EXPECT_EQ(Shown(v), std::make_pair(60, 30));
        EXPECT_EQ(Client(v), std::make_pair(104, 52));
        EXPECT_EQ(FrameForm->UndoCount, steps + 1);
        EXPECT_EQ(FrameForm->UndoTable[steps].ViewWidth, 72);
        EXPECT_EQ(v->BitmapWidth, 30) << "the actual size does not touch the mapping";
    }
}

TEST_F(DisplayTest, StretchModeMakesThePictureFollowTheClientArea)
{
    TViewForm* v = NewPicture(120, 110);
    v->Stretch1Click(nullptr);
    EXPECT_TRUE(FrameForm->StretchMode);
    EXPECT_TRUE(v->Stretch1->Checked);
    EXPECT_TRUE(FrameForm->SpeedButton25->Down);
    EXPECT_EQ(Shown(v), std::make_pair(120, 110)) << "switching on resizes nothing";
    EXPECT_EQ(FrameForm->UndoCount, 0);

    const std::pair<int, int> clients[] = {{200, 150}, {90, 60}};
    for (auto [w, h] : clients) {
        const int steps = FrameForm->UndoCount;
        v->SubWindow()->resize(v->SubWindow()->size() + QSize(w - v->ClientWidth, h - v->ClientHeight));
        testsupport::Settle();
        EXPECT_EQ(Shown(v), std::make_pair(w, h));
        EXPECT_EQ(Panel(0), IntToStr(w) + " * " + IntToStr(h));
        EXPECT_EQ(FrameForm->UndoCount, steps + 1) << "one size step per resize";
        EXPECT_FALSE(FrameForm->UndoTable[steps].HasImage);
    }
    EXPECT_EQ(v->Image1->Picture->Bitmap->Width, 120) << "the pixels stay";

    v->Stretch1Click(nullptr);
    EXPECT_FALSE(FrameForm->StretchMode);
    EXPECT_FALSE(v->Stretch1->Checked);
    EXPECT_FALSE(FrameForm->SpeedButton25->Down);
    v->ClientWidth = 300;
    testsupport::Settle();
    EXPECT_EQ(Shown(v), std::make_pair(90, 60)) << "off: the picture keeps its size";
}

TEST_F(DisplayTest, RevertingANewPictureRefillsItWithItsColour)
{
    TViewForm* v = NewPicture(30, 40, 0x3366CC);
    ChangePicture(v, 40, 30, 0x00FF00); // turned, and drawn over
    Key(v, Qt::Key_PageUp);
    ASSERT_GT(FrameForm->UndoCount, 0);
    Key(v, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Shown(v), std::make_pair(30, 40));
    EXPECT_EQ(v->BitmapWidth, 30);
    EXPECT_EQ(v->BitmapHeight, 40);
    QImage want(30, 40, QImage::Format_RGB32);
    want.fill(QColor(0xCC, 0x66, 0x33));
    EXPECT_TRUE(Pixels(v) == want) << "every pixel in the picture's colour";
    EXPECT_EQ(Client(v), std::make_pair(104, 138));
    EXPECT_EQ(Panel(0), "30 * 40");
    EXPECT_FALSE(v->Modified);
    EXPECT_EQ(FrameForm->UndoCount, 0) << "the history is emptied";
    EXPECT_FALSE(v->Undo1->Enabled);
    EXPECT_FALSE(FrameForm->SpeedButton47->Enabled);
}

TEST_F(DisplayTest, RevertingAFileReadsItAgain)
{
    QImage image(130, 50, QImage::Format_RGB32);
    image.fill(QColor(200, 10, 10));
    const QString path = dir_.path() + "/pic.bmp";
    ASSERT_TRUE(image.save(path, "BMP"));
    TViewForm* v = OpenView(path.toStdString());
    ChangePicture(v, 130, 50, 0x000000);
    Key(v, Qt::Key_PageDown);
    FrameForm->StretchMode = true;
    v->Originalimage1Click(nullptr);
    testsupport::Settle();
    EXPECT_TRUE(FrameForm->StretchMode) << "restored";
    FrameForm->StretchMode = false;
    EXPECT_EQ(Shown(v), std::make_pair(130, 50));
    EXPECT_TRUE(Pixels(v) == image);
    EXPECT_FALSE(v->Modified);
    EXPECT_EQ(FrameForm->UndoCount, 0);

    // A file that has gone: the window says so and closes, and the changed picture is still
    // whole when it asks whether to save it.
    ChangePicture(v, 130, 50, 0x00FF00);
    ASSERT_TRUE(QFile::remove(path));
    testsupport::ScriptedModals modals;
    modals.Expect([](ModalCall&) { return 0; });
    modals.Expect([&](ModalCall&) {
        EXPECT_EQ(v->Image1->Picture->Bitmap->Height, 50);
        EXPECT_EQ(v->Image1->Canvas->Pixels[0][49], 0x00FF00);
        return mrNo;
    });
    v->Originalimage1Click(nullptr);
    testsupport::Settle();
    ASSERT_EQ(modals.Shown().size(), 2u);
    EXPECT_EQ(modals.Shown()[0], "Can't open pic.bmp");
    EXPECT_EQ(modals.Shown()[1], "pic.bmp は変更されています。保存しますか？");
    EXPECT_EQ(FrameForm->MDIChildCount(), 0);
}

TEST_F(DisplayTest, RevertingAMetafileShowsNothingOfTheChangedPicture)
{
    TViewForm* v = OpenView(testsupport::DataFile("view/rect100x50.wmf"));
    ASSERT_NE(v, nullptr);
    const QImage loaded = Pixels(v).copy();
    ChangePicture(v, 100, 50, 0x00FF00);
    v->Originalimage1Click(nullptr);
    testsupport::Settle();
    EXPECT_TRUE(Pixels(v) == loaded) << "where the metafile draws nothing, as the first load showed it";
}
