// The Effect menu's commands and the frame they share: dialog, no-change values, progress
// window and Cancel, the selection, write-back, Modified and the undo step.
#include "ViewFixture.h"

#include "frame/Timer.h"
#include "view/Bright.h"
#include "view/Contrast.h"
#include "view/Framing.h"
#include "view/MonoColor.h"
#include "view/RGB.h"

#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

// A picture whose every pixel differs from its neighbours.
QRgb Pattern(int x, int y) { return qRgb((x * 7) & 0xFF, (y * 11) & 0xFF, (x * 3 + y * 5) & 0xFF); }

using Answer = testsupport::ScriptedModals::Answer;

// Answers to the filters' dialogs: set the controls, then the button the user presses. A
// dialog without its controls fails the test and is cancelled.
template <class Form>
Answer Setting(std::function<bool(Form&)> set)
{
    // The template argument says which dialog is expected, and set returns false when a control it
    // needs is missing. The function is captured by value, because the answer runs after Setting
    // has returned.
    return [set](ModalCall& c) {
        auto* d = dynamic_cast<Form*>(c.form);
        if (!d || !set(*d)) {
            ADD_FAILURE() << "not the dialog expected: " << c.text.str();
            return mrCancel;
        }
        // The result is stored in the form and also returned, as if OK had been pressed. No button
        // is clicked here.
        c.form->ModalResult = mrOk;
        return mrOk;
    };
}
// Brightness, both outlines, edge, noise, posterisation and mosaic are all answered through this
// one form with its single bar, so the meaning of position depends on the command.
Answer Slider(int position)
{
    return Setting<TBrightForm>([position](TBrightForm& d) {
        if (!d.TrackBar1) return false;
        d.TrackBar1->Position = position;
        return true;
    });
}
Answer Contrast(int a, int b)
{
    return Setting<TContrastForm>([a, b](TContrastForm& d) {
        if (!d.TrackBar1 || !d.TrackBar2) return false;
        d.TrackBar1->Position = a;
        d.TrackBar2->Position = b;
        return true;
    });
}
// The bars take the offsets in the order red, green, blue; negative values darken a channel.
Answer Offsets(int r, int g, int b)
{
    return Setting<TRGBForm>([r, g, b](TRGBForm& d) {
        if (!d.TrackBar1 || !d.TrackBar2 || !d.TrackBar3) return false;
        d.TrackBar1->Position = r;
        d.TrackBar2->Position = g;
        d.TrackBar3->Position = b;
        return true;
    });
}
// OK on the dialog as the settings load it.
Answer Ok()
{
    // Leaves the controls alone, so the command works with the Cfg values that SetUp or the test
    // has put into FrameForm.
    return [](ModalCall& c) {
        c.form->ModalResult = mrOk;
        return mrOk;
    };
}
Answer Cancel()
{
    return [](ModalCall& c) {
        c.form->ModalResult = mrCancel;
        return mrCancel;
    };
}

using Handler = void (TViewForm::*)(TObject*);

// One row of the tables the tests run through. The handler is a pointer to a member, so Run can
// call any command on any window.
struct Command {
    const char* name;
    Handler handler;
    Answer answer;     // null: the command has no dialog
    bool alwaysBack;   // the selection goes back even after a cancel
};

// Every command with parameters that change the pattern.
std::vector<Command> Commands()
{
    // The values stay clear of those that mean no change, since the tests expect an altered
    // picture and one undo step from every row. Outlines, blur and negative are the rows with
    // alwaysBack set.
    return {
        {"brightness", &TViewForm::Bright1Click, Slider(40), false},
        {"contrast", &TViewForm::Contrast1Click, Contrast(30, 20), false},
        {"outline", &TViewForm::Sobel1Click, Slider(50), true},
        {"outline drawing", &TViewForm::PaintSobel1Click, Slider(50), true},
        {"edge", &TViewForm::Edge1Click, Slider(50), false},
        {"blur", &TViewForm::Flat1Click, nullptr, true},
        {"noise", &TViewForm::Median1Click, Slider(100), false},
        {"posterisation", &TViewForm::Posterisation1Click, Slider(2), false},
        {"mosaic", &TViewForm::Mosaic1Click, Slider(3), false},
        {"negative", &TViewForm::Negative1Click, nullptr, true},
        {"rgb", &TViewForm::RGB1Click, Offsets(30, -20, 10), false},
        {"single colour", &TViewForm::MonoColor1Click, Ok(), false},
        {"frame", &TViewForm::Framing1Click, Ok(), false},
    };
}

