// The options: thumbnail size and grid width, comments, font, square crop and caption mode.
#include "ListFixture.h"

#include "list/ListSize.h"
#include "win/PlatformDir.h"

namespace {

// Answers the size dialog with the two texts and the button.
testsupport::ScriptedModals::Answer SizeAnswer(const char* cell, const char* width, int result, AnsiString* shown = nullptr)
{
    return [=](vcl::ModalCall& call) {
        EXPECT_EQ(call.text, "サムネイルサイズの変更");
        auto* form = dynamic_cast<TListSizeForm*>(call.form);
        if (!form) return 0;
        if (shown) *shown = form->Edit1->Text + " " + form->Edit2->Text;
        form->Edit1->Text = cell;
        form->Edit2->Text = width;
        (result == mrOk ? form->Button1 : form->Button2)->Click();
        return 0;
    };
}

} // namespace

class ListOptionsTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        for (int i = 0; i < 4; ++i) Picture("p" + std::to_string(i) + ".bmp", {200, 100}, 0x0000FF);
        OpenList(1);
        ASSERT_TRUE(ListForm);
    }
};

TEST_F(ListOptionsTest, SizeDialogValuesAreClampedOrLeftAlone)
{
    struct Case {
        const char *cell, *width;
        int result;
        int size, grid, columns;
        const char* message;
    } cases[] = {
        {"90", "700", mrOk, 80, 700, 7, nullptr},   // equal before clamping: nothing
        {"30", "45", mrOk, 40, 50, 1, nullptr},
        {"210", "100", mrOk, 200, 210, 1, nullptr},
        {"120", "700", mrCancel, 200, 210, 1, nullptr},
        {"abc", "700", mrOk, 200, 210, 1, "入力値が正しくありません。"},
        {"abc", "700", mrCancel, 200, 210, 1, nullptr},
        {"90", "x", mrOk, 200, 210, 1, "入力値が正しくありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + c.width);
        testsupport::ScriptedModals modals;
        modals.Expect(SizeAnswer(c.cell, c.width, c.result));
        if (c.message) modals.Expect([&](vcl::ModalCall& call) {
            EXPECT_EQ(call.text, c.message);
            return 1;
        });
        ListForm->Size1->Click();
        testsupport::Settle();
        EXPECT_TRUE(modals.AllAnswered());
        EXPECT_EQ(ListForm->ThumbSize, c.size);
        EXPECT_EQ(ListForm->MaxGridWidth, c.grid);
        EXPECT_EQ(ListForm->Columns, c.columns);
        EXPECT_EQ(FrameForm->CfgListSize, c.size);
        EXPECT_EQ(FrameForm->CfgMaxImageWidth, c.grid);
        EXPECT_EQ(Grid().size(), QSize(c.columns * (c.size + 10), (4 + c.columns - 1) / c.columns * (c.size + 25)));
        EXPECT_EQ(ListForm->Tag, 1);
    }
    EXPECT_EQ(FrameForm->StatusBar1->Panels->Items(0)->Text, "210 * 900");
}

TEST_F(ListOptionsTest, TooLargeASizeBringsTheOldGridBackFromItsBackup)
{
    Click(1);
    const QImage before = Grid();
    // A backup name that is there already is never written over.
    const std::string taken = FrameForm->WindowsDir.str() + "/Tempzb0.bmp";
    FILE* f = std::fopen(taken.c_str(), "wb");
    std::fputs("mine", f);
    std::fclose(f);
    // 4 rows of one 5010 x 5025 cell fit the limit; so make the list long enough not to.
    for (int i = 4; i < 40; ++i) ListForm->NameList->Add("none.bmp"), ListForm->SizeList->Add("  0KB"),
                                 ListForm->CommentList->Add(""), ListForm->FlagList->Add(" ");
    ListForm->FileCount = 40;
    testsupport::ScriptedModals modals;
    modals.Expect(SizeAnswer("5010", "5010", mrOk));
    modals.Expect([](vcl::ModalCall& call) {
        EXPECT_EQ(call.text, "サムネイルのサイズが大きすぎます。");
        return 1;
    });
    ListForm->Size1->Click();
    testsupport::Settle();
    EXPECT_TRUE(modals.AllAnswered());
    EXPECT_EQ(ListForm->ThumbSize, 80);
    EXPECT_EQ(ListForm->MaxGridWidth, 700);
    EXPECT_EQ(FrameForm->CfgListSize, 80);
    EXPECT_EQ(Grid().copy(0, 0, 630, 105), before.copy(0, 0, 630, 105)) << "the old grid, not a rebuild";
    EXPECT_EQ(ListForm->Tag, 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(taken)));
    QFile mine(QString::fromStdString(taken));
    mine.open(QIODevice::ReadOnly);
    EXPECT_EQ(mine.readAll(), QByteArray("mine"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(FrameForm->WindowsDir.str() + "/Tempzb1.bmp"))) << "removed";
}

