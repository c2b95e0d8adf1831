// The options dialog: what it shows, what OK stores, and the undo files it empties.
#include "FrameFixture.h"

#include "frame/Control.h"

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <span>

namespace fs = std::filesystem;

namespace {

struct ModeRow {
    const char* caption;
    int32_t value;
};

const ModeRow kPenRows[] = {
    {"Copy  --------  描画色で描く（ディフォルト）", 4},
    {"Nop  ---------  描画しない", 2},
    {"Black  --------  黒で描く", 0},
    {"White  --------  白で描く", 1},
    {"NotCopy  -----  描画色の反転色で描く", 5},
    {"Not  ----------  画面色の反転色で描く", 3},
    {"Merge  --------  描画色と画面色の組み合わせ", 10},
    {"Mask  ---------  描画色と画面色のどちらにも共通な色の組み合わせ", 12},
    {"Xor  -----------  描画色または画面色のどちらかの色の組み合わせ", 14},
    {"NotMerge  -----  Merge の反転", 11},
    {"NotMask  ------  Mask の反転", 13},
    {"NotXor  --------  Xor の反転", 15},
    {"MergePenNot  --  描画色と画面反転色の組み合わせ", 6},
    {"MergeNotPen  --  画面色と描画反転色の組み合わせ", 8},
    {"MaskPenNot  ---  描画色と画面反転色のどちらにも共通な色の組み合わせ", 7},
    {"MaskNotPen  ---  画面色と描画反転色のどちらにも共通な色の組み合わせ", 9},
};

const ModeRow kCopyRows[] = {
    {"SrcCopy  ------  コピー元のビットマップをキャンバスにコピーする（ディフォルト）", 0xCC0020},
    {"PatCopy  ------  コピー元の模様をキャンバスにコピーする", 0xF00021},
    {"Blackness  ----  コピー先のエリアを黒で塗りつぶす", 0x000042},
    {"Whiteness -----  コピー先のエリアを白で塗りつぶす", 0xFF0062},
    {"NotSrcCopy  ---  反転したコピー元ビットマップをキャンバスにコピーする", 0x330008},
    {"DstInvert  -----  キャンバス上のイメージを反転して，ソースを無視する", 0x550009},
    {"MergeCopy  ---  コピー先とコピー元との AND 論理演算", 0xC000CA},
    {"MergePaint  ---  コピー先と反転したコピー元との OR 論理演算", 0xBB0226},
    {"NotSrcErase  --  コピー先とコピー元との OR 論理演算の反転", 0x1100A6},
    {"PatInvert  -----  コピー先とコピー元の模様との XOR 論理演算", 0x5A0049},
    {"PatPaint  -----  反転したコピー元ビットマップとその模様との OR 論理演算", 0xFB0A09},
    {"SrcAnd  ------  コピー先とコピー元を AND 論理演算を使って結合する", 0x8800C6},
    {"SrcErase  ----  コピー先の反転とコピー元を AND 論理演算を使って結合する", 0x440328},
    {"SrcInvert  ----  コピー先とコピー元を XOR 論理演算を使って結合する", 0x660046},
    {"SrcPaint  -----  コピー先とコピー元を OR 論理演算を使って結合する", 0xEE0086},
};

// The checked one of RadioButton first .. last; null when none is.
TRadioButton* CheckedButton(TControlForm* form, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (form->RadioButton[i]->Checked) return form->RadioButton[i];
    return nullptr;
}

} // namespace

class ControlTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Start();
        FrameForm->TempDir = temp_.path().toStdString().c_str();
        FrameForm->CfgMaxUndoCount = 30;
        FrameForm->CfgPenMode = 4;
        FrameForm->CfgVaguePaint = 0;
        FrameForm->CfgCopyMode = 0xCC0020;
    }
    // Opens the dialog, from the File menu unless `open` says otherwise; `act` works it and closes it.
    void Dialog(const std::function<void(TControlForm*)>& act, const std::function<void()>& open = {})
    {
        modals_.Expect([&](ModalCall& call) {
            auto* form = dynamic_cast<TControlForm*>(call.form);
            EXPECT_EQ(form, ControlForm);
            if (form) act(form);
            return 0;
        });
        if (open) open();
        else FrameForm->Control1->Click();
        testsupport::Settle();
        EXPECT_TRUE(modals_.AllAnswered());
        EXPECT_EQ(ControlForm, nullptr);
    }
    std::string TempFile(const std::string& name, uintmax_t size)
    {
        const std::string path = temp_.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary).put('x');
        fs::resize_file(path, size);
        return path;
    }
    // A history with steps in it, as a recorded change leaves it.
    static void SomeHistory()
    {
        FrameForm->UndoCount = 3;
        FrameForm->SpeedButton47->Enabled = true;
    }
    QTemporaryDir temp_;
    testsupport::ScriptedModals modals_;
};