// The captions the progress window takes while it lives, in order; on request the Cancel
// button is pressed, through the message loop, once a number of units are shown done.
class ProgressWatch : public QObject {
public:
    // The filter sits on the application, because the progress window does not exist yet when the
    // watch is made. A watch must therefore be created before the command runs.
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    // `also` runs just before the press.
    void CancelAfter(int units, std::function<void()> also = nullptr)
    {
        // The press comes when exactly this many units are shown. The captions only grow in
        // number, so the count is met once.
        cancelAfter_ = units;
        also_ = std::move(also);
    }
    std::vector<std::string> captions; // the first is the verb and subject, then the percentages
    std::vector<int> positions;        // the bar with each caption
    bool Shown() const { return !captions.empty(); }
    // The first caption names the subject and counts no unit: "Drawing x" followed by "  10 %"
    // gives 1.
    int UnitsShown() const { return captions.empty() ? 0 : static_cast<int>(captions.size()) - 1; }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // Title changes of other windows pass by. TimerForm is tested before its handle is used,
        // because it is null while no command is running.
        if (e->type() != QEvent::WindowTitleChange || !TimerForm || obj != TimerForm->Handle()) return false;
        captions.push_back(TimerForm->Caption.get().str());
        positions.push_back(TimerForm->ProgressBar1->Position);
        // The zero timer puts the click off until the message loop runs, instead of pressing the
        // button inside the title change. The command sees the Cancel only if it handles messages
        // between its units.
        if (UnitsShown() == cancelAfter_)
            QTimer::singleShot(0, [this] {
                // also_ runs before the press, while the command is still under way. TimerForm is
                // tested again, since the window may have gone between setting the timer and its
                // firing.
                if (also_) also_();
                if (TimerForm) QTest::mouseClick(TimerForm->Button1->Widget(), Qt::LeftButton);
            });
        return false;
    }

private:
    // -1 can never equal a number of units, so a watch without CancelAfter only records.
    int cancelAfter_ = -1;
    std::function<void()> also_;
};

// Fixture with fixed settings for the dialogs that are answered by a plain OK, so that their
// results do not depend on stored settings.
class FilterTest : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // Colours here have blue in the high byte and red in the low one, so this is pure blue, as
        // the pixel test for the single colour confirms.
        FrameForm->CfgMonoColor = 0xFF0000;
        FrameForm->CfgMonochrome = false;
        FrameForm->CfgFramingShape = true;
        FrameForm->CfgFramingWidth = 3;
        FrameForm->CfgFramingRatio = 200;
    }
    // Writes the pixels straight into the bitmap and refreshes the window afterwards. The picture
    // then starts unmodified and without an undo step, which the tests on cancelling rely on.
    TViewForm* Picture(const QImage& pixels)
    {
        TViewForm* v = NewPicture(pixels.width(), pixels.height());
        QImage& image = v->Image1->Picture->Bitmap->Image();
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) image.setPixel(x, y, pixels.pixel(x, y));
        v->UpdateImageState(true);
        return v;
    }
    static QImage PatternImage(int w, int h)
    {
        QImage out(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.setPixel(x, y, Pattern(x, y));
        return out;
    }
    // The command as the menu runs it, its dialog answered.
    static void Run(TViewForm* v, const Command& c, Answer answer = nullptr)
    {
        // An answer passed in takes the place of the command's own. With neither, no dialog is
        // expected. The script lives only for this call, so it must be used up by the time the
        // handler returns.
        testsupport::ScriptedModals modals;
        if (answer) modals.Expect(answer);
        else if (c.answer) modals.Expect(c.answer);
        (v->*c.handler)(nullptr);
        EXPECT_TRUE(modals.AllAnswered()) << c.name;
    }
    // The undo steps the window owns.
    static int Steps(TViewForm* v) { return FrameForm->UndoOwner == v->Serial ? FrameForm->UndoCount : 0; }
    // The size goes in through FrameForm and the corner through AreaRect, then the menu command
    // sets the frame. The same command removes the frame when called again, which is how the tests
    // end a selection.
    static void SelectArea(TViewForm* v, int left, int top, int width, int height)
    {
        FrameForm->AreaWidth = width;
        FrameForm->AreaHeight = height;
        v->AreaRect = Rect(left, top, 0, 0);
        v->Areasetting1Click(nullptr);
    }
};

} // namespace

