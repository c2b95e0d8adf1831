// Trimming and margins: the trimming dialog's frame, cuts and refit, the margin dialog, the
// pictures and displayed sizes both give at any zoom, their refusals, settings and undo.
#include "ViewFixture.h"

#include "view/Blank.h"
#include "view/Triming.h"

#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

using testsupport::ScriptedModals;

QImage Pattern(int w, int h)
{
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.setPixel(x, y, qRgb(x * 7 & 0xFF, y * 11 & 0xFF, (x * 3 + y * 5) & 0xFF));
    return out;
}

// The bounding box of the pixels that differ.
QRect Changed(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

void Press(TControl* c, Qt::MouseButton button)
{
    QTest::mouseClick(c->Widget(), button, {}, QPoint(5, 5));
    testsupport::Settle();
}

void Arrow(TUpDown* u, bool up)
{
    QTest::mouseClick(u->Widget()->findChild<QToolButton*>(up ? "up" : "down"), Qt::LeftButton);
    testsupport::Settle();
}

std::string Text(TControl* c) { return c->Caption.get().str(); }

class TrimTest : public UndoFixture {
protected:
    TViewForm* Picture(const QImage& pixels) { return NewPictureOf(pixels); }
    void StoreCuts(int t, int b, int l, int r)
    {
        FrameForm->CfgTrimUp = t;
        FrameForm->CfgTrimDown = b;
        FrameForm->CfgTrimLeft = l;
        FrameForm->CfgTrimRight = r;
    }
    // A window on the picture, with these cuts stored for the dialog to start from.
    TViewForm* PictureWithCuts(const QImage& pixels, int t, int b, int l, int r)
    {
        TViewForm* v = Picture(pixels);
        StoreCuts(t, b, l, r);
        return v;
    }
    void StoreMargins(int t, int b, int l, int r, TColor c = clWhite)
    {
        FrameForm->CfgBlankUp = t;
        FrameForm->CfgBlankDown = b;
        FrameForm->CfgBlankLeft = l;
        FrameForm->CfgBlankRight = r;
        FrameForm->CfgBlankColor = c;
    }
    static std::vector<int> Maxima(const TTrimForm& f)
    {
        return {f.UpDown1->Max, f.UpDown2->Max, f.UpDown3->Max, f.UpDown4->Max};
    }
    // The cuts as the dialog holds them, on its up-downs and its panels too.
    static void ExpectCuts(const TTrimForm& f, const std::vector<int>& cuts)
    {
        EXPECT_EQ(std::vector<int>({f.CutTop, f.CutBottom, f.CutLeft, f.CutRight}), cuts);
        EXPECT_EQ(std::vector<int>({f.UpDown1->Position, f.UpDown2->Position, f.UpDown3->Position, f.UpDown4->Position}), cuts);
        std::vector<std::string> captions;
        for (int cut : cuts) captions.push_back(std::to_string(cut));
        EXPECT_EQ(std::vector<std::string>({Text(f.Panel2), Text(f.Panel3), Text(f.Panel4), Text(f.Panel5)}), captions);
    }
    static int Steps(TViewForm* v) { return FrameForm->UndoOwner == v->Serial ? FrameForm->UndoCount : 0; }
    // Runs the command; `drive` acts while its dialog is up and closes it.
    template <class Form>
    static TModalResult RunDialog(TViewForm* v, void (TViewForm::*command)(TObject*), Form*& global,
                                  const std::function<void(Form&)>& drive)
    {
        ScriptedModals modals;
        TModalResult result = -1;
        modals.Expect([&](ModalCall& call) {
            EXPECT_EQ(call.form, global);
            drive(*global);
            result = global->ModalResult;
            return 0;
        });
        (v->*command)(nullptr);
        EXPECT_TRUE(modals.AllAnswered());
        EXPECT_EQ(global, nullptr);
        return result;
    }
    // Runs the command and presses OK in its dialog, after `prepare`, then Cancel: OK is
    // refused with the message for bad input.
    template <class Form>
    static void ExpectOkRefused(TViewForm* v, void (TViewForm::*command)(TObject*), Form*& global,
                                const std::function<void(Form&)>& prepare)
    {
        ScriptedModals modals;
        modals.Expect([&](ModalCall&) {
            prepare(*global);
            Press(global->Button1, Qt::LeftButton);
            Press(global->Button2, Qt::LeftButton);
            return 0;
        });
        modals.Expect([](ModalCall& call) {
            EXPECT_EQ(call.text, "入力値が正しくありません。");
            return 0;
        });
        (v->*command)(nullptr);
        EXPECT_TRUE(modals.AllAnswered());
    }
    static TModalResult Trim(TViewForm* v, const std::function<void(TTrimForm&)>& drive)
    {
        return RunDialog<TTrimForm>(v, &TViewForm::Triming1Click, TrimForm, drive);
    }
    static TModalResult Margins(TViewForm* v, const std::function<void(TBlankForm&)>& drive)
    {
        return RunDialog<TBlankForm>(v, &TViewForm::MakeBlank1Click, BlankForm, drive);
    }
};

} // namespace

