// The grid as a picture: saved and put on the clipboard without the selection marks.
#include "ListFixture.h"

#include "PdfPages.h"

#include "view/MdiPreview.h"
#include "view/MdiView.h"
#include "view/PrintRatio.h"
#include "view/SaveFile.h"
#include "vcl/Clipbrd.h"

using vcl::ModalCall;
using Answer = testsupport::ScriptedModals::Answer;

class ListOutputTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        for (int i = 0; i < 3; ++i) Picture("p" + std::to_string(i) + ".bmp", {8, 6}, qRgb(60 * i, 90, 200));
        OpenList(1);
        ASSERT_TRUE(ListForm);
        unmarked_ = Grid();
        Click(1);
        marked_ = Grid();
        ASSERT_NE(marked_, unmarked_);
    }
    QImage unmarked_, marked_;
};

TEST_F(ListOutputTest, TheSavedGridHasNoMarksAndTheMarksReturn)
{
    const std::string out = Folder() + "grid.bmp";
    std::string proposed;
    TViewForm* before = ActiveView;
    {
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall& c) {
            EXPECT_EQ(c.text.str(), "このファイル一覧画面を画像ファイルとして保存します。");
            return int(mrOk);
        });
        modals.Expect([](ModalCall& c) {
            auto* form = dynamic_cast<TSaveFileForm*>(c.form);
            EXPECT_TRUE(form);
            if (form) form->RadioGroup1->ItemIndex = 0;
            c.form->ModalResult = mrOk;
            return int(mrOk);
        });
        modals.Expect([&](ModalCall& c) {
            auto* dialog = dynamic_cast<TSaveDialog*>(c.dialog);
            proposed = dialog->FileName.str();
            dialog->FileName = out.c_str();
            return 1;
        });
        ListForm->Savelist1Click(ListForm);
        testsupport::Settle();
    }
    EXPECT_EQ(proposed, "ListView");
    QImage saved(QString::fromStdString(out));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), unmarked_.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(Grid(), marked_) << "the marks are back";
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    EXPECT_FALSE(FrameForm->Busy);
    EXPECT_EQ(ActiveView, before);
    EXPECT_EQ(ListForm->Image1->Picture->Bitmap->Width, unmarked_.width()) << "the grid is still the list's";
}

TEST_F(ListOutputTest, CancelAtTheQuestionLeavesTheProgramFree)
{
    ListForm->WindowState = wsMaximized;
    {
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall&) { return int(mrCancel); });
        ListForm->Savelist1Click(ListForm);
    }
    EXPECT_FALSE(FrameForm->Busy);
    EXPECT_EQ(ListForm->WindowState, wsMaximized);
    EXPECT_EQ(Grid(), marked_);
}