TEST_F(FilterTest, AFinishedFilterMarksThePictureAndRecordsOneStepWithItsImage)
{
    for (const Command& c : Commands()) {
        SCOPED_TRACE(c.name);
        const QImage before = PatternImage(40, 30);
        TViewForm* v = Picture(before);
        // The count before the run is also the index of the step that the run adds, as used for
        // UndoTable below.
        const int steps = Steps(v);
        ProgressWatch watch;
        Run(v, c);
        testsupport::Settle();
        // An ASSERT, because captions.front() on an empty list would be undefined.
        ASSERT_TRUE(watch.Shown());
        EXPECT_EQ(watch.captions.front(), "Drawing " + v->Caption.get().str());
        EXPECT_FALSE(FrameForm->Busy);
        EXPECT_EQ(TimerForm, nullptr) << "the progress window is gone";
        EXPECT_TRUE(v->Modified);
        EXPECT_NE(Pixels(v), before);
        ASSERT_EQ(Steps(v), steps + 1);
        EXPECT_TRUE(FrameForm->UndoTable[steps].HasImage);
        v->Undo1Click(nullptr);
        EXPECT_EQ(Pixels(v), before) << "undo brings the picture back";
    }
}

// The second filter works on the result of the first, so the steps must come back in reverse
// order: first the negative, then the untouched picture.
TEST_F(FilterTest, TwoFiltersInARowAreUndoneStepByStep)
{
    const QImage before = PatternImage(30, 20);
    TViewForm* v = Picture(before);
    v->Negative1Click(nullptr);
    const QImage negative = Pixels(v);
    EXPECT_TRUE(v->Undo1->Enabled) << "the window's copy and undo command are refreshed";
    v->Flat1Click(nullptr);
    ASSERT_EQ(Steps(v), 2);
    v->Undo1Click(nullptr);
    EXPECT_EQ(Pixels(v), negative);
    v->Undo1Click(nullptr);
    EXPECT_EQ(Pixels(v), before);
}

TEST_F(FilterTest, OnASelectionOnlyTheSelectionChangesAsIfItWereThePicture)
{
    // A selection of 21 x 17 display pixels at 100 %: its block leaves out the last column and row.
    const TRect block = Rect(5, 4, 5 + 20, 4 + 16);
    const QImage before = PatternImage(40, 30);
    const QImage part = before.copy(block.Left, block.Top, block.Width(), block.Height());
    for (const Command& c : Commands()) {
        SCOPED_TRACE(c.name);
        // The reference is the same command on a picture made of the selected part alone. A filter
        // that looks at neighbouring pixels must therefore treat the edge of the selection like
        // the edge of a picture.
        TViewForm* alone = Picture(part);
        Run(alone, c);
        const QImage expected = Pixels(alone);

        TViewForm* v = Picture(before);
        // One more in each direction than the block: 21 x 17 selects the 20 x 16 pixels of block,
        // which the two asserts confirm.
        SelectArea(v, block.Left, block.Top, block.Width() + 1, block.Height() + 1);
        ASSERT_EQ(v->SelectionBlock().Right, block.Right);
        ASSERT_EQ(v->SelectionBlock().Bottom, block.Bottom);
        Run(v, c);
        testsupport::Settle();
        v->Areasetting1Click(nullptr); // the frame leaves the picture
        const QImage after = Pixels(v);
        int outside = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) {
                // Left and top belong to the block, right and bottom do not: columns 5 to 24 and
                // rows 4 to 19.
                const bool in = x >= block.Left && x < block.Right && y >= block.Top && y < block.Bottom;
                // Adds 1 for each changed pixel, so a filter that spills over gives one failure
                // with a count instead of up to 880 separate ones.
                if (!in) outside += after.pixel(x, y) != before.pixel(x, y);
            }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(after.copy(block.Left, block.Top, block.Width(), block.Height()), expected);
        EXPECT_TRUE(v->Modified);
    }
}