QRgb Inverted(QRgb c) { return 0xFF000000u | (~c & 0xFFFFFFu); }

TEST_F(TrimTest, TheDialogsAreAsDesigned)
{
    TViewForm* v = Picture(Pattern(100, 80));
    TTrimForm trim(v);
    TBlankForm blank(v);
    EXPECT_EQ(trim.Caption, "トリミング");
    EXPECT_EQ(std::make_pair(trim.ClientWidth.get(), trim.ClientHeight.get()), std::make_pair(194, 233));
    EXPECT_EQ(Text(trim.Label1), "トリミングの範囲を指定して下さい。");
    EXPECT_EQ(std::vector<std::string>({Text(trim.Label2), Text(trim.Label3), Text(trim.Label4), Text(trim.Label5)}),
              std::vector<std::string>({"上の切り取るｻｲｽﾞ", "下の切り取るｻｲｽﾞ", "左の切り取るｻｲｽﾞ", "右の切り取るｻｲｽﾞ"}));
    EXPECT_EQ(trim.Panel2->Parent.get(), trim.Panel1);
    EXPECT_EQ(trim.Button1->ModalResult, mrNone);
    EXPECT_EQ(trim.Button2->ModalResult, mrCancel);
    EXPECT_EQ(blank.Caption, "余白の作成");
    EXPECT_EQ(std::make_pair(blank.ClientWidth.get(), blank.ClientHeight.get()), std::make_pair(191, 239));
    EXPECT_EQ(std::vector<std::string>({Text(blank.Label1), Text(blank.Label2), Text(blank.Label3), Text(blank.Label4),
                                        Text(blank.Label5)}),
              std::vector<std::string>({"画像の上の余白", "画像の下の余白", "画像の左の余白", "画像の右の余白", "余白の色"}));
    EXPECT_EQ(Text(blank.Button3), "...");
    EXPECT_TRUE(blank.Button1->Default);
    EXPECT_EQ(blank.Button1->ModalResult, mrNone);
    EXPECT_TRUE(blank.Button2->Cancel);
    EXPECT_EQ(blank.Panel1->Color, clWhite);
    for (TForm* form : {static_cast<TForm*>(&trim), static_cast<TForm*>(&blank)}) {
        EXPECT_EQ(form->BorderStyle, bsDialog);
        EXPECT_EQ(form->Position, poScreenCenter);
    }
    for (auto [panel, upDown, max] : {std::tuple{trim.Panel2, trim.UpDown1, -1}, {trim.Panel5, trim.UpDown4, -1},
                                      {blank.Panel2, blank.UpDown1, 5000}, {blank.Panel5, blank.UpDown4, 5000}}) {
        EXPECT_EQ(std::make_pair(panel->Width.get(), panel->Height.get()), std::make_pair(41, 24));
        EXPECT_EQ(panel->Color, clWhite);
        EXPECT_EQ(Text(panel), "10");
        EXPECT_EQ(upDown->Min, 0);
        EXPECT_EQ(upDown->Position, 0);
        EXPECT_FALSE(upDown->Wrap);
        if (max > 0) {
            EXPECT_EQ(upDown->Max, max);
        }
    }
}