TEST_F(ListOutputTest, TheClipboardGetsTheGridWithoutMarksEvenWhenEmpty)
{
    ListForm->WindowState = wsMaximized;
    ListForm->CopytoClipboard11Click(ListForm);
    EXPECT_EQ(vcl::Clipboard()->Image().convertToFormat(QImage::Format_RGB32), unmarked_.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(Grid(), marked_);
    EXPECT_EQ(ListForm->WindowState, wsMaximized) << "the clipboard copy keeps the window's state";

    ListForm->Selectall1Click(ListForm);
    ListForm->Close1Click(ListForm);
    ASSERT_EQ(ListForm->FileCount, 0);
    {
        testsupport::ScriptedModals modals; // nothing is asked: the four do nothing
        ListForm->Savelist1Click(ListForm);
        ListForm->Preview1Click(ListForm);
        ListForm->Print2Click(ListForm);
        ListForm->Setup1Click(ListForm);
    }
    EXPECT_FALSE(FrameForm->Busy);
    ListForm->CopytoClipboard11Click(ListForm);
    EXPECT_EQ(vcl::Clipboard()->Image().size(), Grid().size());
}

// A print that fails (no folder for its file) raises to the user, and leaves the program free,
// the marks back and the window before it current.
TEST_F(ListOutputTest, AFailedPrintOfTheGridLeavesTheProgramFree)
{
    testsupport::PdfPage(QString::fromStdString(Folder() + "no-such-folder/grid.pdf"), QSizeF(8, 11));
    FrameForm->GetPrinterMetrics();
    FrameForm->Tag = 0;
    TViewForm* before = ActiveView;
    {
        testsupport::ScriptedModals modals;
        modals.Expect(testsupport::AnswerOfKind(ModalCall::PrintDialog, 1));
        EXPECT_THROW(ListForm->Print2Click(ListForm), vcl::Exception);
    }
    EXPECT_FALSE(FrameForm->Busy);
    EXPECT_EQ(Grid(), marked_) << "the marks are back";
    EXPECT_EQ(ActiveView, before);
}

// Saving, previewing, printing and the printer set-up show a maximised list in its normal
// size first (the copy to the clipboard keeps it, above); each leaves the marks back and the
// program free, however its dialog ends.
TEST_F(ListOutputTest, SaveAndThePrintCommandsShowAMaximisedListNormal)
{
    testsupport::PdfPage(QString::fromStdString(Folder() + "grid.pdf"), QSizeF(8, 11));
    FrameForm->GetPrinterMetrics();
    using Command = void (TListForm::*)(TObject*);
    const Answer question = [](ModalCall&) { return int(mrOk); };
    const Answer noFormat = [](ModalCall& c) {
        EXPECT_TRUE(dynamic_cast<TSaveFileForm*>(c.form));
        return int(mrCancel);
    };
    const Answer closePreview = [](ModalCall& c) {
        EXPECT_TRUE(dynamic_cast<TPreviewForm*>(c.form));
        EXPECT_EQ(ListForm->WindowState, wsNormal) << "normal while the preview shows";
        return int(mrCancel);
    };
    const Answer noRatio = [](ModalCall& c) {
        EXPECT_EQ(c.form, PrintRatioForm);
        return int(mrCancel);
    };
    const struct {
        const char* name;
        Command command;
        std::vector<Answer> answers;
    } cases[] = {
        {"save", &TListForm::Savelist1Click, {question, noFormat}},
        {"preview", &TListForm::Preview1Click, {closePreview}},
        {"print", &TListForm::Print2Click, {testsupport::AnswerOfKind(ModalCall::PrintDialog, 0)}},
        {"setup", &TListForm::Setup1Click, {noRatio}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListForm->WindowState = wsMaximized;
        {
            testsupport::ScriptedModals modals;
            for (const Answer& a : c.answers) modals.Expect(a);
            (ListForm->*c.command)(ListForm);
            testsupport::Settle();
            EXPECT_TRUE(modals.AllAnswered());
        }
        EXPECT_EQ(ListForm->WindowState, wsNormal);
        EXPECT_FALSE(FrameForm->Busy);
        EXPECT_EQ(Grid(), marked_);
    }
}

// The page shows the grid's cells and none of the selection mark's pixels.
TEST_F(ListOutputTest, ThePrintedGridHasNoMarks)
{
    const QString pdf = QString::fromStdString(Folder() + "grid.pdf");
    testsupport::PdfPage(pdf, QSizeF(8, 11));
    FrameForm->GetPrinterMetrics();
    FrameForm->Tag = 0;
    {
        testsupport::ScriptedModals modals;
        modals.Expect(testsupport::AnswerOfKind(ModalCall::PrintDialog, 1));
        ListForm->Print2Click(ListForm);
        EXPECT_TRUE(modals.AllAnswered());
    }
    const QImage page = testsupport::Rasterised(pdf);
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
    const QRgb mark = Rgb(kSelectedMark), cell = qRgb(60, 90, 200);
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 8 && std::abs(qGreen(a) - qGreen(b)) < 8 && std::abs(qBlue(a) - qBlue(b)) < 8;
    };
    int marks = 0, cells = 0;
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); y += 2)
        for (int x = 0; x < rgb.width(); x += 2) {
            marks += near(rgb.pixel(x, y), mark);
            cells += near(rgb.pixel(x, y), cell);
        }
    EXPECT_EQ(marks, 0);
    EXPECT_GT(cells, 0) << "the selected cell's picture is on the page";
    EXPECT_EQ(Grid(), marked_);
}
