// The main window's normal bounds while it is minimized, and an exit in that state.
#include "FrameFixture.h"

#include <array>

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