// The example of 100 x 80 with cuts of 10: the frame inverts the picture around the rectangle
// that stays, OK cuts it and the dialog stays, fitted to 80 x 60; Cancel takes the frame away.
TEST_F(TrimTest, OkCutsTheFramedRectangleAndTheDialogStaysFittedToTheSmallerPicture)
{
    const QImage before = Pattern(100, 80);
    TViewForm* v = PictureWithCuts(before, 10, 10, 10, 10);
    const QImage cut = before.copy(10, 10, 80, 60);
    const TModalResult result = Trim(v, [&](TTrimForm& f) {
        EXPECT_EQ(f.FramePenWidth, 2);
        EXPECT_EQ(Maxima(f), std::vector<int>({76, 76, 96, 96}));
        // a pen of 2 about the edges of (10, 10) - (90, 70), right and bottom excluded
        const QImage framed = Pixels(v);
        EXPECT_EQ(Changed(before, framed), QRect(QPoint(9, 9), QPoint(89, 69)));
        EXPECT_EQ(framed.pixel(10, 40), Inverted(before.pixel(10, 40)));
        EXPECT_EQ(framed.pixel(89, 69), Inverted(before.pixel(89, 69)));
        EXPECT_EQ(framed.pixel(50, 40), before.pixel(50, 40));
        Press(f.Button1, Qt::LeftButton);
        EXPECT_EQ(f.ModalResult, mrNone) << "the dialog stays";
        EXPECT_EQ(Shown(v), std::make_pair(80, 60));
        EXPECT_EQ(Client(v), std::make_pair(80, 60));
        EXPECT_EQ(std::make_pair(v->BitmapWidth, v->BitmapHeight), std::make_pair(80, 60));
        EXPECT_EQ(Panel(0), "80 * 60");
        EXPECT_EQ(Panel(1), "");
        ExpectCuts(f, {10, 10, 10, 10});
        EXPECT_EQ(Maxima(f), std::vector<int>({56, 56, 76, 76}));
        EXPECT_EQ(f.FramePenWidth, 1) << "a height under 64";
        EXPECT_EQ(Changed(cut, Pixels(v)), QRect(QPoint(10, 10), QPoint(69, 49))) << "framed again at the refitted cuts";
        Press(f.Button2, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(Pixels(v), cut);
    EXPECT_TRUE(v->Modified);
    EXPECT_EQ(v->Image1->Canvas->Pen->Mode, pmCopy);
    EXPECT_EQ(FrameForm->CurrentCopy->Image(), cut);
    EXPECT_EQ(std::vector<int>({FrameForm->CfgTrimUp, FrameForm->CfgTrimDown, FrameForm->CfgTrimLeft, FrameForm->CfgTrimRight}),
              std::vector<int>({10, 10, 10, 10}));
}

// Stored cuts as the dialog takes them: a pair that leaves fewer than 4 pixels starts at 0,
// values below 0 read as 0, sums past 32 bits do not wrap, maxima stop at 32767.
TEST_F(TrimTest, StoredCutsAreFittedToThePictureWhenTheDialogOpens)
{
    struct Case {
        const char* what;
        int w, h;
        int t, b, l, r;
        std::vector<int> cuts, maxima;
        int pen;
    };
    const Case cases[] = {
        {"30 + 30 on a height of 60", 100, 60, 30, 30, 10, 10, {0, 0, 10, 10}, {56, 56, 96, 96}, 1},
        {"4 x 5", 4, 5, 10, 10, 10, 10, {0, 0, 0, 0}, {1, 1, 0, 0}, 1},
        {"below 0", 100, 80, -5, 10, 10, INT_MIN, {0, 10, 10, 0}, {76, 76, 96, 96}, 2},
        {"a sum past 32 bits", 100, 80, INT_MAX, INT_MAX, 1, INT_MAX, {0, 0, 0, 0}, {76, 76, 96, 96}, 2},
        {"maxima of 16 bits", 40000, 6, 0, 0, 0, 30000, {0, 0, 0, 30000}, {2, 2, 32767, 32767}, 1},
        {"a side under 64", 100, 63, 10, 10, 10, 10, {10, 10, 10, 10}, {59, 59, 96, 96}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage before = Pattern(c.w, c.h);
        TViewForm* v = PictureWithCuts(before, c.t, c.b, c.l, c.r);
        Trim(v, [&](TTrimForm& f) {
            ExpectCuts(f, c.cuts);
            EXPECT_EQ(Maxima(f), c.maxima);
            EXPECT_EQ(f.FramePenWidth, c.pen);
            Press(f.Button2, Qt::LeftButton);
        });
        EXPECT_EQ(Pixels(v), before) << "Cancel leaves the picture as it was";
        EXPECT_EQ(FrameForm->CfgTrimUp, c.t) << "and the settings";
        EXPECT_FALSE(v->Modified);
        v->Close();
        testsupport::Settle();
    }
}

TEST_F(TrimTest, APictureTooSmallIsRefusedAndNothingOpensWhileBusy)
{
    for (auto [w, h] : {std::pair{4, 4}, {3, 10}, {10, 3}}) {
        TViewForm* v = Picture(Pattern(w, h));
        ScriptedModals modals;
        modals.Expect([](ModalCall& call) {
            EXPECT_EQ(call.kind, ModalCall::Message);
            EXPECT_EQ(call.text, "このサイズの画像は、トリミング出来ません。");
            return 0;
        });
        v->Triming1Click(nullptr);
        EXPECT_TRUE(modals.AllAnswered());
    }
    TViewForm* v = Picture(Pattern(50, 50));
    FrameForm->Busy = true;
    {
        ScriptedModals modals; // a dialog shown now fails the test
        v->Triming1->Click();
        v->MakeBlank1->Click();
        FrameForm->SpeedButton61->Click();
        FrameForm->SpeedButton46->Click();
    }
    FrameForm->Busy = false;
    EXPECT_EQ(Shown(v), std::make_pair(50, 50));
}

// The arrows and the clicks on the value panels, each change with the frame moved along.
TEST_F(TrimTest, ArrowsAndClicksMoveACutButNeverLeaveFewerThanFourPixels)
{
    using TStep = std::function<void(TTrimForm&)>;
    struct Case {
        const char* what;
        int w, h;
        int t, b, l, r;
        std::vector<TStep> steps;
        std::vector<int> cuts;
    };
    const TStep rightUp = [](TTrimForm& f) { Arrow(f.UpDown4, true); };
    const TStep rightDown = [](TTrimForm& f) { Arrow(f.UpDown4, false); };
    const TStep rightPlus = [](TTrimForm& f) { Press(f.Panel5, Qt::RightButton); };
    const TStep rightMinus = [](TTrimForm& f) { Press(f.Panel5, Qt::LeftButton); };
    const TStep topUp = [](TTrimForm& f) { Arrow(f.UpDown1, true); };
    const TStep bottomPlus = [](TTrimForm& f) { Press(f.Panel3, Qt::RightButton); };
    const TStep leftMiddle = [](TTrimForm& f) { Press(f.Panel4, Qt::MiddleButton); };
    const Case cases[] = {
        {"+10 stops at IW - 4 also when IH is smaller", 100, 20, 0, 0, 0, 88, {rightPlus, rightPlus}, {0, 0, 0, 96}},
        {"-10 stops at 0", 100, 80, 10, 10, 10, 5, {rightMinus}, {10, 10, 10, 0}},
        {"an arrow steps by one", 100, 80, 10, 10, 10, 10, {rightUp, rightUp, rightDown}, {10, 10, 10, 11}},
        {"an arrow against the opposite cut steps back", 100, 80, 10, 10, 10, 86, {rightUp}, {10, 10, 10, 86}},
        {"+10 against the opposite cut does nothing", 100, 80, 10, 10, 10, 80, {rightPlus}, {10, 10, 10, 80}},
        {"4 x 5: the top takes one pixel, then no more", 4, 5, 0, 0, 0, 0, {topUp, topUp}, {1, 0, 0, 0}},
        {"+10 for the bottom stops at its own maximum", 100, 15, 0, 0, 0, 0, {bottomPlus}, {0, 10, 0, 0}},
        {"the middle button changes nothing", 100, 80, 10, 10, 10, 10, {leftMiddle}, {10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage before = Pattern(c.w, c.h);
        TViewForm* v = PictureWithCuts(before, c.t, c.b, c.l, c.r);
        Trim(v, [&](TTrimForm& f) {
            for (const TStep& step : c.steps) step(f);
            ExpectCuts(f, c.cuts);
            // The frame is the one of the cuts shown: drawn once more, it is gone.
            f.DrawTrimFrame();
            EXPECT_EQ(Pixels(v), before);
            f.DrawTrimFrame();
            Press(f.Button2, Qt::LeftButton);
        });
        EXPECT_EQ(Pixels(v), before);
        v->Close();
        testsupport::Settle();
    }
}

// Cuts in displayed pixels at 200 %: BW 100 shown 200 wide loses 5 pixels for a cut of 11.
TEST_F(TrimTest, AZoomedPictureLosesItsOwnPixelsInProportion)
{
    const QImage before = Pattern(100, 50);
    TViewForm* v = Picture(before);
    v->SetDisplaySize(100, 200, true);
    StoreCuts(0, 0, 11, 0);
    Trim(v, [&](TTrimForm& f) {
        Press(f.Button1, Qt::LeftButton);
        Press(f.Button2, Qt::LeftButton);
    });
    EXPECT_EQ(Shown(v), std::make_pair(189, 100));
    EXPECT_EQ(Pixels(v), before.copy(5, 0, 95, 50));
    EXPECT_EQ(std::make_pair(v->BitmapWidth, v->BitmapHeight), std::make_pair(95, 50));
}

// A picture shown far larger than it is: the cut keeps at least one of its own pixels.
TEST_F(TrimTest, ATrimKeepsAtLeastOnePicturePixelEachWay)
{
    const QImage before = Pattern(3, 3);
    TViewForm* v = Picture(before);
    v->SetDisplaySize(300, 300, true);
    // 3 x 150 / 300 = 1 and 3 x 154 / 300 = 1: nothing would be left between them
    StoreCuts(150, 146, 150, 146);
    const TModalResult result = Trim(v, [&](TTrimForm& f) { Press(f.Button1, Qt::LeftButton); });
    EXPECT_EQ(result, mrOk) << "4 x 4 is left";
    EXPECT_EQ(Shown(v), std::make_pair(4, 4));
    EXPECT_EQ(Pixels(v), before.copy(1, 1, 1, 1));
}

TEST_F(TrimTest, ATrimThatLeavesFourByFourClosesTheDialog)
{
    const QImage before = Pattern(4, 5);
    TViewForm* v = PictureWithCuts(before, 0, 0, 0, 0);
    const TModalResult result = Trim(v, [&](TTrimForm& f) {
        Press(f.Button1, Qt::LeftButton);
        EXPECT_EQ(f.ModalResult, mrNone) << "all cuts 0: nothing to do";
        Arrow(f.UpDown1, true);
        Press(f.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Pixels(v), before.copy(0, 1, 4, 4)) << "no frame is left on the picture";
    EXPECT_EQ(Shown(v), std::make_pair(4, 4));
    EXPECT_EQ(v->Image1->Canvas->Pen->Mode, pmCopy);
}

TEST_F(TrimTest, ACaptionThatDoesNotConvertChangesNothing)
{
    const QImage before = Pattern(100, 80);
    TViewForm* v = PictureWithCuts(before, 10, 10, 10, 10);
    const int steps = Steps(v);
    ExpectOkRefused<TTrimForm>(v, &TViewForm::Triming1Click, TrimForm, [](TTrimForm& f) { f.Panel3->Caption = "x"; });
    EXPECT_EQ(Pixels(v), before);
    EXPECT_EQ(Steps(v), steps);
    EXPECT_FALSE(v->Modified);
}

// In stretch mode the program's own resize records no display-size step: one step, with the
// picture, that undo takes back whole.
TEST_F(TrimTest, ATrimInStretchModeIsOneUndoStep)
{
    const QImage before = Pattern(120, 90);
    TViewForm* v = Picture(before);
    v->Stretch1Click(nullptr);
    ASSERT_TRUE(FrameForm->StretchMode);
    StoreCuts(10, 20, 30, 40);
    const int steps = Steps(v);
    Trim(v, [&](TTrimForm& f) {
        Press(f.Button1, Qt::LeftButton);
        Press(f.Button2, Qt::LeftButton);
    });
    testsupport::Settle();
    EXPECT_TRUE(FrameForm->StretchMode);
    EXPECT_EQ(Shown(v), std::make_pair(50, 60));
    EXPECT_EQ(Pixels(v), before.copy(30, 10, 50, 60));
    ASSERT_EQ(Steps(v), steps + 1);
    EXPECT_TRUE(FrameForm->UndoTable[steps].HasImage);
    v->Undo1Click(nullptr);
    EXPECT_EQ(Pixels(v), before);
    EXPECT_EQ(Shown(v), std::make_pair(120, 90));
    EXPECT_EQ(Steps(v), steps);
}

// ---------------------------------------------------------------- margins

TEST_F(TrimTest, MarginsEnlargeThePictureAroundItAtAnyZoom)
{
    struct Case {
        const char* what;
        int w, h, shownW, shownH;
        int margin;
        std::pair<int, int> shown, picture;
        QPoint old;
    };
    const Case cases[] = {
        {"100 x 50 at 100 %", 100, 50, 100, 50, 10, {120, 70}, {120, 70}, {10, 10}},
        {"100 x 50 at 200 %", 100, 50, 200, 100, 10, {220, 120}, {110, 60}, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage before = Pattern(c.w, c.h);
        TViewForm* v = Picture(before);
        v->SetDisplaySize(c.shownH, c.shownW, true);
        v->UpdateImageState(false);
        StoreMargins(c.margin, c.margin, c.margin, c.margin, clWhite);
        const int steps = Steps(v);
        Margins(v, [&](TBlankForm& f) {
            Press(f.Button1, Qt::LeftButton);
            EXPECT_EQ(f.ModalResult, mrNone) << "the dialog stays";
            Press(f.Button2, Qt::LeftButton);
        });
        EXPECT_EQ(Shown(v), c.shown);
        EXPECT_EQ(Client(v), c.shown);
        EXPECT_EQ(Panel(0), IntToStr(c.shown.first) + " * " + IntToStr(c.shown.second));
        EXPECT_EQ(std::make_pair(v->BitmapWidth, v->BitmapHeight), c.picture);
        QImage expected(c.picture.first, c.picture.second, QImage::Format_RGB32);
        expected.fill(Qt::white);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) expected.setPixel(c.old + QPoint(x, y), before.pixel(x, y));
        EXPECT_EQ(Pixels(v), expected);
        EXPECT_EQ(Steps(v), steps + 1);
        v->Undo1Click(nullptr);
        EXPECT_EQ(Pixels(v), before);
        EXPECT_EQ(Shown(v), std::make_pair(c.shownW, c.shownH));
    }
}

// Each OK adds the margins again, in the colour chosen; OK stores them, Cancel alone does not.
TEST_F(TrimTest, EachOkAddsTheMarginsAgainInTheChosenColour)
{
    const QImage before = Pattern(30, 20);
    TViewForm* v = Picture(before);
    StoreMargins(1, 2, 3, 4, clRed);
    ScriptedModals modals;
    modals.Expect([&](ModalCall&) {
        TBlankForm& f = *BlankForm;
        EXPECT_EQ(f.Panel1->Color, clRed);
        Press(f.Button3, Qt::LeftButton);
        EXPECT_EQ(f.Panel1->Color, 0x123456);
        Press(f.Button1, Qt::LeftButton);
        Press(f.Button1, Qt::LeftButton);
        Press(f.Button2, Qt::LeftButton);
        return 0;
    });
    modals.Expect([](ModalCall& call) {
        EXPECT_EQ(call.kind, ModalCall::ColorDialog);
        FrameForm->ColorDialog1->Color = 0x123456;
        return 1;
    });
    v->MakeBlank1Click(nullptr);
    EXPECT_TRUE(modals.AllAnswered());
    EXPECT_EQ(Shown(v), std::make_pair(44, 26));
    QImage expected(44, 26, QImage::Format_RGB32);
    expected.fill(qRgb(0x56, 0x34, 0x12));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) expected.setPixel(x + 6, y + 2, before.pixel(x, y));
    EXPECT_EQ(Pixels(v), expected);
    EXPECT_EQ(FrameForm->CfgBlankColor, 0x123456);

    StoreMargins(5, 5, 5, 5, clRed);
    Margins(v, [](TBlankForm& f) {
        Press(f.Panel2, Qt::RightButton);
        Press(f.Button2, Qt::LeftButton);
    });
    EXPECT_EQ(FrameForm->CfgBlankUp, 5);
    EXPECT_EQ(Shown(v), std::make_pair(44, 26));
}

TEST_F(TrimTest, MarginArrowsAndClicksStayWithinTheirRange)
{
    using TStep = std::function<void(TBlankForm&)>;
    struct Case {
        const char* what;
        int stored;
        std::vector<TStep> steps;
        int margin;
        std::string caption;
    };
    const TStep plus = [](TBlankForm& f) { Press(f.Panel4, Qt::RightButton); };
    const TStep minus = [](TBlankForm& f) { Press(f.Panel4, Qt::LeftButton); };
    const TStep up = [](TBlankForm& f) { Arrow(f.UpDown3, true); };
    const TStep down = [](TBlankForm& f) { Arrow(f.UpDown3, false); };
    const Case cases[] = {
        {"+10", 10, {plus, plus}, 30, "30"},
        {"-10 stops at 0", 5, {minus}, 0, "0"},
        {"+10 stops at 5000", 4995, {plus}, 5000, "5000"},
        {"an arrow steps by one", 10, {up, up, down}, 11, "11"},
        {"below 0 reads as 0", -20, {}, 0, "0"},
        {"above the range is taken as stored", 9000, {}, 9000, "9000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TViewForm* v = Picture(Pattern(10, 10));
        StoreMargins(0, 0, c.stored, 0);
        Margins(v, [&](TBlankForm& f) {
            for (const TStep& step : c.steps) step(f);
            EXPECT_EQ(f.MarginLeft, c.margin);
            EXPECT_EQ(Text(f.Panel4), c.caption);
            Press(f.Button2, Qt::LeftButton);
        });
        v->Close();
        testsupport::Settle();
    }
}

// Margins past a side of 65535, shown or in the picture's own pixels, or past what a bitmap
// can hold: the message, and nothing changes.
TEST_F(TrimTest, MarginsTooLargeAreRefusedAndNothingChanges)
{
    struct Case {
        const char* what;
        int w, h, shownW, shownH;
        int t, b, l, r;
    };
    const Case cases[] = {
        {"a displayed side past 65535", 100, 50, 100, 50, 0, 0, 40000, 40000},
        {"a sum past 32 bits", 100, 50, 100, 50, INT_MAX, INT_MAX, 0, 0},
        {"a picture side past 65535", 1000, 100, 10, 10, 0, 0, 700, 0},
        {"no bitmap of that size", 100, 50, 100, 50, 30000, 30000, 30000, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage before = Pattern(c.w, c.h);
        TViewForm* v = Picture(before);
        v->SetDisplaySize(c.shownH, c.shownW, true);
        StoreMargins(c.t, c.b, c.l, c.r);
        const int steps = Steps(v);
        ExpectOkRefused<TBlankForm>(v, &TViewForm::MakeBlank1Click, BlankForm, [](TBlankForm&) {});
        EXPECT_EQ(Pixels(v), before);
        EXPECT_EQ(Shown(v), std::make_pair(c.shownW, c.shownH));
        EXPECT_EQ(Steps(v), steps);
        EXPECT_EQ(FrameForm->CfgBlankUp, c.t);
    }
}
