// The command bar: the image commands switched as one set, the clipboard buttons kept in
// step at idle moments, the forwarders and their refusal while busy, hiding and showing the
// bar, and what its buttons show.
#include "FrameFixture.h"
#include "TextViewer.h"

#include "view/MdiView.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <map>
#include <set>

namespace {

// The buttons switched on and off as one set, and those only switched off with it.
const std::set<int> kViewSet = {5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 18, 19, 23, 24, 25, 26, 27, 28, 29,
                                30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 46, 59, 60, 61};
// Enabling the set leaves these alone because each waits for more than an open picture: 20, 21 and
// 45 for what the clipboard holds, 47 for a step to undo.
const std::set<int> kOffOnlySet = {20, 21, 45, 47};

// The bar's buttons are numbered 1 to 48 and 59 to 62, 52 in all. The numbers 49 to 58 are left
// out, so loops over the bar must use this list and not a plain range.
std::vector<int> BarNumbers()
{
    std::vector<int> n;
    for (int i = 1; i <= 48; ++i) n.push_back(i);
    for (int i = 59; i <= 62; ++i) n.push_back(i);
    return n;
}

// Looks the button up by its component name and gives null if there is none or it is of another
// class. The callers use the result unchecked, so they must pass numbers from the bar.
TSpeedButton* Button(int n) { return dynamic_cast<TSpeedButton*>(FrameForm->FindComponent("SpeedButton" + IntToStr(n))); }

// A snapshot by value, so the states before and after a call can be compared.
std::map<int, bool> EnabledStates()
{
    std::map<int, bool> m;
    for (int n : BarNumbers()) m[n] = Button(n)->Enabled;
    return m;
}

// Sends a real mouse click to the widget instead of calling the handler, so a disabled button does
// not react, just as for a user.
void Click(TSpeedButton* b)
{
    QTest::mouseClick(b->Widget(), Qt::LeftButton);
    testsupport::Settle();
}

// Lets the message loop wait once, which is when the application is idle.
void Idle()
{
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

// Converted to one fixed format, so that the pixel comparisons do not depend on what the grab
// returns.
QImage Painted(TSpeedButton* b) { return b->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Compares the colour exactly and leaves out the top byte, so blended edge pixels are not counted.
int Count(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
}

} // namespace

class SpeedBarTest : public FrameTest {
protected:
    // Each test begins with the main window up and no picture open.
    void SetUp() override
    {
        FrameTest::SetUp();
        Start();
    }
    // Writes a picture of one colour to the test's folder and opens it from there, so the view has
    // a file to be read again from. The colour is a QRgb, red first: 0xFF0000 is red here, while
    // the canvas gives the same pixel as 0x0000FF. A second call with the same name overwrites the
    // file.
    TViewForm* Open(QSize size, QRgb colour, const char* name = "a.bmp")
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        std::string path = dir_.path().toStdString() + "/" + name;
        image.save(QString::fromStdString(path), "BMP");
        return OpenView(path);
    }
    QTemporaryDir dir_;
};

TEST_F(SpeedBarTest, ImageCommandsSwitchAsOneSetMarkedByTheCloseButton)
{
    std::map<int, bool> start = EnabledStates();
    // SpeedButton17 is in neither set, yet it starts disabled; all the others outside the sets
    // start enabled.
    for (int n : BarNumbers())
        EXPECT_EQ(start[n], !kViewSet.count(n) && !kOffOnlySet.count(n) && n != 17) << "designed state of " << n;

    FrameForm->EnableViewButtons();
    std::map<int, bool> on = EnabledStates();
    for (int n : BarNumbers()) EXPECT_EQ(on[n], kViewSet.count(n) ? true : start[n]) << "after enabling: " << n;

    // SpeedButton5 stands for the set: a second call changes nothing.
    FrameForm->SpeedButton6->Enabled = false;
    FrameForm->EnableViewButtons();
    EXPECT_FALSE(FrameForm->SpeedButton6->Enabled);
    FrameForm->SpeedButton6->Enabled = true;

    // Enabling the set has left these off, so they are switched on by hand; otherwise finding them
    // off after the next call would prove nothing.
    for (int n : kOffOnlySet) Button(n)->Enabled = true;
    FrameForm->SpeedButton17->Enabled = true;
    FrameForm->DisableViewButtons();
    std::map<int, bool> off = EnabledStates();
    // In either set the button must now be off. Number 17 must still be on, as set by hand above,
    // and the rest must be as designed.
    for (int n : BarNumbers())
        EXPECT_EQ(off[n], kViewSet.count(n) || kOffOnlySet.count(n) ? false : n == 17 ? true : start[n]) << "after disabling: " << n;

    // SpeedButton5 is off by now, so the call ends before it reaches 20.
    FrameForm->SpeedButton20->Enabled = true;
    FrameForm->DisableViewButtons();
    EXPECT_TRUE(FrameForm->SpeedButton20->Enabled) << "a second call changes nothing";
}

TEST_F(SpeedBarTest, FirstPictureSwitchesTheSetOnAndTheLastCloseOff)
{
    testsupport::ScriptedModals modals;
    // The missing file brings up a dialog, whose answer must be waiting before the open is tried.
    modals.Expect([](ModalCall&) { return 0; });
    OpenView((dir_.path() + "/missing.bmp").toStdString());
    EXPECT_FALSE(FrameForm->SpeedButton5->Enabled) << "a window that fails to load switches nothing on";

    TViewForm* first = Open({40, 30}, 0xFF0000);
    EXPECT_TRUE(FrameForm->SpeedButton5->Enabled);
    // The second window gets a new picture with no file behind it, so the set is seen to follow
    // both kinds of window.
    ActiveView = new TViewForm(FrameForm);
    ActiveView->InitNewImage("Image1.bmp", 30, 20, 0xFFFFFF);
    TViewForm* second = ActiveView;
    testsupport::Settle();
    first->Close();
    testsupport::Settle();
    EXPECT_TRUE(FrameForm->SpeedButton5->Enabled) << "one window is left";

    // Stretch mode is left on for the last close to end; neither the flag nor the pressed button
    // may outlive the last window.
    second->Stretch1Click(nullptr);
    ASSERT_TRUE(FrameForm->StretchMode);
    second->Close();
    testsupport::Settle();
    EXPECT_EQ(FrameForm->MDIChildCount(), 0);
    EXPECT_FALSE(FrameForm->SpeedButton5->Enabled);
    EXPECT_FALSE(FrameForm->SpeedButton25->Enabled);
    EXPECT_FALSE(FrameForm->StretchMode) << "the last window leaves stretch mode";
    EXPECT_FALSE(FrameForm->SpeedButton25->Down);

    ActiveView = new TViewForm(FrameForm);
    ActiveView->InitNewImage("Image2.bmp", 30, 20, 0xFFFFFF);
    testsupport::Settle();
    EXPECT_TRUE(FrameForm->SpeedButton5->Enabled) << "a new picture as the first window switches the set on";
}

TEST_F(SpeedBarTest, ClipboardButtonsFollowTheClipboardAtIdleMoments)
{
    TViewForm* view = Open({40, 30}, 0xFF0000);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Each bar button is checked together with the menu item of the open view, since both must
    // follow the clipboard alike.
    auto shown = [&](bool paste, bool clear, bool located) {
        EXPECT_EQ(FrameForm->SpeedButton20->Enabled, paste);
        EXPECT_EQ(view->Pastefromclipboard1->Enabled, paste);
        EXPECT_EQ(FrameForm->SpeedButton21->Enabled, clear);
        EXPECT_EQ(view->Clearclipboard1->Enabled, clear);
        EXPECT_EQ(FrameForm->SpeedButton45->Enabled, located);
        EXPECT_EQ(view->Pastewithlocation1->Enabled, located);
    };
    clipboard->setText("text");
    // The clipboard is not acted on when it changes but at the next idle moment, so each change
    // here is followed by an Idle before the check.
    Idle();
    shown(false, false, false);

    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    clipboard->setImage(picture);
    Idle();
    shown(true, true, false);

    // Pasting with a location needs a marked area as well as a picture, so only this step switches
    // button 45 on.
    FrameForm->AreaMode = true;
    Idle();
    shown(true, true, true);
    FrameForm->AreaMode = false;

    // Text mode wins over the picture that is still on the clipboard: all three go off, and come
    // back once it ends.
    FrameForm->TextMode = true;
    Idle();
    shown(false, false, false);
    FrameForm->TextMode = false;
    Idle();
    shown(true, true, false);

    // Switching the set on does not switch them on; the next idle moment does.
    FrameForm->DisableViewButtons();
    FrameForm->EnableViewButtons();
    EXPECT_FALSE(FrameForm->SpeedButton20->Enabled);
    Idle();
    EXPECT_TRUE(FrameForm->SpeedButton20->Enabled);

    // The clipboard still holds the picture, so an idle moment that ignored the state of the set
    // would switch button 20 on here.
    FrameForm->DisableViewButtons();
    Idle();
    EXPECT_FALSE(FrameForm->SpeedButton20->Enabled) << "the set is off: nothing changes";

    FrameForm->EnableViewButtons();
    // Busy is set before the message loop runs again. The set is on and the picture is there, so
    // Busy is all that holds button 20 back.
    FrameForm->Busy = true;
    Idle();
    EXPECT_FALSE(FrameForm->SpeedButton20->Enabled) << "nothing changes while busy";
    FrameForm->Busy = false;

    clipboard->setText("no picture");
    Idle();
    shown(false, false, false);
}

TEST_F(SpeedBarTest, EveryForwarderDoesNothingWhileBusyAndForwardsOtherwise)
{
    testsupport::TextViewerStandIn viewer;
    TViewForm* view = Open({40, 30}, 0xFF0000);
    // A black pixel in a picture whose file is all red shows whether the file has been read again.
    view->Image1->Canvas->Pixels[0][0] = 0x000000;
    // One step larger takes the width from 40 to 44, which later shows whether a size command got
    // through.
    view->Zoom(true, true);
    FrameForm->SpeedButton47->Enabled = true; // only so that it can be clicked
    const int forwarders[] = {1, 2, 5, 14, 23, 24, 25, 47, 48};
    {
        testsupport::ScriptedModals modals; // any dialog fails the test
        FrameForm->Busy = true;
        for (int n : forwarders) Click(Button(n));
        FrameForm->Busy = false;
        QThread::msleep(300); // a help text started after all would have been recorded by now
        EXPECT_TRUE(modals.Shown().empty());
    }
    EXPECT_EQ(FrameForm->MDIChildCount(), 1);
    EXPECT_EQ(ActiveView, view);
    EXPECT_EQ(view->Image1->Canvas->Pixels[0][0], 0x000000) << "not reverted";
    EXPECT_EQ(view->Image1->Width, 44) << "still zoomed";
    EXPECT_FALSE(FrameForm->StretchMode);
    EXPECT_FALSE(FrameForm->CfgCanUndo);
    EXPECT_TRUE(viewer.Opened().empty());

    // The same clicks with nothing running reach their commands.
    FrameForm->SpeedButton47->Enabled = false;
    testsupport::ScriptedModals modals;
    // The answer is queued before the click, because the click does not return until the dialog
    // has been closed.
    modals.Expect([](ModalCall&) { return 0; }); // left open: cancelled
    Click(FrameForm->SpeedButton1);
    modals.Expect(testsupport::AnswerOfKind(ModalCall::OpenDialog, 0));
    Click(FrameForm->SpeedButton2);
    EXPECT_TRUE(modals.AllAnswered());
    ASSERT_EQ(modals.Shown().size(), 2u);
    EXPECT_EQ(modals.Shown()[0], "イメージの新規作成");

    Click(FrameForm->SpeedButton14);
    ASSERT_EQ(viewer.WaitFor(1).size(), 1);
    EXPECT_TRUE(viewer.Opened()[0].endsWith("/Zbopr.txt"));

    Click(FrameForm->SpeedButton24);
    EXPECT_EQ(view->Image1->Canvas->Pixels[0][0], 0x0000FF) << "read again from its file";
    // Reading the file again drops the zoom too, so the next steps start from 40.
    EXPECT_EQ(view->Image1->Width, 40);

    // Undo has to be on before the size changes, or there would be no step for button 47 to take
    // back.
    Click(FrameForm->SpeedButton48);
    EXPECT_TRUE(FrameForm->CfgCanUndo);
    view->Zoom(true, true);
    EXPECT_EQ(view->Image1->Width, 44);
    // Goes from 44 to 40, and this is the step undone next, which brings 44 back.
    Click(FrameForm->SpeedButton23);
    EXPECT_EQ(view->Image1->Width, 40) << "actual size";
    ASSERT_TRUE(FrameForm->SpeedButton47->Enabled);
    Click(FrameForm->SpeedButton47);
    EXPECT_EQ(view->Image1->Width, 44) << "the size step undone";

    Click(FrameForm->SpeedButton25);
    EXPECT_TRUE(FrameForm->StretchMode);
    EXPECT_TRUE(FrameForm->SpeedButton25->Down);
    Click(FrameForm->SpeedButton25);
    EXPECT_FALSE(FrameForm->StretchMode);

    // The view stands at 44 wide against 40 in its file, so closing asks first. The answer mrNo
    // lets it close without a save.
    modals.Expect([](ModalCall& call) {
        EXPECT_EQ(call.kind, ModalCall::MessageDlg) << "the changed size is asked about";
        return mrNo;
    });
    Click(FrameForm->SpeedButton5);
    EXPECT_EQ(FrameForm->MDIChildCount(), 0);
}

TEST_F(SpeedBarTest, CommandBarHidesAndShowsAndIsRememberedAcrossRuns)
{
    ASSERT_TRUE(FrameForm->Panel1->Visible);
    FrameForm->Busy = true;
    Click(FrameForm->SpeedButton22);
    FrameForm->Busy = false;
    EXPECT_FALSE(FrameForm->Panel1->Visible) << "the hide button works while busy";
    EXPECT_FALSE(FrameForm->Speed1->Checked);
    EXPECT_FALSE(FrameForm->CfgMenuSpeedBar);
    // The drawing bar moves up into the place of the hidden one.
    EXPECT_EQ(FrameForm->Panel2->Top, 0);

    FrameForm->Speed1->Click();
    testsupport::Settle();
    EXPECT_TRUE(FrameForm->Panel1->Visible);
    EXPECT_TRUE(FrameForm->Speed1->Checked);
    EXPECT_TRUE(FrameForm->CfgMenuSpeedBar);
    EXPECT_EQ(FrameForm->Panel1->Left, 0);
    EXPECT_EQ(FrameForm->Panel1->Width, FrameForm->ClientWidth) << "across the whole width";
    EXPECT_TRUE(FrameForm->Panel2->Visible);
    EXPECT_EQ(FrameForm->Panel2->Top, 65) << "the drawing bar below it";

    FrameForm->Speed1->Click();
    EXPECT_FALSE(FrameForm->Panel1->Visible);
    EXPECT_FALSE(FrameForm->Speed1->Checked);
    EXPECT_FALSE(FrameForm->CfgMenuSpeedBar);

    // The stored value is read after the restart, as settings are written at exit.
    Restart();
    EXPECT_EQ(Stored("RMenuSpeedBar"), win::reg::Value::DWord(0));
    EXPECT_FALSE(FrameForm->Panel1->Visible);
    EXPECT_FALSE(FrameForm->Speed1->Checked);

    // With the drawing bar off, showing the command bar leaves it off.
    FrameForm->Speed2->Checked = false;
    FrameForm->Panel2->Visible = false;
    FrameForm->CfgDrawSpeedBar = false;
    FrameForm->Speed1->Click();
    EXPECT_TRUE(FrameForm->Panel1->Visible);
    EXPECT_FALSE(FrameForm->Panel2->Visible);
}

TEST_F(SpeedBarTest, ButtonsWithoutCaptionShowTheirGlyphNormalOrDisabled)
{
    for (int n : BarNumbers()) {
        TSpeedButton* b = Button(n);
        if (b->Caption == "") {
            // The glyph is a strip of two 16 x 16 pictures, the normal one on the left and the
            // disabled one on the right. They must differ, or a disabled button would look like an
            // enabled one.
            EXPECT_EQ(b->NumGlyphs, 2) << n;
            EXPECT_EQ(b->Glyph.size(), QSize(32, 16)) << n;
            EXPECT_NE(b->Glyph.copy(0, 0, 16, 16), b->Glyph.copy(16, 0, 16, 16)) << n;
        } else {
            EXPECT_TRUE(b->Glyph.isNull()) << n;
        }
    }
    const QRgb yellow = 0xFFFF00, red = 0xFF0000, grey = 0x808080;
    // The counts are lower bounds, not exact numbers, so small changes to a drawing do not break
    // the test.
    EXPECT_GT(Count(Painted(FrameForm->SpeedButton2), yellow), 10) << "the open folder";
    EXPECT_EQ(Count(Painted(FrameForm->SpeedButton5), red), 0) << "disabled: no red cross";
    EXPECT_GT(Count(Painted(FrameForm->SpeedButton5), grey), 10);
    FrameForm->EnableViewButtons();
    EXPECT_GT(Count(Painted(FrameForm->SpeedButton5), red), 5) << "enabled: the red cross";
    QImage help = Painted(FrameForm->SpeedButton14);
    int blue = 0;
    // The edges of the letters may be blended, so a pixel counts as blue within a range: (0, 0,
    // 255) does, (128, 128, 255) does not.
    for (int y = 0; y < help.height(); ++y)
        for (int x = 0; x < help.width(); ++x)
            if (qBlue(help.pixel(x, y)) > 200 && qRed(help.pixel(x, y)) < 100 && qGreen(help.pixel(x, y)) < 100) ++blue;
    EXPECT_GT(blue, 8) << "the caption in its colour";
    EXPECT_TRUE(TFontStyles(FrameForm->SpeedButton14->Font->Style).Contains(fsBold));
}