TEST_F(ListOptionsTest, ACommentIsProposedFromTheFirstCommentedSelectionAndEmptyClearsIt)
{
    ListForm->CommentList->Strings[1] = "first";
    ListForm->CommentList->Strings[3] = "second";
    Click(0);
    Click(1, Qt::LeftButton, Qt::ControlModifier);
    Click(3, Qt::LeftButton, Qt::ControlModifier);
    const QImage bare = Cell(2);
    AnsiString proposed;
    bool progressShown = false;
    testsupport::ScriptedModals modals;
    modals.Expect([&](vcl::ModalCall& call) {
        EXPECT_EQ(call.kind, vcl::ModalCall::InputQuery);
        EXPECT_EQ(call.caption, "コメントの入力");
        EXPECT_EQ(call.text, "現在の選択ファイルにコメントを付加します。");
        proposed = *call.value;
        *call.value = "";
        return 1;
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { progressShown = progressShown || TimerForm; });
    ListForm->Comment1->Click();
    testsupport::Settle();
    EXPECT_EQ(proposed, "first");
    for (int i : {0, 1, 3}) EXPECT_EQ(ListForm->CommentList->Strings[i], "") << i;
    EXPECT_EQ(Cell(2), bare) << "an unselected cell is not drawn again";
}

TEST_F(ListOptionsTest, ACommentReplacesTheCaptionAndTwoRedrawnCellsShowProgressButOneDoesNot)
{
    auto comment = [&](const char* text) {
        testsupport::ScriptedModals modals;
        modals.Expect([&](vcl::ModalCall& call) {
            *call.value = text;
            return 1;
        });
        // A progress window clears the request when it is shown: the trace of one shown.
        FrameForm->AbortRequest = true;
        ListForm->Comment1->Click();
        testsupport::Settle();
        return !FrameForm->AbortRequest;
    };
    Click(0);
    const QImage named = Cell(0);
    EXPECT_FALSE(comment("夏")) << "one cell: no progress window";
    EXPECT_EQ(ListForm->CommentList->Strings[0], "夏");
    EXPECT_NE(Cell(0), named) << "the comment shows in place of name and size";
    EXPECT_EQ(Cell(0).copy(5, 5, 80, 80), named.copy(5, 5, 80, 80)) << "the picture is drawn again alike";
    EXPECT_EQ(Cell(0).pixel(3, 40), Rgb(kSelectedMark));
    Click(1, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(comment("秋")) << "two cells: the progress window";
    EXPECT_FALSE(FrameForm->Busy);
    EXPECT_EQ(ListForm->CommentList->Strings[1], "秋");
}

TEST_F(ListOptionsTest, SquareAndCtrlFToggleAndRebuild)
{
    const QImage scaled = Cell(0);
    ListForm->Square1->Click();
    testsupport::Settle();
    EXPECT_EQ(FrameForm->CfgListSquare, 1);
    EXPECT_TRUE(ListForm->Square1->Checked);
    EXPECT_EQ(Cell(0).pixel(10, 10), 0xFF0000FFu) << "the crop fills the box";
    ListForm->Square1->Click();
    testsupport::Settle();
    EXPECT_EQ(FrameForm->CfgListSquare, 0);
    EXPECT_FALSE(ListForm->Square1->Checked);
    EXPECT_EQ(Cell(0), scaled);

    ListForm->CommentList->Strings[2] = "memo";
    QTest::keyClick(ListForm->ClientWidget(), Qt::Key_F, Qt::ControlModifier);
    testsupport::Settle();
    EXPECT_EQ(FrameForm->CfgListSizes, 1);
    const QImage sizeOnly = Cell(0), memo = Cell(2);
    EXPECT_NE(sizeOnly, scaled);
    QTest::keyClick(ListForm->ClientWidget(), Qt::Key_F, Qt::ControlModifier);
    testsupport::Settle();
    EXPECT_EQ(FrameForm->CfgListSizes, 0);
    EXPECT_EQ(Cell(0), scaled);
    EXPECT_EQ(Cell(2), memo) << "a comment shows in either mode";
}

TEST_F(ListOptionsTest, FontChangeRebuildsOnlyWhenTheDialogIsAccepted)
{
    const QImage before = Cell(0);
    for (int accept : {0, 1}) {
        testsupport::ScriptedModals modals;
        modals.Expect([](vcl::ModalCall& call) {
            EXPECT_EQ(call.text, "コメント文字のフォントを指定します。");
            return 1;
        });
        modals.Expect([&](vcl::ModalCall& call) {
            EXPECT_EQ(call.kind, vcl::ModalCall::FontDialog);
            ListForm->FontDialog1->Font->Height = -20;
            return accept;
        });
        ListForm->Font1->Click();
        testsupport::Settle();
        EXPECT_TRUE(modals.AllAnswered());
        if (!accept) {
            EXPECT_EQ(Cell(0), before);
        }
    }
    EXPECT_NE(Cell(0), before) << "a larger caption font";
}

TEST_F(ListTest, TheSizeCommandWithoutAListStoresClampedValuesAndOpensTheList)
{
    Bytes("a.bmp", 1);
    struct Case {
        const char *cell, *width;
        int result, size, grid;
        bool opens;
    } cases[] = {
        {"30", "45", mrOk, 40, 50, true},
        {"50", "50", mrOk, 40, 50, true},   // equal: nothing stored, the list still opens
        {"200", "900", mrCancel, 40, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        testsupport::ScriptedModals modals;
        AnsiString shown;
        modals.Expect(SizeAnswer(c.cell, c.width, c.result, &shown));
        if (c.opens) modals.Expect([&](vcl::ModalCall& call) {
            auto* d = dynamic_cast<TOpenDialog*>(call.dialog);
            d->FileName = (Folder() + "a.bmp").c_str();
            d->FilterIndex = 1;
            return 1;
        });
        FrameForm->Size1->Click();
        testsupport::Settle();
        EXPECT_TRUE(modals.AllAnswered());
        EXPECT_EQ(FrameForm->CfgListSize, c.size);
        EXPECT_EQ(FrameForm->CfgMaxImageWidth, c.grid);
        EXPECT_EQ(FrameForm->ListOpen, c.opens);
        if (c.opens) {
            EXPECT_EQ(ListForm->ThumbSize, c.size);
            FrameForm->View1->Click();
            testsupport::Settle();
        }
    }
}
