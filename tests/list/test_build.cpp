// The build under the progress window: its steps, Cancel on the first build, and what is
// refused while it runs.
#include "ListFixture.h"

namespace {

struct Seen {
    int max = -1, step = -1, position = -1;
    bool cancelEnabled = false;
    AnsiString caption;
};

} // namespace

TEST_F(ListTest, ProgressStepsFollowTheNumberOfFiles)
{
    struct Case {
        int files, step, max;
    } cases[] = {{25, 1, 25}, {45, 2, 44}, {100, 5, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        dir_.remove();
        ASSERT_TRUE(QDir().mkpath(dir_.path()));
        for (int i = 0; i < c.files; ++i) Bytes("f" + std::to_string(1000 + i) + ".bmp", 1);
        Seen seen;
        OpenList(1, [&] {
            if (!TimerForm) return;
            seen.max = TimerForm->ProgressBar1->Max;
            seen.step = TimerForm->ProgressBar1->Step;
            seen.position = TimerForm->ProgressBar1->Position;
            seen.cancelEnabled = TimerForm->Button1->Enabled;
            seen.caption = TimerForm->Caption;
        });
        ASSERT_TRUE(ListForm);
        EXPECT_EQ(seen.max, c.max);
        EXPECT_EQ(seen.step, c.step);
        EXPECT_EQ(seen.position, c.max) << "full after the last cell";
        EXPECT_EQ(seen.caption, "  100 %");
        EXPECT_TRUE(seen.cancelEnabled);
        EXPECT_FALSE(FrameForm->Busy);
        FrameForm->View1->Click();
        testsupport::Settle();
    }
}

TEST_F(ListTest, CancelAfterNineOfThirtyKeepsNineEntriesAndCutsTheGrid)
{
    for (int i = 0; i < 30; ++i) Bytes("f" + std::to_string(100 + i) + ".bmp", 1);
    bool pressed = false;
    OpenList(1, [&] {
        if (TimerForm && !pressed && TimerForm->Caption == "  30 %") {
            pressed = true;
            TimerForm->Button1->Click();
        }
    });
    ASSERT_TRUE(ListForm);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(ListForm->FileCount, 9);
    for (TStringList* list : {ListForm->NameList, ListForm->SizeList, ListForm->CommentList, ListForm->FlagList})
        EXPECT_EQ(list->Count, 9);
    EXPECT_EQ(ListForm->NameList->Strings[8], "f108.bmp");
    EXPECT_EQ(Grid().size(), QSize(630, 210));
    EXPECT_EQ(QSize(ListForm->ClientWidth, ListForm->ClientHeight), QSize(630, 210));
    EXPECT_EQ(ListForm->Tag, 1);
    EXPECT_FALSE(FrameForm->Busy);
    EXPECT_TRUE(ListForm->PopupMenu1->AutoPopup) << "the popup is back after the build";
}

TEST_F(ListTest, DuringTheBuildTheListRefusesToCloseAndTheListCommandsDoNothing)
{
    for (int i = 0; i < 20; ++i) Bytes("f" + std::to_string(100 + i) + ".bmp", 1);
    bool tried = false, popupOff = false;
    OpenList(1, [&] {
        if (!TimerForm || tried) return;
        tried = true;
        popupOff = !ListForm->PopupMenu1->AutoPopup;
        ListForm->Close();
        FrameForm->View1->Click();
        FrameForm->Size1Click(FrameForm);
        FrameForm->SpeedButton3Click(FrameForm);
    });
    ASSERT_TRUE(tried);
    ASSERT_TRUE(ListForm);
    EXPECT_TRUE(popupOff);
    EXPECT_TRUE(FrameForm->ListOpen);
    EXPECT_EQ(ListForm->FileCount, 20);
    EXPECT_EQ(ListForm->Tag, 1);
    EXPECT_TRUE(FrameForm->View1->Checked);
}

TEST_F(ListTest, TheListCommandClosesAnOpenListWithoutADialogAndResetsTheMainWindow)
{
    Bytes("a.bmp", 1);
    OpenList(1);
    ASSERT_TRUE(ListForm);
    EXPECT_TRUE(FrameForm->SpeedButton3->Down);
    EXPECT_EQ(FrameForm->CfgListDir.str() + "/", Folder());
    EXPECT_EQ(FrameForm->CfgListFileType, 1);
    testsupport::ScriptedModals none;
    FrameForm->View1->Click();
    testsupport::Settle();
    EXPECT_FALSE(ListForm);
    EXPECT_FALSE(FrameForm->ListOpen);
    EXPECT_FALSE(FrameForm->View1->Checked);
    EXPECT_FALSE(FrameForm->SpeedButton3->Down);
    EXPECT_EQ(FrameForm->StatusBar1->Panels->Items(0)->Text, "");
}

TEST_F(ListTest, AGridPastTheLimitIsRefusedAndTheListCloses)
{
    for (int i = 0; i < 3; ++i) Bytes("f" + std::to_string(i) + ".bmp", 1);
    FrameForm->CfgListSize = 5000;
    FrameForm->CfgMaxImageWidth = 5010;
    testsupport::ScriptedModals modals;
    modals.Expect([&](vcl::ModalCall& call) {
        auto* d = dynamic_cast<TOpenDialog*>(call.dialog);
        d->FileName = (Folder() + "x").c_str();
        d->FilterIndex = 1;
        return 1;
    });
    // 3 rows of 5010 x 5025 would be 302 MB: within the limit; 100 rows are not.
    for (int i = 3; i < 100; ++i) Bytes("f" + std::to_string(i) + ".bmp", 1);
    modals.Expect([](vcl::ModalCall& call) {
        EXPECT_EQ(call.text, "サムネイルのサイズが大きすぎます。");
        return 1;
    });
    FrameForm->View1->Click();
    testsupport::Settle();
    EXPECT_TRUE(modals.AllAnswered());
    EXPECT_FALSE(ListForm);
    EXPECT_FALSE(FrameForm->ListOpen);
    EXPECT_FALSE(FrameForm->Busy);
}
