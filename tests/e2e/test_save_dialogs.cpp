// The save command's type dialog and its properties dialog as a user works them: the
// properties stored at their OK even when the type dialog is then cancelled.
#include "E2E.h"

namespace e2e {
namespace {

class SaveDialogs : public E2ETest {};

TEST_F(SaveDialogs, PropertiesOkStoresRatioAndIconSizeThoughTheSaveIsCancelled)
{
    const WindowId main = StartOn("picture.bmp", Solid(QSize(20, 16), qRgb(30, 90, 200)));
    ASSERT_NE(main, 0u);
    Menu(main, {"alt+f", "s"});
    const WindowId type = WaitForWindow("ﾌｧｲﾙの保存");
    ASSERT_NE(type, 0u);
    Keys(type, "alt+p");
    const WindowId options = WaitForWindow("ﾌｧｲﾙ保存のﾌﾟﾛﾊﾟﾃｨ");
    ASSERT_NE(options, 0u);
    Click(options, QPoint(24, 54)); // the ratio's edit
    Keys(options, "Home");
    Type(options, "4x0"); // the letter takes no place
    Click(options, QPoint(32, 173)); // "48×48 ﾋﾟｸｾﾙ"
    Keys(options, "Return");
    ASSERT_TRUE(WaitUntilGone(options));
    ASSERT_TRUE(IsMapped(type)) << "the type dialog stays up";
    Keys(type, "Escape");
    ASSERT_TRUE(WaitUntilGone(type));
    Exit(main);
    const Hive settings = Settings();
    EXPECT_EQ(settings.DWord(kSettingsKey, "RJpegRatio"), 40u);
    EXPECT_EQ(settings.DWord(kSettingsKey, "RIconSize"), 48u);
    EXPECT_EQ(settings.DWord(kSettingsKey, "RSaveFileType"), 2u) << "the cancelled type dialog stores no type";
}

} // namespace
} // namespace e2e
