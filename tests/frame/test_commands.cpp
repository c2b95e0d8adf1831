// The main window's open and new-picture commands: the open dialog and the windows it
// opens, the folder it remembers, and the new-picture dialog with its names and its errors.
#include "FrameFixture.h"

#include "frame/NewImage.h"
#include "view/MdiView.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

// Answers the open dialog with `files` and the filter `filterIndex`, recording what it was given.
struct OpenAnswer {
    std::vector<std::string> files;
    int filterIndex = 1;
    AnsiString initialDir{};
    int givenFilterIndex = 0;

    int operator()(ModalCall& call)
    {
        auto* dialog = dynamic_cast<TOpenDialog*>(call.dialog);
        EXPECT_EQ(call.kind, ModalCall::OpenDialog);
        if (!dialog) return 0;
        EXPECT_EQ(dialog, FrameForm->OpenFileDialog);
        initialDir = dialog->InitialDir;
        givenFilterIndex = dialog->FilterIndex;
        if (files.empty()) return 0;
        dialog->Files->Clear();
        for (const std::string& f : files) dialog->Files->Add(f.c_str());
        dialog->FileName = files.front().c_str();
        dialog->FilterIndex = filterIndex;
        return 1;
    }
};

// Fills in the new-picture dialog and presses one of its buttons; records what it showed.
struct NewImageAnswer {
    const char* width;
    const char* height;
    TColor colour;
    bool ok = true;
    AnsiString shownWidth{}, shownHeight{};
    TColor shownColour = 0;

    int operator()(ModalCall& call)
    {
        auto* form = dynamic_cast<TNewImageForm*>(call.form);
        EXPECT_NE(form, nullptr);
        if (!form) return 0;
        EXPECT_EQ(form, NewImageForm);
        shownWidth = form->Edit1->Text;
        shownHeight = form->Edit2->Text;
        shownColour = form->Panel1->Color;
        form->Edit1->Text = width;
        form->Edit2->Text = height;
        form->Panel1->Color = colour;
        (ok ? form->Button1 : form->Button2)->Click();
        return 0;
    }
};

} // namespace

class CommandsTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Start();
    }
    std::string Picture(const std::string& name, QSize size, QRgb colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        std::string path = dir_.path().toStdString() + "/" + name;
        image.save(QString::fromStdString(path), "BMP");
        return path;
    }
    std::vector<TViewForm*> Views()
    {
        std::vector<TViewForm*> views;
        for (int i = 0; i < FrameForm->MDIChildCount(); ++i) views.push_back(dynamic_cast<TViewForm*>(FrameForm->MDIChildren(i)));
        return views;
    }
    QTemporaryDir dir_;
};

TEST_F(CommandsTest, OpenDialogOpensEveryChosenFileInOrderAndRemembersItsFolderAndFilter)
{
    std::string a = Picture("a.bmp", {50, 40}, 0xFF0000), b = Picture("b.bmp", {60, 30}, 0x0000FF);
    FrameForm->CfgOpenFileType = 3;
    testsupport::ScriptedModals modals;
    OpenAnswer answer{{a, b}, 8};
    modals.Expect(std::ref(answer));
    FrameForm->Open1->Click();
    testsupport::Settle();
    ASSERT_TRUE(modals.AllAnswered());
    EXPECT_EQ(answer.initialDir, "") << "no folder remembered yet: the dialog's own";
    EXPECT_EQ(answer.givenFilterIndex, 3);
    ASSERT_EQ(FrameForm->MDIChildCount(), 2);
    ASSERT_NE(ActiveView, nullptr);
    EXPECT_EQ(ActiveView->FilePath, b.c_str()) << "the last file chosen is the current window";
    EXPECT_EQ(ActiveView->Image1->Width, 60);
    EXPECT_EQ(Views().back()->FilePath, a.c_str()) << "the first file was opened first";
    EXPECT_EQ(FrameForm->CfgOpenDir, dir_.path().toStdString().c_str()) << "the folder without its separator";
    EXPECT_EQ(FrameForm->CfgOpenFileType, 8);

    // Both survive the next run and reach the dialog there.
    Restart();
    testsupport::ScriptedModals next;
    OpenAnswer cancelled;
    next.Expect(std::ref(cancelled));
    FrameForm->Open1->Click();
    EXPECT_EQ(cancelled.initialDir, dir_.path().toStdString().c_str());
    EXPECT_EQ(cancelled.givenFilterIndex, 8);
    EXPECT_EQ(FrameForm->MDIChildCount(), 0);
    Exit();
    EXPECT_EQ(Stored("ROpenDir"), win::reg::Value::Str(dir_.path().toStdString()));
    EXPECT_EQ(Stored("ROpenFileType"), win::reg::Value::DWord(8));
}