TEST_F(ControlTest, DialogIsAsDesigned)
{
    TControlForm form(FrameForm);
    EXPECT_EQ(form.Caption, "ｺﾝﾄﾛｰﾙｾﾝﾀｰ");
    EXPECT_EQ(form.BorderStyle, bsDialog);
    EXPECT_EQ(form.Position, poScreenCenter);
    EXPECT_EQ(form.ClientWidth, 472);
    EXPECT_EQ(form.ClientHeight, 511);
    ASSERT_EQ(form.PageControl1->PageCount(), 3);
    const char* tabs[] = {"ｱﾝﾄﾞｳ", "描画ﾓｰﾄﾞ", "ﾍﾟｰｽﾄﾓｰﾄﾞ"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(form.PageControl1->Pages(i)->Caption, tabs[i]);
    EXPECT_EQ(form.PageControl1->ActivePage, form.TabSheet1);
    EXPECT_EQ(form.RadioButton[1]->GetParent(), form.Panel5);
    EXPECT_EQ(form.RadioButton[31]->GetParent(), form.Panel7);
    EXPECT_EQ(form.Button1->Caption, "OK");
    EXPECT_EQ(form.Button2->Caption, "Cancel");
    EXPECT_EQ(form.Button3->Caption, "削除");
    EXPECT_EQ(form.Label[21]->Caption, "をとったものとコピー先との OR 論理演算");
    EXPECT_EQ(form.UpDown1->Increment, 10);
}

TEST_F(ControlTest, UndoTabCountsOnlyTheUndoFilesAndShowsTheirTotal)
{
    struct Case {
        std::vector<uintmax_t> sizes;
        const char* count;
        const char* total;
    };
    const Case cases[] = {
        {{}, " 0個", " 0KB"},
        {{1}, " 1個", " 1Byte"},
        {{1023}, " 1個", " 1023Bytes"},
        {{1024}, " 1個", " 1KB"},
        {{1000, 1047}, " 2個", " 1KB"},
        // a count in 32 bits would wrap past 4 GiB
        {{3ull << 30, 2ull << 30}, " 2個", " 5242880KB"},
    };
    // Neither another name, a folder nor a link counts.
    TempFile("Undo1.txt", 100);
    TempFile("Undo01.bmp", 100);
    TempFile("Redo1.bmp", 100);
    fs::create_directory(temp_.path().toStdString() + "/Undo7.bmp");
    QTemporaryDir outside;
    const std::string target = outside.path().toStdString() + "/big.bmp";
    std::ofstream(target).put('x');
    fs::create_symlink(target, temp_.path().toStdString() + "/Undo8.bmp");
    for (const Case& c : cases) {
        std::vector<std::string> made;
        for (size_t i = 0; i < c.sizes.size(); ++i) made.push_back(TempFile("Undo" + std::to_string(i) + ".bmp", c.sizes[i]));
        Dialog([&](TControlForm* form) {
            EXPECT_EQ(form->Panel3->Caption, c.count) << c.total;
            EXPECT_EQ(form->Panel4->Caption, c.total);
            form->Button2->Click();
        });
        for (const std::string& path : made) fs::remove(path);
    }
}

TEST_F(ControlTest, EachModeShowsItsButtonAndOkStoresItBack)
{
    struct Group {
        std::span<const ModeRow> rows;
        int first, last;
        int32_t TFrameForm::*setting;
    };
    const Group groups[] = {{kPenRows, 1, 16, &TFrameForm::CfgPenMode}, {kCopyRows, 17, 31, &TFrameForm::CfgCopyMode}};
    for (const Group& g : groups) {
        for (const ModeRow& row : g.rows) {
            FrameForm->*g.setting = row.value;
            Dialog([&](TControlForm* form) {
                TRadioButton* checked = CheckedButton(form, g.first, g.last);
                ASSERT_NE(checked, nullptr) << row.caption;
                EXPECT_EQ(checked->Caption, row.caption);
                form->Button1->Click();
            });
            EXPECT_EQ(FrameForm->*g.setting, row.value) << row.caption;
        }
    }
}

TEST_F(ControlTest, StoredValuesOutsideTheTablesShowTheDefaultsAndOkStoresThem)
{
    struct Case {
        int32_t pen, copy, depth, vague;
        int penButton;
        int32_t penStored, depthStored, vagueStored;
    };
    const Case cases[] = {
        {20, 0x123456, 30, 0, 1, 4, 30, 0},
        {0x10E, 0, 30, 0, 9, 14, 30, 0}, // only the low byte is the mode
        {-1, -1, 5, 150, 1, 4, 10, 100}, // depth and tolerance show their nearest bound
    };
    for (const Case& c : cases) {
        FrameForm->CfgPenMode = c.pen;
        FrameForm->CfgCopyMode = c.copy;
        FrameForm->CfgMaxUndoCount = c.depth;
        FrameForm->CfgVaguePaint = c.vague;
        Dialog([&](TControlForm* form) {
            EXPECT_EQ(CheckedButton(form, 1, 16), form->RadioButton[c.penButton]) << c.pen;
            EXPECT_EQ(CheckedButton(form, 17, 31), form->RadioButton[17]);
            form->Button1->Click();
        });
        EXPECT_EQ(FrameForm->CfgPenMode, c.penStored) << c.pen;
        EXPECT_EQ(FrameForm->CfgCopyMode, 0xCC0020);
        EXPECT_EQ(FrameForm->CfgMaxUndoCount, c.depthStored);
        EXPECT_EQ(FrameForm->CfgVaguePaint, c.vagueStored);
    }
}

TEST_F(ControlTest, OnlyAChangedDepthEmptiesTheUndoHistory)
{
    struct Case {
        const char* what;
        std::function<void(TControlForm*)> change;
        bool kept;
        int32_t depth;
    };
    const Case cases[] = {
        {"pen mode only", [](TControlForm* f) { f->RadioButton[9]->Checked = true; }, true, 30},
        {"30 -> 40 -> 30",
         [](TControlForm* f) {
             f->UpDown1->Press(btNext);
             EXPECT_EQ(f->Edit1->Text, "40");
             f->UpDown1->Press(btPrev);
         },
         true, 30},
        {"30 -> 40", [](TControlForm* f) { f->UpDown1->Press(btNext); }, false, 40},
        {"typed 100", [](TControlForm* f) { f->Edit1->Text = "100"; }, false, 100},
    };
    for (const Case& c : cases) {
        FrameForm->CfgMaxUndoCount = 30;
        SomeHistory();
        Dialog([&](TControlForm* form) {
            c.change(form);
            form->Button1->Click();
        });
        EXPECT_EQ(FrameForm->UndoCount, c.kept ? 3 : 0) << c.what;
        EXPECT_EQ(FrameForm->SpeedButton47->Enabled, c.kept) << c.what;
        EXPECT_EQ(FrameForm->CfgMaxUndoCount, c.depth) << c.what;
    }
}

TEST_F(ControlTest, BadNumbersAreReportedKeepTheDialogOpenAndStoreNothing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "0"}, {"abc", "0"}, {"5", "0"}, {"110", "0"}, {"３０", "0"}, {"30x", "0"}, {"40", "101"}, {"40", "-1"},
    };
    for (auto [depth, vague] : cases) {
        SomeHistory();
        Dialog([&](TControlForm* form) {
            form->Edit1->Text = depth;
            form->Edit2->Text = vague;
            form->RadioButton[2]->Checked = true;
            modals_.Expect([](ModalCall& call) {
                EXPECT_EQ(call.text, "入力値が正しくありません。");
                return 0;
            });
            form->Button1->Click();
            EXPECT_TRUE(modals_.AllAnswered()) << depth << " / " << vague;
            EXPECT_EQ(form->ModalResult, mrNone) << "the dialog stays open";
            form->Button2->Click();
        });
        EXPECT_EQ(FrameForm->CfgMaxUndoCount, 30) << depth << " / " << vague;
        EXPECT_EQ(FrameForm->CfgPenMode, 4);
        EXPECT_EQ(FrameForm->UndoCount, 3);
    }
}

