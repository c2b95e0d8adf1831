// The options dialog as a user works it: opened from the File menu, its tabs turned by
// clicks, a pen mode and a paste mode picked, OK, and what the program stored at its end.
#include "E2E.h"

namespace e2e {
namespace {

class Options : public E2ETest {};

// Places on the dialog as it is designed: the tabs, and a button on a page.
const QPoint kDrawTab(95, 12), kPasteTab(165, 12), kOk(333, 492), kCancel(421, 492);
const QPoint kXorPen(40, 245), kSrcCopyPaste(40, 113), kSrcInvertPaste(40, 390);

TEST_F(Options, PenAndPasteModesPickedOnTheirTabsAreStoredOnOk)
{
    const WindowId main = Start();
    ASSERT_NE(main, 0u);
    Menu(main, {"alt+f", "e"});
    const WindowId dialog = WaitForWindow("ｺﾝﾄﾛｰﾙｾﾝﾀｰ");
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(Geometry(dialog).size(), QSize(472, 511));

    const auto turnTo = [&](QPoint tab) {
        const QImage before = Grab(dialog);
        Click(dialog, tab);
        EXPECT_TRUE(WaitUntil([&] { return Differences(Grab(dialog), before) != ""; })) << "the page did not turn";
    };
    turnTo(kDrawTab);
    Click(dialog, kXorPen);
    turnTo(kPasteTab);
    Click(dialog, kSrcInvertPaste);
    Click(dialog, kOk);
    ASSERT_TRUE(WaitUntilGone(dialog));
    Exit(main);

    const Hive hive = Settings();
    EXPECT_EQ(hive.DWord(kSettingsKey, "RPenMode"), 14u);
    EXPECT_EQ(hive.DWord(kSettingsKey, "RCopyMode"), 0x660046u);
    EXPECT_EQ(hive.DWord(kSettingsKey, "RMaxUndoCount"), 30u) << "an unchanged depth";
}

TEST_F(Options, TheStoredPasteModeIsShownCheckedAndCancelStoresNothing)
{
    StoreSettings("\"RCopyMode\"=dword:00660046\r\n");
    const WindowId main = Start();
    ASSERT_NE(main, 0u);
    Menu(main, {"alt+f", "e"});
    const WindowId dialog = WaitForWindow("ｺﾝﾄﾛｰﾙｾﾝﾀｰ");
    ASSERT_NE(dialog, 0u);
    Click(dialog, kPasteTab);
    // the dot in the middle of a checked button's circle
    const auto checked = [&](QPoint button) { return qGray(Grab(dialog).pixel(button)) < 128; };
    EXPECT_TRUE(WaitUntil([&] { return checked(kSrcInvertPaste) && !checked(kSrcCopyPaste); }))
        << "the stored mode is not the checked one";
    Click(dialog, kSrcCopyPaste);
    EXPECT_TRUE(WaitUntil([&] { return checked(kSrcCopyPaste) && !checked(kSrcInvertPaste); }));
    Click(dialog, kCancel);
    ASSERT_TRUE(WaitUntilGone(dialog));
    Exit(main);
    EXPECT_EQ(Settings().DWord(kSettingsKey, "RCopyMode"), 0x660046u);
}

} // namespace
} // namespace e2e
