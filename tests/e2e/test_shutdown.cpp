// Leaving the program in the states that once kept it from ending or made it crash on the
// way out: undo and the histogram on with pictures open, and settings that cannot be stored.
#include "E2E.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

using Shutdown = E2ETest;

TEST_F(Shutdown, WithUndoAndTheHistogramOnAndThreePicturesItEndsCleanly)
{
    StoreSettings("\"RCanUndo\"=dword:00000001\r\n\"RHistgram\"=dword:00000001\r\n");
    WindowId main = Start({DataFile("bmp/rgb24.bmp"), DataFile("bmp/pal8.bmp"), DataFile("bmp/os2pal4.bmp")});
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(WaitUntil([&] { return FindAll(Grab(main), DecodeWithQt(DataFile("bmp/os2pal4.bmp"))).size() == 1; }));
    Exit(main);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RCanUndo"), 1u);
}

TEST_F(Shutdown, SettingsThatCannotBeStoredAreReportedAndTheProgramStillEnds)
{
    // A folder where the settings file belongs: it can be neither read nor replaced.
    fs::create_directories(PlatformDir() / "HKEY_CURRENT_USER.reg");
    WindowId main = Start();
    ASSERT_NE(main, 0u);
    RequestClose(main);
    WindowId box = WaitForWindow("Zembra");
    ASSERT_NE(box, 0u) << "the failure is reported";
    Keys(box, "Return");
    EXPECT_EQ(WaitExit(), 0);
    EXPECT_TRUE(fs::is_directory(PlatformDir() / "HKEY_CURRENT_USER.reg"));
}

} // namespace
} // namespace e2e
