// The histogram: the sample it counts, the shares and the scale, the chart's pixels, the
// skipped request after a turn and the fresh copy when undo is off.
#include "ViewFixture.h"

#include "view/Histgram.h"

#include <gtest/gtest.h>

namespace {

// qRgb sets alpha to 255, as does QImage::pixel on an RGB32 image, so these compare whole pixel
// values.
const QRgb kBtnFace = qRgb(192, 192, 192), kBlack = qRgb(0, 0, 0);

// Tests call Open() first; the static readers then go through the global HistgramForm, which must
// not be null. Chart() returns an implicitly shared QImage by value, so a saved result keeps its
// pixels when the form draws again.
class HistogramTest : public UndoFixture {
protected:
    THistgramForm* Open()
    {
        // Uses the menu handler as a user would, then lets Settle() run before the global is read;
        // callers check the result for null.
        FrameForm->Histgram1Click(FrameForm);
        testsupport::Settle();
        return HistgramForm;
    }
    static QImage Chart() { return HistgramForm->Image1->Picture->Bitmap->Image(); }
    static QImage Filled(int w, int h, QRgb colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    // The scale label's place, as it would read with `text` written there.
    static QImage LabelReading(const char* text)
    {
        TBitmap b;
        b.Width = 244;
        b.Height = 160;
        // Axes go underneath first, so what the text leaves uncovered matches the real chart. The
        // comparison is pixel for pixel, so brush and font size have to agree with the form's own
        // label.
        b.Canvas->Draw(0, 0, HistgramForm->AxesBitmap.get());
        b.Canvas->Brush->Color = clBtnFace;
        b.Canvas->Font->Size = 8;
        // 244 - 11 and 160 - 85 give (233, 75), the corner that both this copy and Label() cut
        // from.
        b.Canvas->TextOut(244 - 11, 160 - 85, text);
        return b.Image().copy(233, 75, 11, 12);
    }
    static QImage Label() { return Chart().copy(233, 75, 11, 12); }
};

// 800 x 600 passes 400 x 300 and 200 x 150 before 100 x 75. Halving 1600 x 15 four times would
// leave a height of 0, which is held at 1, yet an empty picture stays 0 x 0.
TEST(HistogramSample, BothSidesHalveTogetherUntilNeitherExceedsAHundred)
{
    struct Case {
        int w, h, sw, sh;
    };
    const Case cases[] = {
        {800, 600, 100, 75}, {250, 40, 62, 10}, {100, 100, 100, 100}, {1600, 15, 100, 1}, {15, 1600, 1, 100}, {0, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistogramSampleSize(c.w, c.h), std::make_pair(c.sw, c.sh)) << c.w << " x " << c.h;
}

TEST(HistogramScale, TheLargestShareRoundedUpToTens)
{
    struct Case {
        int largest, scale;
    };
    for (const Case c : {Case{37, 40}, Case{40, 40}, Case{41, 50}, Case{100, 100}, Case{3, 10}}) {
        THistogramBins bins{};
        // The largest share sits in the last channel and away from bin 0, so a search that stops
        // early finds only the 1 below.
        bins[2][5] = c.largest;
        bins[0][0] = 1;
        EXPECT_EQ(HistogramScale(bins), c.scale) << c.largest;
    }
}

TEST(HistogramCount, SharesInPercentPerBinOfEightValues)
{
    TBitmap sample;
    sample.Width = 4;
    sample.Height = 2;
    // Half black, a quarter (8, 16, 255), a quarter (7, 15, 248).
    QImage& p = sample.Image();
    // p refers to the sample's own image, so these writes are what gets counted. Each of the eight
    // pixels weighs 12.5 percent.
    p.fill(qRgb(0, 0, 0));
    p.setPixel(0, 0, qRgb(8, 16, 255));
    p.setPixel(1, 0, qRgb(8, 16, 255));
    p.setPixel(2, 0, qRgb(7, 15, 248));
    p.setPixel(3, 0, qRgb(7, 15, 248));
    const THistogramBins bins = CountHistogram(sample);
    // A bin is value / 8: red 0 and 7 share bin 0 (50 + 25), red 8 starts bin 1, and blue 248 and
    // 255 both land in bin 31.
    EXPECT_EQ(bins[0][0], 75);
    EXPECT_EQ(bins[0][1], 25);
    EXPECT_EQ(bins[1][1], 25);
    EXPECT_EQ(bins[1][2], 25);
    EXPECT_EQ(bins[2][0], 50);
    EXPECT_EQ(bins[2][31], 50);
}

TEST_F(HistogramTest, TheChartsAxesTicksAndBackground)
{
    THistgramForm* h = Open();
    ASSERT_NE(h, nullptr);
    // The setting, the menu item and the button must agree once the window is open.
    EXPECT_TRUE(FrameForm->CfgHistgram);
    EXPECT_TRUE(FrameForm->Histgram1->Checked);
    EXPECT_TRUE(FrameForm->SpeedButton43->Down);
    const QImage c = Chart();
    ASSERT_EQ(c.size(), QSize(244, 160));
    struct Px {
        int x, y;
        QRgb colour;
    };
    // Pairs of neighbouring pixels pin down where a line stops: the tick at y = 75 covers x = 8
    // but not 9, and the one at x = 38 ends at y = 152.
    const Px pixels[] = {
        {10, 0, kBlack},    {10, 149, kBlack},   {233, 149, kBlack}, {233, 1, kBlack},
        {233, 0, kBtnFace}, // the polyline's end point is left out
        {6, 75, kBlack},    {8, 75, kBlack},     {9, 75, kBtnFace},  {234, 75, kBlack}, {236, 75, kBlack}, {237, 75, kBtnFace},
        {10, 150, kBlack},  {38, 152, kBlack},   {38, 153, kBtnFace}, {24, 150, kBlack}, {24, 151, kBtnFace}, {234, 152, kBlack},
        {120, 60, kBtnFace},
    };
    for (const Px& p : pixels) EXPECT_EQ(c.pixel(p.x, p.y), p.colour) << p.x << ", " << p.y;
}

TEST_F(HistogramTest, AllWhiteScalesToAHundredAndTwoColoursToFifty)
{
    NewPictureOf(Filled(120, 80, qRgb(255, 255, 255)));
    ASSERT_NE(Open(), nullptr);
    // The label shows half the scale: all white puts 100 percent in one bin, hence 50.
    EXPECT_EQ(Label(), LabelReading("50"));
    const QImage white = Chart();
    // Blue drawn last runs along the base line to the last bin.
    EXPECT_EQ(white.pixel(13, 149), qRgb(0, 0, 255));
    EXPECT_EQ(white.pixel(219, 149), qRgb(0, 0, 255));
    EXPECT_EQ(white.pixel(229, 10), qRgb(0, 0, 255)) << "and rises to the top at its last point";

    QImage halves = Filled(120, 80, qRgb(255, 255, 255));
    // The left 60 of 120 columns turn black, so the first and last bins hold 50 percent each and
    // the label drops to 25.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x) halves.setPixel(x, y, qRgb(0, 0, 0));
    NewPictureOf(halves);
    EXPECT_EQ(Label(), LabelReading("25"));
    EXPECT_EQ(Chart().pixel(13, 0), qRgb(0, 0, 255)) << "50 of a scale of 50 reaches the top";
}

TEST_F(HistogramTest, OneRequestIsSkippedAfterTheFlagIsCleared)
{
    TViewForm* v = NewPictureOf(Filled(50, 50, qRgb(255, 255, 255)));
    ASSERT_NE(Open(), nullptr);
    const QImage white = Chart();
    // The cleared flag uses up one redraw request: the chart stays white although the picture is
    // now black, and the flag is set again. The next request draws.
    v->HistogramArmed = false;
    ChangePicture(v, 50, 50, 0x000000);
    EXPECT_EQ(Chart(), white);
    EXPECT_TRUE(v->HistogramArmed);
    v->UpdateImageState(true);
    EXPECT_NE(Chart(), white);
}

TEST_F(HistogramTest, WithUndoOffOpeningTakesACopyWithoutTheSelectionFrame)
{
    TViewForm* v = NewPictureOf(Filled(200, 150, qRgb(255, 255, 255)));
    FrameForm->CfgCanUndo = false;
    // Emptying the copy first proves that its later content was taken by opening the histogram.
    FrameForm->CurrentCopy->Width = 0;
    v->Areasetting1Click(v);
    const QImage framed = Pixels(v);
    // Without a visible frame here the checks below would pass for nothing.
    ASSERT_NE(framed, Filled(200, 150, qRgb(255, 255, 255)));
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(FrameForm->CurrentCopy->Image(), Filled(200, 150, qRgb(255, 255, 255)));
    EXPECT_EQ(Pixels(v), framed) << "the frame is back";
    EXPECT_EQ(Label(), LabelReading("50"));
}

TEST_F(HistogramTest, NoPixelsShowTheEmptyChartAndTheLastCloseEmptiesIt)
{
    TViewForm* v = NewPictureOf(Filled(50, 50, qRgb(255, 255, 255)));
    ASSERT_NE(Open(), nullptr);
    const QImage axes = HistgramForm->AxesBitmap->Image();
    // Curves must be showing, or equality with the bare axes would mean nothing later.
    ASSERT_NE(Chart(), axes);
    FrameForm->CurrentCopy->Width = 0;
    HistgramForm->DrawHistogram();
    EXPECT_EQ(Chart(), axes);
    v->UpdateImageState(true);
    ASSERT_NE(Chart(), axes);
    v->Modified = false;
    v->Close();
    testsupport::Settle();
    EXPECT_EQ(Chart(), axes);
}

TEST_F(HistogramTest, ItReopensAtTheNextStartWhereItWasAndTheToggleClosesIt)
{
    THistgramForm* h = Open();
    ASSERT_NE(h, nullptr);
    // Read before Restart(), since h points to the form from before it.
    const int left = h->Left, top = h->Top;
    Restart();
    ASSERT_NE(HistgramForm, nullptr);
    EXPECT_EQ(std::make_pair(int(HistgramForm->Left), int(HistgramForm->Top)), std::make_pair(left, top));
    FrameForm->SpeedButton43Click(FrameForm);
    testsupport::Settle();
    EXPECT_EQ(HistgramForm, nullptr);
    EXPECT_FALSE(FrameForm->CfgHistgram);
    EXPECT_FALSE(FrameForm->SpeedButton43->Down);
    EXPECT_FALSE(FrameForm->Histgram1->Checked);
}

} // namespace