TEST_F(CommandsTest, FolderOfAChoiceKeepsTheSeparatorOnlyAtTheRoot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a.bmp", "/"}, {"/pics/x.bmp", "/pics"}, {"/pics/sub/x.bmp", "/pics/sub"}, {"/p/x", "/p"}, {"x.bmp", ""}};
    for (auto [path, folder] : cases) EXPECT_EQ(ChosenFolder(path), folder) << path;
}

TEST_F(CommandsTest, UnreadableChoiceAtTheRootFailsInItsWindowAndTheRootIsRemembered)
{
    testsupport::ScriptedModals modals;
    modals.Expect(OpenAnswer{{"/no-such-picture.bmp"}, 2});
    modals.Expect([](ModalCall&) { return 0; });
    FrameForm->Open1->Click();
    testsupport::Settle();
    ASSERT_EQ(modals.Shown().size(), 2u);
    EXPECT_EQ(modals.Shown()[1], "Can't open no-such-picture.bmp");
    EXPECT_EQ(FrameForm->MDIChildCount(), 0);
    EXPECT_EQ(FrameForm->CfgOpenDir, "/");
}

TEST_F(CommandsTest, CancelledOpenDialogOpensNothingAndChangesNothing)
{
    FrameForm->CfgOpenDir = "/somewhere";
    FrameForm->CfgOpenFileType = 4;
    testsupport::ScriptedModals modals;
    OpenAnswer cancelled;
    modals.Expect(std::ref(cancelled));
    FrameForm->Open1->Click();
    EXPECT_EQ(cancelled.initialDir, "/somewhere");
    EXPECT_EQ(FrameForm->MDIChildCount(), 0);
    EXPECT_EQ(FrameForm->CfgOpenDir, "/somewhere");
    EXPECT_EQ(FrameForm->CfgOpenFileType, 4);
}

TEST_F(CommandsTest, NewPicturesAreNumberedAndACancelledDialogUsesNoNumber)
{
    testsupport::ScriptedModals modals;
    NewImageAnswer first{" 40 ", "30 ", 0x0000FF};
    modals.Expect(std::ref(first));
    FrameForm->New1->Click();
    testsupport::Settle();
    EXPECT_EQ(first.shownWidth, "300") << "the dialog shows the stored size and colour";
    EXPECT_EQ(first.shownHeight, "400");
    EXPECT_EQ(first.shownColour, 0xFFFFFF);
    ASSERT_NE(ActiveView, nullptr);
    EXPECT_EQ(ActiveView->Caption, "Image1.bmp");
    EXPECT_EQ(ActiveView->Image1->Picture->Bitmap->Width, 40) << "blanks around the numbers are trimmed";
    EXPECT_EQ(ActiveView->Image1->Picture->Bitmap->Height, 30);
    EXPECT_EQ(ActiveView->Image1->Canvas->Pixels[39][29], 0x0000FF);
    EXPECT_EQ(FrameForm->CfgNewImageWidth, 40);
    EXPECT_EQ(FrameForm->CfgNewImageHeight, 30);
    EXPECT_EQ(FrameForm->CfgNewImageColor, 0x0000FF);
    EXPECT_EQ(NewImageForm, nullptr);

    modals.Expect(NewImageAnswer{"50", "50", 0x00FF00, false});
    FrameForm->New1->Click();
    EXPECT_EQ(FrameForm->MDIChildCount(), 1);
    EXPECT_EQ(FrameForm->CfgNewImageWidth, 40) << "a cancelled dialog stores nothing";
    EXPECT_EQ(FrameForm->CfgNewImageColor, 0x0000FF);

    NewImageAnswer second{"24", "60", 0x000000};
    modals.Expect(std::ref(second));
    FrameForm->New1->Click();
    testsupport::Settle();
    EXPECT_EQ(second.shownWidth, "40");
    EXPECT_EQ(second.shownColour, 0x0000FF);
    ASSERT_NE(ActiveView, nullptr);
    EXPECT_EQ(ActiveView->Caption, "Image2.bmp");
    EXPECT_EQ(FrameForm->MDIChildCount(), 2);
    EXPECT_EQ(FrameForm->NewImageCounter, 3);
    EXPECT_TRUE(modals.AllAnswered());
}

