// The filter dialogs as a user works them: each opened from the Effect menu, its controls
// moved by keys and clicks, OK, and the settings the program stored at its end; Cancel
// stores nothing and changes nothing.
#include "E2E.h"

namespace e2e {
namespace {

class Dialogs : public E2ETest {
protected:
    // Stripes a column wide: every filter here changes some pixel of them.
    const QImage picture = [] {
        QImage stripes(40, 30, QImage::Format_RGB32);
        for (int x = 0; x < stripes.width(); ++x)
            for (int y = 0; y < stripes.height(); ++y) stripes.setPixel(x, y, x % 2 ? qRgb(200, 100, 50) : qRgb(40, 160, 220));
        return stripes;
    }();

    // The program on a small picture with the dialog of one Effect item up; 0 (and a
    // failure) when it did not open. `shown` is where the picture stands on the main window.
    WindowId OpenDialog(WindowId& main, const std::string& item, const std::string& title)
    {
        main = Start({Written("picture.bmp", picture)});
        if (!main || WaitForPicture(main, picture) != "") return 0;
        shown = QRect(ImageClient(main), picture.size());
        Menu(main, Effect(item));
        return WaitForWindow(title);
    }
    // Opens the dialog, works it with `act`, which ends it with OK, and ends the program,
    // saying No to the question the filtered picture asks.
    void WorkDialog(const std::string& item, const std::string& title, const std::function<void(WindowId)>& act)
    {
        WindowId main = 0;
        const WindowId dialog = OpenDialog(main, item, title);
        ASSERT_NE(dialog, 0u);
        act(dialog);
        ASSERT_TRUE(WaitUntilGone(dialog));
        // the filtered picture first, so that the close box does not come while the filter runs
        EXPECT_TRUE(WaitUntil([&] { return Differences(Grab(main, shown), picture) != ""; })) << "the picture did not change";
        RequestClose(main);
        const WindowId question = WaitForWindow("Confirm");
        ASSERT_NE(question, 0u) << "the filtered picture asks to be saved";
        Keys(question, "alt+n");
        ASSERT_EQ(WaitExit(), 0);
    }
    std::optional<int32_t> Stored(const std::string& name) const
    {
        std::optional<uint32_t> v = Settings().DWord(kSettingsKey, name);
        return v ? std::optional<int32_t>(static_cast<int32_t>(*v)) : std::nullopt;
    }
    QRect shown;
};

TEST_F(Dialogs, ContrastSlidersByKeysAreStoredOnOk)
{
    WorkDialog("c", "ｺﾝﾄﾗｽﾄ", [](WindowId dialog) {
        Keys(dialog, "End"); // Brightness to 100
        Keys(dialog, "Tab"); // to Darkness
        for (int i = 0; i < 3; ++i) Keys(dialog, "Right");
        Keys(dialog, "Return"); // the default button
    });
    EXPECT_EQ(Stored("RContrastMax"), 100);
    EXPECT_EQ(Stored("RContrastMin"), 15);
}

TEST_F(Dialogs, ContrastCancelStoresNothingAndFiltersNothing)
{
    StoreSettings("\"RContrastMax\"=dword:0000001e\r\n\"RContrastMin\"=dword:00000014\r\n");
    WindowId main = 0;
    const WindowId dialog = OpenDialog(main, "c", "ｺﾝﾄﾗｽﾄ");
    ASSERT_NE(dialog, 0u);
    Keys(dialog, "Home"); // -100, pulling Darkness with it
    Keys(dialog, "Escape");
    ASSERT_TRUE(WaitUntilGone(dialog));
    EXPECT_EQ(WaitForPictureAt(main, shown.topLeft(), picture), "");
    RequestClose(main); // unchanged: no question
    ASSERT_EQ(WaitExit(), 0);
    EXPECT_EQ(Stored("RContrastMax"), 30);
    EXPECT_EQ(Stored("RContrastMin"), 20);
}

// A stored block side below the slider's range starts the slider at its end.
TEST_F(Dialogs, MosaicSliderStartsInsideItsRange)
{
    StoreSettings("\"RMosaic\"=dword:00000001\r\n");
    WorkDialog("s", "ﾓｻﾞｲｸ", [](WindowId dialog) {
        Keys(dialog, "Right");
        Keys(dialog, "Return");
    });
    EXPECT_EQ(Stored("RMosaic"), 3);
}

TEST_F(Dialogs, RgbSliderByAClickBesideItsThumb)
{
    WorkDialog("r", "RGB補正", [](WindowId dialog) {
        Keys(dialog, "Left");            // red a line down
        Click(dialog, QPoint(204, 105)); // the green slider's right end: a page up
        Keys(dialog, "Return");
    });
    EXPECT_EQ(Stored("RRedElement"), -5);
    EXPECT_EQ(Stored("RGreenElement"), 15);
    EXPECT_EQ(Stored("RBlueElement"), 0);
}

TEST_F(Dialogs, FramingLightAndWidthByMouse)
{
    WorkDialog("a", "額縁効果", [](WindowId dialog) {
        Click(dialog, QPoint(30, 44)); // "右からの光"
        for (int i = 0; i < 2; ++i) Click(dialog, QPoint(65, 116)); // the width's up arrow
        Click(dialog, QPoint(43, 172)); // OK
    });
    EXPECT_EQ(Stored("RFramingShape"), 0);
    EXPECT_EQ(Stored("RFramingWidth"), 12);
    EXPECT_EQ(Stored("RFramingRatio"), 200);
}

// Up and Down in an edit step its up-down by the up-down's increment.
TEST_F(Dialogs, FramingWidthAndContrastByTheArrowKeysInTheirEdits)
{
    WorkDialog("a", "額縁効果", [](WindowId dialog) {
        Click(dialog, QPoint(20, 121)); // the width
        for (int i = 0; i < 2; ++i) Keys(dialog, "Up");
        Click(dialog, QPoint(100, 121)); // the contrast
        Keys(dialog, "Down");
        Click(dialog, QPoint(43, 172)); // OK
    });
    EXPECT_EQ(Stored("RFramingWidth"), 12);
    EXPECT_EQ(Stored("RFramingRatio"), 195);
}

// The colour stored is the one the chart shows where it was clicked.
TEST_F(Dialogs, MonoColorTakesTheChartsColourUnderTheClick)
{
    QRgb shown = 0;
    WorkDialog("o", "単色表示", [&](WindowId dialog) {
        const QPoint onChart(18, 114), chosenSwatch(78, 74);
        // The chart is taken once it is painted: not the face or the window's grey before it.
        EXPECT_TRUE(WaitUntil([&] {
            shown = Grab(dialog, QRect(onChart, QSize(1, 1))).pixel(0, 0);
            return shown != kButtonFace && shown != kMdiGrey;
        })) << "the chart is not painted";
        Click(dialog, onChart);
        EXPECT_TRUE(WaitUntil([&] { return Grab(dialog, QRect(chosenSwatch, QSize(1, 1))).pixel(0, 0) == shown; }))
            << "the chosen swatch shows the clicked colour";
        Click(dialog, QPoint(40, 212)); // OK
    });
    EXPECT_NE(shown, qRgb(0, 0, 255)) << "a colour other than the stored one";
    EXPECT_EQ(Stored("RMonoColor"), static_cast<int32_t>(qRed(shown) | qGreen(shown) << 8 | qBlue(shown) << 16));
    EXPECT_EQ(Stored("RMonochrome"), 0);
}

} // namespace
} // namespace e2e
