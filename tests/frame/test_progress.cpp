// The progress protocol of long operations and the progress window itself.
#include "FrameFixture.h"

#include "frame/Timer.h"

#include <QCloseEvent>
#include <QTest>

namespace {
// Drives TProgress and the window it shows through whole operations: construct it, call UnitDone
// once per unit while Aborted is false, then Close it or leave the scope. TimerForm and the main
// form's Busy and AbortRequest are the shared state the tests watch. Closing ends Busy at once,
// while the tests call Settle before they expect TimerForm to be null.
struct StepCase {
    int units, step, max;
};
} // namespace

TEST_F(FrameTest, ProgressBarEndsExactlyFullWhateverTheUnitCount)
{
    Start();
    // The rows fit a step of a twentieth of the units, at least 1, and a maximum of the whole
    // steps that fit: 45 / 20 gives step 2, 45 / 2 gives 22 steps, so the maximum is 44. The one
    // unit left over, or the 19 of 1019, must not move the bar.
    for (StepCase c : {StepCase{10, 1, 10}, StepCase{45, 2, 44}, StepCase{1000, 50, 1000}, StepCase{1019, 50, 1000}}) {
        TProgress progress("Drawing test", c.units);
        ASSERT_NE(TimerForm, nullptr);
        EXPECT_TRUE(FrameForm->Busy);
        EXPECT_EQ(TimerForm->Caption, "Drawing test");
        EXPECT_EQ(TimerForm->ProgressBar1->Step, c.step) << c.units;
        EXPECT_EQ(TimerForm->ProgressBar1->Max, c.max) << c.units;
        int steps = 0, last = 0;
        for (int k = 0; k < c.units && !progress.Aborted(); ++k) {
            progress.UnitDone();
            if (TimerForm->ProgressBar1->Position != last) ++steps;
            last = TimerForm->ProgressBar1->Position;
        }
        EXPECT_EQ(TimerForm->ProgressBar1->Position, c.max) << c.units << ": the bar is full, not started over";
        EXPECT_EQ(steps, c.max / c.step) << c.units;
        EXPECT_EQ(TimerForm->Caption, "  100 %");
        progress.Close();
        EXPECT_FALSE(FrameForm->Busy);
        testsupport::Settle();
        EXPECT_EQ(TimerForm, nullptr) << "the window frees itself";
    }
}

TEST_F(FrameTest, CancelStopsTheOperationAndBusyEndsWithTheWindow)
{
    Start();
    FrameForm->AbortRequest = true;
    int done = 0;
    {
        TProgress progress("Turning a.bmp", 100);
        EXPECT_FALSE(FrameForm->AbortRequest) << "showing the window clears an old request";
        EXPECT_TRUE(TimerForm->Button1->Enabled);
        for (int k = 0; k < 100 && !progress.Aborted(); ++k) {
            // The click lands before unit 30 is counted, so that unit still completes and done
            // reaches 31 before Aborted is asked again.
            if (k == 30) QTest::mouseClick(TimerForm->Button1->Widget(), Qt::LeftButton);
            ++done;
            progress.UnitDone();
        }
        EXPECT_TRUE(FrameForm->AbortRequest);
    }
    EXPECT_EQ(done, 31) << "the unit under way finishes, then the loop stops";
    EXPECT_FALSE(FrameForm->Busy);
    EXPECT_TRUE(FrameForm->AbortRequest) << "kept until the next progress window";
}

TEST_F(FrameTest, EscapePressesCancelAndCancelCanBeDisabled)
{
    Start();
    {
        TProgress progress("x", 10);
        QTest::keyClick(TimerForm->Button1->Widget(), Qt::Key_Escape);
        EXPECT_TRUE(progress.Aborted());
    }
    {
        TProgress progress("x", 10, false);
        EXPECT_FALSE(TimerForm->Button1->Enabled);
    }
}

TEST_F(FrameTest, MenuCommandsDoNothingDuringAnOperation)
{
    Start();
    TProgress progress("x", 10);
    FrameForm->Exit1->Action()->trigger();
    testsupport::Settle();
    EXPECT_FALSE(Application->Terminated());
    progress.Close();
    EXPECT_FALSE(FrameForm->Busy);
}

TEST_F(FrameTest, ACloseRequestDuringAnOperationCountsAsCancel)
{
    Start();
    TProgress progress("Drawing a.bmp", 10);
    QCloseEvent request; // what a window manager's close sends
    // sendEvent delivers the event before it returns; Settle then gives a window that wrongly
    // frees itself the time to vanish.
    QCoreApplication::sendEvent(TimerForm->Handle(), &request);
    testsupport::Settle();
    ASSERT_NE(TimerForm, nullptr) << "the window stays while the operation runs";
    EXPECT_TRUE(TimerForm->Visible);
    EXPECT_TRUE(FrameForm->Busy);
    EXPECT_TRUE(progress.Aborted());
    progress.Close();
    EXPECT_FALSE(FrameForm->Busy);
    testsupport::Settle();
    EXPECT_EQ(TimerForm, nullptr);
}
