// The Turn menu: the pixels of each angle and the mirror, the displayed size, the progress
// window with its Cancel, the selection and the undo step.
#include "ViewFixture.h"

#include "frame/Timer.h"

#include <QTimer>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

using THandler = void (TViewForm::*)(TObject*);

struct Turn {
    const char* name;
    THandler handler;
    int code;
    QPoint topLeftGoesTo; // of a 3 x 2 picture
};

const Turn kTurns[] = {
    {"90", &TViewForm::N901Click, 90, {1, 0}},
    {"180", &TViewForm::N1801Click, 180, {2, 1}},
    {"270", &TViewForm::N2701Click, 270, {0, 2}},
    {"mirror", &TViewForm::Revers1Click, -1, {2, 0}},
};

bool SidesSwap(int code) { return code == 90 || code == 270; }

// The turned picture as Qt's own transforms give it: clockwise in a picture whose y runs down.
QImage Expected(const QImage& source, int code)
{
    if (code == -1) return source.mirrored(true, false);
    return source.transformed(QTransform().rotate(code));
}

QImage Pattern(int w, int h)
{
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.setPixel(x, y, qRgb(x * 40 + 10, y * 60 + 20, (x * 13 + y * 29) & 0xFF));
    return out;
}

// What the progress window showed: its first caption, its bar and Cancel, and the percentage
// captions after; on request Cancel is pressed once a caption has been shown.
class TurnProgress : public QObject {
public:
    explicit TurnProgress(std::string cancelAt = {}) : cancelAt_(std::move(cancelAt)) { qApp->installEventFilter(this); }
    ~TurnProgress() override { qApp->removeEventFilter(this); }
    std::vector<std::string> titles;
    int barMax = -1, barStep = -1;
    bool cancelEnabled = false;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::WindowTitleChange || !TimerForm || obj != TimerForm->Handle()) return false;
        // The bar and the button are set up after the first caption.
        barMax = TimerForm->ProgressBar1->Max;
        barStep = TimerForm->ProgressBar1->Step;
        cancelEnabled = TimerForm->Button1->Enabled;
        titles.push_back(TimerForm->Caption.get().str());
        if (titles.back() == cancelAt_)
            QTimer::singleShot(0, [] { if (TimerForm) QTest::mouseClick(TimerForm->Button1->Widget(), Qt::LeftButton); });
        return false;
    }

private:
    std::string cancelAt_;
};

class RotateTest : public UndoFixture {
protected:
    TViewForm* Picture(const QImage& pixels) { return NewPictureOf(pixels); }
    static int Steps(TViewForm* v) { return FrameForm->UndoOwner == v->Serial ? FrameForm->UndoCount : 0; }
};

} // namespace

TEST_F(RotateTest, EachTurnGivesItsPixelsSizesAndOneUndoStepHoldingThePictureBefore)
{
    const QImage before = Pattern(3, 2);
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(t.name);
        TViewForm* v = Picture(before);
        const int steps = Steps(v);
        TurnProgress progress;
        (v->*t.handler)(nullptr);
        const QImage after = Pixels(v);
        EXPECT_EQ(after, Expected(before, t.code));
        EXPECT_EQ(after.pixel(t.topLeftGoesTo), before.pixel(0, 0));
        ASSERT_FALSE(progress.titles.empty());
        EXPECT_EQ(progress.titles.front(), ("Turning " + v->Caption).str());
        EXPECT_EQ(progress.titles.back(), "  100 %");
        EXPECT_TRUE(progress.cancelEnabled);
        const bool swap = SidesSwap(t.code);
        EXPECT_EQ(std::make_pair(v->BitmapWidth, v->BitmapHeight), swap ? std::make_pair(2, 3) : std::make_pair(3, 2));
        EXPECT_EQ(Shown(v), swap ? std::make_pair(2, 3) : std::make_pair(3, 2));
        EXPECT_TRUE(v->Modified);
        EXPECT_FALSE(v->HistogramArmed);
        EXPECT_FALSE(FrameForm->Busy);
        ASSERT_EQ(Steps(v), steps + 1);
        EXPECT_TRUE(FrameForm->UndoTable[steps].HasImage);
        EXPECT_EQ(FrameForm->CurrentCopy->Image(), after) << "the copy is refreshed after the step";
        v->Undo1Click(nullptr);
        EXPECT_EQ(Pixels(v), before);
        EXPECT_EQ(Shown(v), std::make_pair(3, 2));
    }
}

TEST_F(RotateTest, FourQuarterTurnsOrTwoMirrorsGiveThePictureBack)
{
    const QImage before = Pattern(5, 3);
    TViewForm* v = Picture(before);
    const int steps = Steps(v);
    for (int i = 0; i < 4; ++i) v->N901Click(nullptr);
    EXPECT_EQ(Pixels(v), before);
    v->Revers1Click(nullptr);
    EXPECT_NE(Pixels(v), before);
    v->Revers1Click(nullptr);
    EXPECT_EQ(Pixels(v), before);
    EXPECT_EQ(Steps(v), steps + 6);
}