TEST_F(FilterTest, CancelInTheProgressWindowLeavesPictureModifiedAndHistoryAsTheyWere)
{
    for (const Command& c : Commands()) {
        SCOPED_TRACE(c.name);
        // 90 rows leave work to do after the first unit, so the Cancel falls in the middle of the
        // filter.
        const QImage before = PatternImage(30, 90);
        TViewForm* v = Picture(before);
        const int steps = Steps(v);
        ProgressWatch watch;
        watch.CancelAfter(1);
        Run(v, c);
        EXPECT_EQ(watch.UnitsShown(), 1) << "no unit is shown done after the Cancel";
        EXPECT_TRUE(FrameForm->AbortRequest);
        // Busy must be down as soon as the command returns. The progress window may still be there
        // and is checked only after the messages have been handled.
        EXPECT_FALSE(FrameForm->Busy);
        EXPECT_EQ(Pixels(v), before);
        EXPECT_FALSE(v->Modified);
        EXPECT_EQ(Steps(v), steps);
        testsupport::Settle();
        EXPECT_EQ(TimerForm, nullptr);
    }
}

TEST_F(FilterTest, AfterACancelOnlyNegativeBlurAndTheOutlinesPutTheSelectionBack)
{
    const QImage before = PatternImage(40, 90);
    // The same colour as the 0x030201 set below: red 1 is in its low byte and blue 3 in its high
    // byte.
    const QRgb marker = qRgb(1, 2, 3);
    for (const Command& c : Commands()) {
        SCOPED_TRACE(c.name);
        TViewForm* v = Picture(before);
        SelectArea(v, 0, 0, 40, 60);
        ASSERT_TRUE(v->AreaFrameShown);
        ProgressWatch watch;
        // A mark in the work bitmap, inside the frame, shows whether the work bitmap went back.
        watch.CancelAfter(1, [] { FrameForm->WorkBitmap->Canvas->Pixels[5][5] = 0x030201; });
        Run(v, c);
        ASSERT_TRUE(watch.Shown());
        // The mark reaches the picture only when the work bitmap is written back, so its presence
        // must match alwaysBack exactly. A cancelled blur shows it, a cancelled mosaic does not.
        EXPECT_EQ(Pixels(v).pixel(5, 5) == marker, c.alwaysBack);
        EXPECT_TRUE(v->AreaFrameShown) << "framed still, or framed again";
        EXPECT_FALSE(v->Modified);
        v->Areasetting1Click(nullptr);
    }
}

TEST_F(FilterTest, ACancelledDialogSetsAbortRequestAndChangesNothing)
{
    const QImage before = PatternImage(20, 20);
    for (const Command& c : Commands()) {
        if (!c.answer) continue;
        SCOPED_TRACE(c.name);
        for (bool area : {false, true}) {
            TViewForm* v = Picture(before);
            if (area) SelectArea(v, 2, 2, 10, 10);
            // Cleared first, so that a true afterwards can only come from this cancelled dialog.
            FrameForm->AbortRequest = false;
            ProgressWatch watch;
            Run(v, c, Cancel());
            EXPECT_TRUE(FrameForm->AbortRequest);
            EXPECT_FALSE(watch.Shown());
            EXPECT_EQ(Steps(v), 0);
            EXPECT_FALSE(v->Modified);
            if (area) {
                EXPECT_TRUE(v->AreaFrameShown) << "the selection is not put back";
                v->Areasetting1Click(nullptr);
            }
            EXPECT_EQ(Pixels(v), before);
        }
    }
}

