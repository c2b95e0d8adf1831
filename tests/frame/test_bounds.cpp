// The main window's normal bounds while it is minimized, and an exit in that state; stored
// bounds of the main window and the tool windows that could not show them.
#include "FrameFixture.h"
#include "view/Histgram.h"
#include "view/OverView.h"

#include <array>
#include <cstdint>

using win::reg::Value;

namespace {
std::array<int, 4> NormalBounds()
{
    return {FrameForm->CfgLeft, FrameForm->CfgTop, FrameForm->CfgWidth, FrameForm->CfgHeight};
}
} // namespace

TEST_F(FrameTest, MinimizedTheNormalBoundsStayAndAreWrittenAtExit)
{
    Start();
    FrameForm->SetBounds(10, 15, 640, 480);
    testsupport::Settle();
    const std::array<int, 4> normal = {10, 15, 640, 480};
    ASSERT_EQ(NormalBounds(), normal);
    FrameForm->WindowState = wsMinimized;
    testsupport::Settle();
    EXPECT_EQ(FrameForm->CfgWindowState, 1);
    EXPECT_EQ(NormalBounds(), normal) << "minimizing keeps the normal bounds";
    FrameForm->WindowState = wsNormal;
    testsupport::Settle();
    EXPECT_EQ(NormalBounds(), normal) << "so does restoring";
    FrameForm->WindowState = wsMinimized;
    testsupport::Settle();
    Exit();
    EXPECT_EQ(Stored("RWindowState"), Value::DWord(1));
    EXPECT_EQ(Stored("RLeft"), Value::DWord(10));
    EXPECT_EQ(Stored("RTop"), Value::DWord(15));
    EXPECT_EQ(Stored("RWidth"), Value::DWord(640));
    EXPECT_EQ(Stored("RHeight"), Value::DWord(480));
}

TEST_F(FrameTest, TheFirstStartHasTheDesignedClientAreaBelowTheMenuBar)
{
    Start();
    EXPECT_EQ(FrameForm->ClientWidth, 721);
    EXPECT_EQ(FrameForm->ClientHeight, 508);
    EXPECT_GT(FrameForm->Height, 508) << "the menu bar comes on top of the client area";
}

namespace {
using Bounds = std::array<int32_t, 4>; // left, top, width, height

Bounds BoundsOf(const TForm* form) { return {form->Left, form->Top, form->Width, form->Height}; }
} // namespace

class StoredBoundsTest : public FrameTest {
protected:
    void Store(std::initializer_list<std::pair<const char*, int32_t>> values)
    {
        win::reg::CreateKey(HKEY_CURRENT_USER, kKey);
        for (const auto& [name, value] : values)
            win::reg::SetValue(HKEY_CURRENT_USER, kKey, name, Value::DWord(static_cast<uint32_t>(value)));
    }
    static int32_t StoredInt(const char* name) { return static_cast<int32_t>(Stored(name).value_or(Value::DWord(0)).dw); }
};

// A hand-edited or foreign store must not leave the window empty, huge or out of reach for
// good: such a side takes the design's, a window off the screen comes onto it at the nearest
// place, and every other value stays.
TEST_F(StoredBoundsTest, ThoseThatCannotShowTheMainWindowFallBackOrComeOntoTheScreen)
{
    Start(); // without settings: the design's bounds
    const int32_t dw = FrameForm->Width, dh = FrameForm->Height;
    Exit();
    const TRect desk = Screen->DesktopRect;
    struct Row {
        const char* what;
        Bounds stored, shown;
        bool maximized = false; // stored maximized: the bounds are those it is restored to
    };
    const Row rows[] = {
        {"a negative width", {40, 30, -100, 350}, {40, 30, dw, 350}},
        {"no height", {40, 30, 500, 0}, {40, 30, 500, dh}},
        {"a side of 0x100000", {40, 30, 0x100000, 0x100000}, {40, 30, dw, dh}},
        {"a pixel wider than the screen", {0, 0, desk.Width() + 1, 350}, {0, 0, dw, 350}},
        {"a pixel taller than the screen", {0, 0, 500, desk.Height() + 1}, {0, 0, 500, dh}},
        {"right of the screen", {50000, 30, 500, 350}, {desk.Right - 500, 30, 500, 350}},
        {"above and left of it", {-50000, -50000, 500, 350}, {desk.Left, desk.Top, 500, 350}},
        {"below it, at the largest value", {40, INT32_MAX, 500, 350}, {40, desk.Bottom - 350, 500, 350}},
        {"maximized, with a negative width", {40, 30, -100, 350}, {40, 30, dw, 350}, true},
        {"partly off the screen", {desk.Right - 100, desk.Bottom - 50, 500, 350}, {desk.Right - 100, desk.Bottom - 50, 500, 350}},
        {"the whole screen", {desk.Left, desk.Top, desk.Width(), desk.Height()},
         {desk.Left, desk.Top, desk.Width(), desk.Height()}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::ResetApplication();
        Store({{"RLeft", row.stored[0]}, {"RTop", row.stored[1]}, {"RWidth", row.stored[2]}, {"RHeight", row.stored[3]},
               {"RWindowState", row.maximized ? 2 : 0}});
        Start();
        if (row.maximized) {
            FrameForm->WindowState = wsNormal;
            testsupport::Settle();
        }
        EXPECT_EQ(BoundsOf(FrameForm), row.shown);
        Exit();
        EXPECT_EQ((Bounds{StoredInt("RLeft"), StoredInt("RTop"), StoredInt("RWidth"), StoredInt("RHeight")}), row.shown)
            << "what is written back shows the window";
    }
}

TEST_F(StoredBoundsTest, ToolWindowsOffTheScreenComeOntoIt)
{
    const TRect desk = Screen->DesktopRect;
    Store({{"ROverView", 1}, {"RovLeft", 50000}, {"RovTop", -50000}, {"RHistgram", 1}, {"RhgLeft", -50000}, {"RhgTop", 50000}});
    Start();
    ASSERT_NE(OverViewForm, nullptr);
    ASSERT_NE(HistgramForm, nullptr);
    const int32_t ovLeft = desk.Right - OverViewForm->Width, hgTop = desk.Bottom - HistgramForm->Height;
    EXPECT_EQ(OverViewForm->Left, ovLeft);
    EXPECT_EQ(OverViewForm->Top, desk.Top);
    EXPECT_EQ(HistgramForm->Left, desk.Left);
    EXPECT_EQ(HistgramForm->Top, hgTop);
    Exit();
    EXPECT_EQ(StoredInt("RovLeft"), ovLeft) << "what is written back shows the windows";
    EXPECT_EQ(StoredInt("RovTop"), desk.Top);
    EXPECT_EQ(StoredInt("RhgLeft"), desk.Left);
    EXPECT_EQ(StoredInt("RhgTop"), hgTop);
}
