// The Effect menu as a user works it: a filter with its dialog and one without, judged on the
// screen against pixels computed here; Cancel in the progress window; undo of a filter.
#include "E2E.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {
namespace {

QImage PatternImage(QSize size) { return Gradient(size, 4, 5, 3, 7); }

// Each channel through f.
template <class F>
QImage Mapped(QImage picture, F f)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            picture.setPixel(x, y, qRgb(f(qRed(c)), f(qGreen(c)), f(qBlue(c))));
        }
    return picture;
}

class Filters : public E2ETest {
protected:
    void UndoOn() { StoreSettings("\"RCanUndo\"=dword:00000001\r\n"); }
    WindowId StartOn(const std::string& name, const QImage& picture)
    {
        WindowId main = Start({Written(name, picture)});
        if (main && WaitForPicture(main, picture) != "") {
            ADD_FAILURE() << "the picture is not shown";
            return 0;
        }
        return main;
    }
};

TEST_F(Filters, BrightnessFromItsDialogSliderMovedByKeys)
{
    const QImage picture = PatternImage({60, 40});
    WindowId main = StartOn("pattern.bmp", picture);
    ASSERT_NE(main, 0u);
    Menu(main, Effect("b"));
    WindowId dialog = WaitForWindow("明るさ");
    ASSERT_NE(dialog, 0u);
    for (int i = 0; i < 4; ++i) Keys(dialog, "Right"); // four line steps of 5 from the stored 0
    Keys(dialog, "Return");
    ASSERT_TRUE(WaitUntilGone(dialog));
    const QImage brighter = Mapped(picture, [](int c) { return std::min(255, c * 120 / 100); });
    EXPECT_EQ(WaitForPicture(main, brighter), "");
    // The shared key still opens the File menu after the Effect menu was used.
    ExitDiscarding(main);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RBright"), 20u) << "the dialog's value is kept";
}

TEST_F(Filters, NegativeWithoutADialogAndItsUndo)
{
    UndoOn();
    const QImage picture = PatternImage({70, 50});
    WindowId main = StartOn("pattern.bmp", picture);
    ASSERT_NE(main, 0u);
    const QPoint origin = ImageClient(main);
    Menu(main, Effect("n"));
    const QImage negative = Mapped(picture, [](int c) { return 255 - c; });
    EXPECT_EQ(WaitForPictureAt(main, origin, negative), "");
    Menu(main, {"alt+e", "u"});
    EXPECT_EQ(WaitForPictureAt(main, origin, picture), "") << "undo takes the filter back";
    RequestClose(main); // undone to the picture as opened: no question
    EXPECT_EQ(WaitExit(), 0);
}

// How far the progress window's bar is filled, 0 to 1: the share of its middle row in the
// colour of its left end.
double BarFilled(WindowId progress)
{
    const QImage bar = Grab(progress, QRect(8, 8, 225, 17));
    if (bar.isNull()) return -1;
    const int y = bar.height() / 2;
    const QRgb fill = bar.pixel(3, y);
    int filled = 0;
    for (int x = 0; x < bar.width(); ++x) filled += bar.pixel(x, y) == fill;
    return double(filled) / bar.width();
}

TEST_F(Filters, EscapeACancelClickOrACloseRequestStopsALongRunAtOnceAndLeavesThePictureAsItWas)
{
    // Tall, so that the run has many rows for the Cancel to stop between.
    const QImage picture = PatternImage({100, 60000});
    WindowId main = Start({Written("large.bmp", picture)});
    ASSERT_NE(main, 0u);
    const QImage top = picture.copy(0, 0, 100, 100);
    // Only the olive right of the picture shows: the window is far taller than the screen.
    const QPoint origin = ImageClient(main) - QPoint(picture.width(), 0);
    ASSERT_EQ(WaitForPictureAt(main, origin, top), "");
    const std::pair<const char*, std::function<void(WindowId)>> ways[] = {
        {"Escape", [](WindowId w) { Keys(w, "Escape"); }},
        {"a click on Cancel", [](WindowId w) { Click(w, {88 + 32, 32 + 12}); }},
        {"a close request", [](WindowId w) { RequestClose(w); }},
    };
    for (const auto& [way, cancel] : ways) {
        SCOPED_TRACE(way);
        // The negative, its key pressed while the program stands still: a finished run would
        // show on every pixel.
        std::vector<std::string> keys = Effect("n");
        keys.pop_back();
        Menu(main, keys);
        Held held(program().Pid());
        Press("n");
        WindowId progress = 0;
        int shown = -1, stride = 0;
        const bool partWay = held.RunUntil([&] {
            if (!progress) {
                const auto w = FindWindows([](const std::string& t) { return Percent(t) >= 0; });
                if (w.empty()) return false;
                progress = w.front();
            }
            const int now = Percent(Title(progress));
            if (shown >= 0) stride = std::max(stride, now - shown);
            shown = now;
            return now >= 10;
        });
        ASSERT_TRUE(partWay) << "the run was not seen part-way";
        ASSERT_LE(shown, 90) << "the run was seen too late";
        // The bar stands at the last twentieth reached.
        EXPECT_NEAR(BarFilled(progress), shown / 5 * 5 / 100.0, 0.08) << "the bar shows the advance of " << shown << " %";
        cancel(progress);
        int last = shown;
        ASSERT_TRUE(held.RunUntil([&] {
            if (!IsMapped(progress)) return true;
            last = std::max(last, Percent(Title(progress)));
            return false;
        })) << "the run goes on";
        // The Cancel is read as soon as the program runs again and stops the run after the unit
        // under way: the caption advances no further than one slice of the program takes it.
        EXPECT_LE(last, shown + std::max(stride, 1)) << shown << " % when cancelled, " << stride << " % a slice";
    }
    EXPECT_EQ(WaitForPictureAt(main, origin, top), "") << "unchanged after the Cancel";
    RequestClose(main); // not modified: no question
    EXPECT_EQ(WaitExit(), 0);
}

} // namespace
} // namespace e2e