TEST_F(FilterTest, NoChangeValuesRunNothingAndKeepAbortRequest)
{
    const std::vector<Command> cases = {
        {"brightness 0", &TViewForm::Bright1Click, Slider(0), false},
        {"contrast 0, 0", &TViewForm::Contrast1Click, Contrast(0, 0), false},
        {"edge 0", &TViewForm::Edge1Click, Slider(0), false},
        {"outline 0", &TViewForm::Sobel1Click, Slider(0), true},
        {"outline drawing 0", &TViewForm::PaintSobel1Click, Slider(0), true},
        {"rgb 0, 0, 0", &TViewForm::RGB1Click, Offsets(0, 0, 0), false},
    };
    const QImage before = PatternImage(20, 20);
    for (const Command& c : cases)
        for (bool abort : {false, true}) {
            SCOPED_TRACE(c.name);
            TViewForm* v = Picture(before);
            // Both starting values are tried: a command that set the flag to a fixed value would
            // fail in one of the two passes.
            FrameForm->AbortRequest = abort;
            ProgressWatch watch;
            Run(v, c);
            EXPECT_FALSE(watch.Shown());
            EXPECT_EQ(FrameForm->AbortRequest, abort);
            EXPECT_EQ(Steps(v), 0);
            EXPECT_FALSE(v->Modified);
            EXPECT_EQ(Pixels(v), before);
        }
}

TEST_F(FilterTest, TheLowestValuesOfNoiseRemovalMosaicAndPosterisationStillRun)
{
    // These lowest positions still mean work: posterisation 1, for example, leaves two levels in
    // each channel.
    const std::vector<Command> cases = {
        {"noise 0", &TViewForm::Median1Click, Slider(0), false},
        {"mosaic 2", &TViewForm::Mosaic1Click, Slider(2), false},
        {"posterisation 1", &TViewForm::Posterisation1Click, Slider(1), false},
    };
    for (const Command& c : cases) {
        SCOPED_TRACE(c.name);
        TViewForm* v = Picture(PatternImage(20, 20));
        ProgressWatch watch;
        Run(v, c);
        EXPECT_TRUE(watch.Shown());
        EXPECT_TRUE(v->Modified);
        EXPECT_EQ(Steps(v), 1);
    }
}

