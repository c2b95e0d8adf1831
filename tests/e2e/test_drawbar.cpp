// The drawing bar as a user sees and uses it: its glyphs and colour chart, colours picked from
// the chart and from the colour dialog, the pen width's sample, and hiding the bar and bringing
// it back from the Window menu.
#include "E2E.h"

#include <fstream>
#include <iterator>

namespace e2e {
namespace {

constexpr QRgb kRed = 0xFFFF0000, kLime = 0xFF00FF00, kBlack = 0xFF000000;

// Places inside the bar as the form designs them (left, top).
const QPoint kChart(9, 318), kPenSwatch(5, 144), kFillSwatch(5, 176), kPenDialog(35, 144), kSample(7, 210),
    kWidthUp(50, 213), kHideButton(35, 240);
const QPoint kSwatchMiddle(12, 12);

// The chart as the form resource holds it: the picture's hex data after Image2, past the
// class name ("TBitmap" after its length byte) and the file's byte count, read by Qt.
QImage FormChart()
{
    std::ifstream in(SourceFile("forms/MdiFrame.dfm"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t image = text.find("object Image2: TImage");
    const size_t open = text.find("Picture.Data = {", image), close = text.find('}', open);
    if (image == std::string::npos || open == std::string::npos || close == std::string::npos) return {};
    QByteArray hex;
    for (size_t i = open + 16; i < close; ++i)
        if (std::isxdigit(static_cast<unsigned char>(text[i]))) hex += text[i];
    const QByteArray data = QByteArray::fromHex(hex);
    return QImage::fromData(data.mid(1 + 7 + 4), "BMP").convertToFormat(QImage::Format_RGB32);
}

// A button's glyph as its file holds it, one half, with the key colour left transparent.
QImage Glyph(int button, bool enabled)
{
    const QImage file = DecodeWithQt(SourceFile("data/glyphs/SpeedButton" + std::to_string(button) + ".bmp"));
    QImage half = file.copy(enabled ? 0 : 16, 0, 16, 16).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = file.pixel(0, 15);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (half.pixel(x, y) == key) half.setPixel(x, y, 0);
    return half;
}

class DrawBar : public E2ETest {
protected:
    // Starts the program and finds the bar by its chart; false when it is not shown.
    bool StartWithBar()
    {
        chart_ = FormChart();
        if (chart_.size() != QSize(45, 97)) {
            ADD_FAILURE() << "no chart in the form";
            return false;
        }
        main_ = Start();
        if (!main_) return false;
        std::vector<QPoint> at;
        if (!WaitUntil([&] { return (at = FindAll(Grab(main_), chart_)).size() == 1; })) {
            ADD_FAILURE() << "the chart is not shown once";
            return false;
        }
        bar_ = at.front() - kChart;
        return true;
    }
    bool ChartShown() { return !FindAll(Grab(main_), chart_).empty(); }
    void ClickInBar(QPoint place, int button = 1) { Click(main_, bar_ + place, button); }
    QRgb ShownAt(QPoint place) { return Grab(main_, QRect(bar_ + place, QSize(1, 1))).pixel(0, 0); }
    // Waits until the swatch at place shows colour in its middle.
    bool SwatchShows(QPoint place, QRgb colour)
    {
        return WaitUntil([&] { return ShownAt(place + kSwatchMiddle) == colour; }, 5s);
    }
    // How many rows of the pen-width sample's middle column are black.
    int SampleRows()
    {
        const QImage sample = Grab(main_, QRect(bar_ + kSample, QSize(31, 21)));
        int n = 0;
        for (int y = 0; y < sample.height(); ++y) n += sample.pixel(15, y) == kBlack;
        return n;
    }

    WindowId main_ = 0;
    QImage chart_;
    QPoint bar_;
};

TEST_F(DrawBar, ShowsItsToolGlyphsAndTheColourChart)
{
    ASSERT_TRUE(StartWithBar());
    // The tools wait, disabled, for an image window; the hide button is always on.
    const std::pair<int, QPoint> tools[] = {{49, {8, 8}},  {50, {32, 8}},  {51, {8, 32}}, {52, {32, 32}},
                                            {53, {8, 56}}, {54, {32, 56}}, {55, {8, 80}}, {57, {8, 104}}};
    for (const auto& [n, place] : tools) {
        const QImage shown = Grab(main_, QRect(bar_ + place + QPoint(4, 4), QSize(16, 16)));
        EXPECT_EQ(Differences(shown, Glyph(n, false)), "") << "SpeedButton" << n;
    }
    const QImage hide = Grab(main_, QRect(bar_ + kHideButton + QPoint(4, 4), QSize(16, 16)));
    EXPECT_EQ(Differences(hide, Glyph(58, true)), "");
    Exit(main_);
}

TEST_F(DrawBar, TheChartGivesThePenByTheLeftButtonAndTheFillByTheRight)
{
    ASSERT_TRUE(StartWithBar());
    ASSERT_NE(ShownAt(kPenSwatch + kSwatchMiddle), kRed);
    ClickInBar(kChart + QPoint(22, 0));
    EXPECT_TRUE(SwatchShows(kPenSwatch, kRed)) << "the chart's red at the top of its middle column";
    ClickInBar(kChart + QPoint(22, 64), 3);
    EXPECT_TRUE(SwatchShows(kFillSwatch, kLime));
    EXPECT_TRUE(SwatchShows(kPenSwatch, kRed)) << "the pen keeps its colour";
    Exit(main_);
}

TEST_F(DrawBar, TheColourDialogSetsThePenOnOkAndNothingOnCancel)
{
    ASSERT_TRUE(StartWithBar());
    ClickButton(main_, bar_, kPenDialog);
    WindowId dialog = WaitForWindow(kColourDialog);
    ASSERT_NE(dialog, 0u);
    TypeHtmlColour(dialog, "#00ff00");
    Keys(dialog, "Return");
    ASSERT_TRUE(WaitUntilGone(dialog));
    EXPECT_TRUE(SwatchShows(kPenSwatch, kLime));

    ClickButton(main_, bar_, kPenDialog);
    dialog = WaitForWindow(kColourDialog);
    ASSERT_NE(dialog, 0u);
    TypeHtmlColour(dialog, "#ff0000");
    Keys(dialog, "Escape");
    ASSERT_TRUE(WaitUntilGone(dialog));
    EXPECT_TRUE(SwatchShows(kPenSwatch, kLime)) << "cancelled: unchanged";
    Exit(main_);
}

TEST_F(DrawBar, TheUpDownWidensTheSampleLine)
{
    ASSERT_TRUE(StartWithBar());
    EXPECT_EQ(SampleRows(), 1);
    ClickInBar(kWidthUp);
    EXPECT_TRUE(WaitUntil([&] { return SampleRows() == 2; }, 5s));
    ClickInBar(kWidthUp);
    EXPECT_TRUE(WaitUntil([&] { return SampleRows() == 3; }, 5s)) << SampleRows();
    ClickInBar(kSample + QPoint(15, 3));
    EXPECT_TRUE(WaitUntil([&] { return SampleRows() == 1; }, 5s)) << "a click on the sample: width 1";
    Exit(main_);
}

TEST_F(DrawBar, HiddenByItsButtonShownFromTheWindowMenuAndRememberedAtExit)
{
    ASSERT_TRUE(StartWithBar());
    ClickButton(main_, bar_, kHideButton);
    EXPECT_TRUE(WaitUntil([&] { return !ChartShown(); }, 5s)) << "hidden";
    Menu(main_, {"alt+w", "r"});
    EXPECT_TRUE(WaitUntil([&] { return ChartShown(); }, 5s)) << "shown again";
    Menu(main_, {"alt+w", "r"});
    EXPECT_TRUE(WaitUntil([&] { return !ChartShown(); }, 5s)) << "hidden from the menu";
    Exit(main_);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RDrawSpeedBar"), 0u);
}

} // namespace
} // namespace e2e