TEST_F(ControlTest, DeleteThenCancelEmptiesTheUndoFolderAndStoresNothing)
{
    TempFile("Undo0.bmp", 2000);
    TempFile("Undo1.bmp", 10);
    const std::string other = TempFile("picture.bmp", 10);
    QTemporaryDir outside;
    const std::string target = outside.path().toStdString() + "/Undo2.bmp";
    std::ofstream(target).put('x');
    fs::create_symlink(target, temp_.path().toStdString() + "/Undo2.bmp");
    SomeHistory();
    Dialog([&](TControlForm* form) {
        EXPECT_EQ(form->Panel3->Caption, " 2個");
        EXPECT_EQ(form->Panel4->Caption, " 1KB");
        form->RadioButton[5]->Checked = true;
        form->UpDown1->Press(btNext);
        modals_.Expect([](ModalCall& call) {
            EXPECT_EQ(call.text, "2 個のファイルを削除しました。");
            return 0;
        });
        form->Button3->Click();
        EXPECT_EQ(form->Panel3->Caption, " 0個");
        EXPECT_EQ(form->Panel4->Caption, " 0KB");
        form->Button2->Click();
    });
    EXPECT_FALSE(fs::exists(temp_.path().toStdString() + "/Undo0.bmp"));
    EXPECT_FALSE(fs::exists(temp_.path().toStdString() + "/Undo1.bmp"));
    EXPECT_TRUE(fs::exists(other)) << "only the undo files go";
    EXPECT_TRUE(fs::exists(target)) << "a link is not followed";
    EXPECT_EQ(FrameForm->UndoCount, 0);
    EXPECT_FALSE(FrameForm->SpeedButton47->Enabled);
    EXPECT_EQ(FrameForm->CfgMaxUndoCount, 30);
    EXPECT_EQ(FrameForm->CfgPenMode, 4);
}