TEST_F(RotateTest, AZoomedPictureSwapsItsDisplayedSidesOnlyForQuarterTurnsAndTheWindowIsFitted)
{
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(t.name);
        TViewForm* v = Picture(Pattern(160, 120));
        v->SetDisplaySize(132, 176, true);
        (v->*t.handler)(nullptr);
        const auto shown = SidesSwap(t.code) ? std::make_pair(132, 176) : std::make_pair(176, 132);
        EXPECT_EQ(Shown(v), shown);
        EXPECT_EQ(Client(v), shown);
        EXPECT_EQ(Panel(0), (IntToStr(shown.first) + " * " + IntToStr(shown.second)));
        EXPECT_EQ(Panel(1), "");
        EXPECT_EQ(Pixels(v).size(), SidesSwap(t.code) ? QSize(120, 160) : QSize(160, 120)) << "the picture keeps its pixels";
    }
}

TEST_F(RotateTest, TheProgressBarFollowsTheRowsOfTheSource)
{
    struct Case {
        int rows, max, step;
    };
    for (const Case c : {Case{30, 30, 1}, Case{45, 44, 2}}) {
        SCOPED_TRACE(c.rows);
        TViewForm* v = Picture(Pattern(7, c.rows));
        TurnProgress progress;
        v->N1801Click(nullptr);
        EXPECT_EQ(progress.barMax, c.max);
        EXPECT_EQ(progress.barStep, c.step);
    }
}

TEST_F(RotateTest, CancelHalfWayLeavesPictureSizesModifiedAndHistoryAsTheyWere)
{
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(t.name);
        const QImage before = Pattern(8, 30);
        TViewForm* v = Picture(before);
        const int steps = Steps(v);
        TurnProgress progress("  50 %");
        (v->*t.handler)(nullptr);
        EXPECT_EQ(progress.titles.back(), "  50 %") << "no row is shown done after the Cancel";
        testsupport::Settle();
        EXPECT_EQ(TimerForm, nullptr);
        EXPECT_TRUE(FrameForm->AbortRequest);
        EXPECT_FALSE(FrameForm->Busy);
        EXPECT_EQ(Pixels(v), before);
        EXPECT_FALSE(v->Modified);
        EXPECT_EQ(Steps(v), steps);
        EXPECT_EQ(Shown(v), std::make_pair(8, 30));
        EXPECT_EQ(std::make_pair(v->BitmapWidth, v->BitmapHeight), std::make_pair(8, 30));
    }
}

TEST_F(RotateTest, InAreaModeTheWholePictureTurnsAndTheSelectionComesBackAtItsPlace)
{
    const QImage before = Pattern(40, 30);
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(t.name);
        TViewForm* v = Picture(before);
        FrameForm->AreaWidth = 11;
        FrameForm->AreaHeight = 9;
        v->AreaRect = Rect(4, 3, 0, 0);
        v->Areasetting1Click(nullptr);
        ASSERT_TRUE(v->AreaFrameShown);
        const TRect rect = v->AreaRect;
        (v->*t.handler)(nullptr);
        EXPECT_TRUE(v->AreaFrameShown) << "framed again on the turned picture";
        EXPECT_EQ(QRect(v->AreaRect.Left, v->AreaRect.Top, v->AreaRect.Width(), v->AreaRect.Height()),
                  QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
        v->Areasetting1Click(nullptr); // the frame leaves the picture
        EXPECT_EQ(Pixels(v), Expected(before, t.code)) << "no frame and no old selection pixels in the result";
        v->Undo1Click(nullptr);
        EXPECT_EQ(Pixels(v), before);
    }
}

TEST_F(RotateTest, ForThePrintPreviewCancelIsOffAndNoStepOrChangeIsRecorded)
{
    const QImage before = Pattern(3, 2);
    TViewForm* v = Picture(before);
    const int steps = Steps(v);
    TBitmap page;
    page.Width = 4;
    page.Height = 6;
    page.Image() = Pattern(4, 6);
    page.Changed();
    FrameForm->PreviewOpen = true;
    v->HistogramArmed = true;
    TurnProgress progress;
    v->RotateBitmap(&page, 90);
    FrameForm->PreviewOpen = false;
    EXPECT_EQ(page.Image(), Expected(Pattern(4, 6), 90));
    EXPECT_FALSE(progress.cancelEnabled);
    EXPECT_FALSE(v->Modified);
    EXPECT_EQ(Steps(v), steps);
    EXPECT_FALSE(v->HistogramArmed);
    EXPECT_EQ(Pixels(v), before);
}