TEST_F(FilterTest, TheProgressFollowsEachFiltersUnitsAndPercentRule)
{
    struct Case {
        const char* name;
        Handler handler;
        Answer answer;
        int width, height;
        std::vector<std::string> percents; // the captions after the first
        int barEnd;                        // the bar's last position
    };
    // Builds the captions exactly as shown, with two blanks in front: 10 becomes "  10 %".
    auto percents = [](std::initializer_list<int> values) {
        std::vector<std::string> out;
        for (int p : values) out.push_back("  " + std::to_string(p) + " %");
        return out;
    };
    FrameForm->CfgFramingWidth = 1;
    const Case cases[] = {
        {"negative, a unit a row", &TViewForm::Negative1Click, nullptr, 5, 10,
         percents({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}), 10},
        // four block rows of 30, 30, 30 and 10 rows
        {"mosaic 30 on 100 rows", &TViewForm::Mosaic1Click, Slider(30), 50, 100, percents({30, 60, 90, 100}), 4},
        // rows 1 .. 8 of 10: the bar stops short of its end
        {"outline", &TViewForm::Sobel1Click, Slider(50), 5, 10, percents({10, 20, 30, 40, 50, 60, 70, 80}), 8},
        // one row or column a band
        {"frame of width 1", &TViewForm::Framing1Click, Ok(), 200, 150, percents({25, 50, 75, 100}), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TViewForm* v = Picture(PatternImage(c.width, c.height));
        ProgressWatch watch;
        Run(v, Command{c.name, c.handler, c.answer, false});
        ASSERT_TRUE(watch.Shown());
        // The first caption is skipped because it names the subject. The whole list is compared,
        // so a missing, repeated or extra percentage fails.
        EXPECT_EQ(std::vector<std::string>(watch.captions.begin() + 1, watch.captions.end()), c.percents);
        EXPECT_EQ(watch.positions.back(), c.barEnd);
    }
}

TEST_F(FilterTest, AFrameWiderThanHalfThePictureStopsItsBandsAtTheMiddle)
{
    // Wider than half of 20 x 21, so opposite bands would overlap if they were not stopped at the
    // middle.
    FrameForm->CfgFramingWidth = 30;
    TViewForm* v = Picture(PatternImage(20, 21));
    ProgressWatch watch;
    Run(v, Command{"frame", &TViewForm::Framing1Click, Ok(), false});
    // 10 rows on top, 10 columns left, 11 rows at the bottom, 10 columns right: 41 of 120
    ASSERT_TRUE(watch.Shown());
    // Both divisions drop the remainder: 4100 / 30 is 136, and 136 / 4 is 34. The total stays at
    // four bands of 30, so the display ends well short of 100.
    EXPECT_EQ(watch.captions.back(), "  34 %"); // (41 * 100 / 30) / 4
    EXPECT_TRUE(v->Modified);
}

namespace {

QImage Filled(int w, int h, QRgb c)
{
    QImage out(w, h, QImage::Format_RGB32);
    out.fill(c);
    return out;
}
// Takes the image by value, so the caller's picture is not changed by the pixels set here.
QImage With(QImage image, std::initializer_list<std::pair<QPoint, QRgb>> pixels)
{
    for (const auto& [at, c] : pixels) image.setPixel(at, c);
    return image;
}
QRgb Grey(int v) { return qRgb(v, v, v); }

} // namespace

TEST_F(FilterTest, EachCommandGivesItsFiltersPixels)
{
    struct Case {
        const char* name;
        Handler handler;
        Answer answer;
        QImage before;
        std::function<void(const QImage&)> check;
    };
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    // Columns 0 to 2 black, 3 to 5 white, so the only border runs between columns 2 and 3.
    auto halves = [&] {
        QImage out = Filled(6, 4, white);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x) out.setPixel(x, y, black);
        return out;
    };
    FrameForm->CfgFramingWidth = 2;
    // Brightness 50 multiplies by 1.5 and stops at 255, so 200 gives 255; -50 divides by 1.5 and
    // drops the fraction, so 200 gives 133. For the single colour, the grey value 0.299 * 100 +
    // 0.587 * 50 + 0.114 * 200 is about 82, which goes to red and green while blue is full.
    const Case cases[] = {
        {"brightness 50", &TViewForm::Bright1Click, Slider(50), Filled(3, 3, qRgb(100, 200, 50)),
         [](const QImage& r) { EXPECT_EQ(r, Filled(3, 3, qRgb(150, 255, 75))); }},
        {"brightness -50", &TViewForm::Bright1Click, Slider(-50), Filled(3, 3, qRgb(200, 100, 0)),
         [](const QImage& r) { EXPECT_EQ(r, Filled(3, 3, qRgb(133, 66, 0))); }},
        {"contrast 50, 0", &TViewForm::Contrast1Click, Contrast(50, 0), Filled(3, 3, qRgb(100, 200, 20)),
         [](const QImage& r) { EXPECT_EQ(r, Filled(3, 3, qRgb(124, 248, 24))); }},
        {"negative", &TViewForm::Negative1Click, nullptr, Filled(3, 3, qRgb(10, 20, 30)),
         [](const QImage& r) { EXPECT_EQ(r, Filled(3, 3, qRgb(245, 235, 225))); }},
        {"posterisation 1", &TViewForm::Posterisation1Click, Slider(1), Filled(3, 3, qRgb(127, 128, 200)),
         [](const QImage& r) { EXPECT_EQ(r, Filled(3, 3, qRgb(0, 255, 255))); }},
        {"rgb -255, 0, 255", &TViewForm::RGB1Click, Offsets(-255, 0, 255), Filled(3, 3, qRgb(10, 20, 30)),
         [](const QImage& r) { EXPECT_EQ(r, Filled(3, 3, qRgb(0, 20, 255))); }},
        {"single colour blue", &TViewForm::MonoColor1Click, Ok(), Filled(3, 3, qRgb(100, 50, 200)),
         [](const QImage& r) { EXPECT_EQ(r, Filled(3, 3, qRgb(82, 82, 255))); }},
        {"edge on a uniform picture", &TViewForm::Edge1Click, Slider(100), Filled(5, 5, Grey(90)),
         [](const QImage& r) { EXPECT_EQ(r, Filled(5, 5, Grey(90))); }},
        {"noise 0, a lone white pixel", &TViewForm::Median1Click, Slider(0),
         With(Filled(5, 5, black), {{{2, 2}, white}}), [&](const QImage& r) { EXPECT_EQ(r, Filled(5, 5, black)); }},
        {"blur of a white pixel", &TViewForm::Flat1Click, nullptr, With(Filled(5, 5, black), {{{2, 2}, white}}),
         [&](const QImage& r) {
             // The mean over 3 x 3 pixels with one white among them: 255 / 9 = 28.3, stored as 28.
             // The corner (0, 0) does not touch the white pixel and stays black.
             EXPECT_EQ(r.pixel(1, 1), Grey(28));
             EXPECT_EQ(r.pixel(2, 2), Grey(28));
             EXPECT_EQ(r.pixel(0, 0), black);
         }},
        {"mosaic larger than the picture", &TViewForm::Mosaic1Click, Slider(50),
         With(PatternImage(7, 5), {{{0, 0}, qRgb(1, 2, 3)}}),
         [](const QImage& r) { EXPECT_EQ(r, Filled(7, 5, qRgb(1, 2, 3))); }},
        {"outline 50 of black and white halves", &TViewForm::Sobel1Click, Slider(50), halves(),
         [&](const QImage& r) {
             // The outline is black on white and covers the pixels on both sides of the border.
             // The rest of the black half turns white.
             for (int x = 0; x < 6; ++x) EXPECT_EQ(r.pixel(x, 2), x == 2 || x == 3 ? black : white) << x;
         }},
        {"outline drawing of a uniform picture", &TViewForm::PaintSobel1Click, Slider(50),
         Filled(5, 5, qRgb(10, 120, 230)), [](const QImage& r) { EXPECT_EQ(r, Filled(5, 5, qRgb(10, 120, 230))); }},
        {"frame of width 2, light from the left", &TViewForm::Framing1Click, Ok(), Filled(10, 10, Grey(100)),
         [](const QImage& r) {
             // With the ratio of 200 from SetUp, the left side doubles 100 and the right side
             // halves it. Top and bottom use the weaker factor 1.5: 150 above, and 100 / 1.5 =
             // 66.7, stored as 66, below.
             EXPECT_EQ(r.pixel(4, 0), Grey(150)) << "top";
             EXPECT_EQ(r.pixel(0, 4), Grey(200)) << "left";
             EXPECT_EQ(r.pixel(4, 9), Grey(66)) << "bottom";
             EXPECT_EQ(r.pixel(9, 4), Grey(50)) << "right";
             EXPECT_EQ(r.pixel(4, 4), Grey(100)) << "inside";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TViewForm* v = Picture(c.before);
        Run(v, Command{c.name, c.handler, c.answer, false});
        c.check(Pixels(v));
    }
}