TEST_F(ControlTest, OpeningFromAnImageWindowEndsTextModeForGood)
{
    QImage image(QSize(40, 30), QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::string path = temp_.path().toStdString() + "/a.bmp";
    image.save(QString::fromStdString(path), "BMP");
    TViewForm* view = OpenView(path);
    view->Text1Click(view);
    testsupport::Settle();
    ASSERT_TRUE(FrameForm->TextMode);
    view->WindowState = wsMaximized;
    testsupport::Settle();
    Dialog([&](TControlForm* form) {
        EXPECT_FALSE(FrameForm->TextMode);
        EXPECT_FALSE(FrameForm->AreaMode);
        EXPECT_EQ(view->WindowState, wsNormal);
        form->Button1->Click();
    }, [&] { view->Control1->Click(); });
    EXPECT_FALSE(FrameForm->TextMode);
    EXPECT_FALSE(FrameForm->AreaMode);

    // the command bar's button opens it too; an emptied history has nothing for the window's Undo
    SomeHistory();
    view->Undo1->Enabled = true;
    Dialog([&](TControlForm* form) {
        modals_.Expect([](ModalCall& call) {
            EXPECT_EQ(call.text, "0 個のファイルを削除しました。");
            return 0;
        });
        form->Button3->Click();
        form->Button2->Click();
    }, [] { FrameForm->SpeedButton44->Click(); });
    EXPECT_FALSE(view->Undo1->Enabled);
    EXPECT_FALSE(FrameForm->SpeedButton47->Enabled);

    // nothing opens it while an operation runs
    FrameForm->Busy = true;
    FrameForm->Control1->Click();
    FrameForm->SpeedButton44->Click();
    FrameForm->Busy = false;
    EXPECT_TRUE(modals_.AllAnswered());
}