// A side of nothing or less is as wrong as one that is no number: the same message, and the
// text tool that the command left comes back.
TEST_F(CommandsTest, ASideThatIsNoPositiveIntegerIsReportedAndMakesNothing)
{
    TViewForm* view = OpenView(Picture("a.bmp", {50, 40}, 0xFF0000));
    view->Text1Click(view);
    testsupport::Settle();
    ASSERT_TRUE(FrameForm->TextMode);
    const std::pair<const char*, const char*> cases[] = {
        {"3O0", "400"}, {"300", ""}, {"1.5", "20"}, {"0", "400"}, {"300", " -1"}, {"-300", "-400"}};
    for (const auto& [width, height] : cases) {
        testsupport::ScriptedModals modals;
        modals.Expect(NewImageAnswer{width, height, 0x0000FF});
        modals.Expect([](ModalCall& call) {
            EXPECT_EQ(call.kind, ModalCall::Message);
            EXPECT_EQ(NewImageForm, nullptr) << "the dialog is gone before the message";
            return 0;
        });
        FrameForm->New1->Click();
        testsupport::Settle();
        ASSERT_EQ(modals.Shown().size(), 2u) << width << " x " << height;
        EXPECT_EQ(modals.Shown()[1], "入力値が正しくありません。");
        EXPECT_EQ(FrameForm->MDIChildCount(), 1);
        EXPECT_TRUE(FrameForm->TextMode) << "the text tool is back";
        EXPECT_EQ(FrameForm->CfgNewImageWidth, 300);
        EXPECT_EQ(FrameForm->CfgNewImageColor, 0xFFFFFF);
        EXPECT_EQ(FrameForm->NewImageCounter, 1) << "no number is used";
    }
}

TEST_F(CommandsTest, ColourButtonTakesTheColourChosenInTheMainWindowsDialog)
{
    testsupport::ScriptedModals modals;
    TColor sample = 0, afterCancel = 0;
    modals.Expect([&](ModalCall& call) {
        auto* form = dynamic_cast<TNewImageForm*>(call.form);
        if (!form) return 0;
        form->Button3->Click();
        sample = form->Panel1->Color;
        form->Button3->Click();
        afterCancel = form->Panel1->Color;
        form->Button1->Click();
        return 0;
    });
    modals.Expect([](ModalCall& call) {
        EXPECT_EQ(call.dialog, FrameForm->ColorDialog1);
        FrameForm->ColorDialog1->Color = 0x123456;
        return 1;
    });
    modals.Expect([](ModalCall& call) {
        EXPECT_EQ(call.kind, ModalCall::ColorDialog);
        FrameForm->ColorDialog1->Color = 0x654321;
        return 0;
    });
    FrameForm->New1->Click();
    testsupport::Settle();
    EXPECT_EQ(sample, 0x123456);
    EXPECT_EQ(afterCancel, 0x123456) << "a cancelled colour dialog changes nothing";
    EXPECT_EQ(FrameForm->CfgNewImageColor, 0x123456);
    ASSERT_NE(ActiveView, nullptr);
    EXPECT_EQ(ActiveView->Image1->Canvas->Pixels[0][0], 0x123456);
}
