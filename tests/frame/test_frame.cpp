// The main window: its form, start-up state, window commands, help commands, the refusal
// of commands and of the close while a long operation runs, and the error box.
#include "FrameFixture.h"
#include "TextViewer.h"

#include "frame/Err.h"
#include "frame/Timer.h"
#include "win/PlatformDir.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

TEST_F(FrameTest, MainWindowHasItsMenusStatusPanelsAndCaption)
{
    Start();
    EXPECT_EQ(FrameForm->Caption, "Zembrant Version 2.10");
    EXPECT_EQ(FrameForm->FormStyle, fsMDIForm);
    // Taken from the real menu bar of the Qt window, so it covers the menus as displayed and not
    // only the form's own objects.
    QList<QAction*> bar = FrameForm->Window()->findChild<QMenuBar*>()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), "ﾌｧｲﾙ(&F)");
    EXPECT_EQ(bar[1]->text(), "ｳｨﾝﾄﾞｳ(&W)");
    EXPECT_EQ(bar[2]->text(), "ﾍﾙﾌﾟ(&H)");
    EXPECT_EQ(FrameForm->Window1->Count, 9);
    EXPECT_TRUE(FrameForm->Speed1->Checked);
    ASSERT_EQ(FrameForm->StatusBar1->Panels->Count(), 5);
    const int widths[] = {70, 70, 70, 70, 400};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(FrameForm->StatusBar1->Panels->Items(i)->Width, widths[i]);
    EXPECT_EQ(FrameForm->StatusBar1->Panels->Items(0)->Alignment, taCenter);
    EXPECT_EQ(FrameForm->StatusBar1->Panels->Items(4)->Alignment, taLeftJustify);
    EXPECT_EQ(FrameForm->Panel1->Height, 65);
    // Panel2 has its top at 65, the height of Panel1, so these numbers have to change together.
    EXPECT_EQ(FrameForm->Panel2->Width, 65);
    EXPECT_EQ(FrameForm->Panel2->Top, 65) << "the drawing bar stands below the command bar";
    // The status bar must end exactly at the bottom of the client area, whatever height it has.
    EXPECT_EQ(FrameForm->StatusBar1->Top + FrameForm->StatusBar1->Height, FrameForm->ClientHeight);
    // The open dialog takes several files at once, the list dialog only one.
    EXPECT_EQ(FrameForm->OpenFileDialog->FilterIndex, 2);
    EXPECT_TRUE(FrameForm->OpenFileDialog->Options.Contains(ofAllowMultiSelect));
    EXPECT_FALSE(FrameForm->OpenListDialog->Options.Contains(ofAllowMultiSelect));
    EXPECT_EQ(FrameForm->OpenListDialog->Filter,
              "Bitmap(*.bmp *.rle)|*.bmp; *.rle|JPEG(JFIF)(*.jpg)|*.jpg|TIFF(*.tif)|*.tif|Icon(*.ico)|*.ico|"
              "Cursor(*.cur)|*.cur|MetaFile(*.wmf *.emf)|*.wmf; *.emf|EXE DLL(*.exe *.dll)|*.exe; *.dll|(*.*)|*.*");
}

// The values that other commands start from, read on a platform folder without settings. A change
// to one of these defaults belongs here as well as in the create handler.
TEST_F(FrameTest, CreateHandlerSetsTheSharedState)
{
    Start();
    TFrameForm* f = FrameForm;
    EXPECT_EQ(f->WindowsDir, win::WindowsFolder());
    EXPECT_EQ(f->TileWallpaperText, "0");
    EXPECT_EQ(f->TempDir, win::PerUserTempFolder()) << "no installation: a folder of the user's own";
    EXPECT_EQ(f->DrawTool, 49);
    EXPECT_EQ(f->PenColor, 0xFF0000);
    // The literal has its top bit set and is therefore unsigned; the cast gives it the type of the
    // field for the comparison.
    EXPECT_EQ(f->FillColor, static_cast<TColor>(0x8000000F));
    EXPECT_EQ(f->PenWidth, 1);
    EXPECT_EQ(f->AreaColorIndex, 12);
    EXPECT_EQ(f->NewImageCounter, 1);
    EXPECT_EQ(f->PreviewDivisor, 4);
    EXPECT_EQ(f->TextBitmap->Width, 100);
    EXPECT_EQ(f->TextBitmap->Canvas->Brush->Style, bsClear);
    EXPECT_EQ(f->TextBitmap->Canvas->Brush->Color, 0xFFFFFF);
    // WorkBitmap exists from the start but holds no picture, unlike TextBitmap, which already has
    // a size and a brush.
    EXPECT_TRUE(f->WorkBitmap->Empty());
    EXPECT_EQ(f->PluginCount, 0);
    EXPECT_TRUE(Screen->Cursors.Contains(1));
    EXPECT_EQ(Screen->Cursors[1].hotSpot(), QPoint(0, 0));
    EXPECT_EQ(Screen->Cursors[1].pixmap().width(), 32);
}

TEST_F(FrameTest, InstallationKeyGivesTheTemporaryFolder)
{
    // The key has to be there before Start, since the folder is looked up during start-up. Without
    // it the per-user folder is used, as the test above expects.
    win::reg::CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\quelm\\Zembrant");
    win::reg::SetValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\quelm\\Zembrant", "RTempDir", win::reg::Value::Str("/opt/zb/Temp"));
    Start();
    EXPECT_EQ(FrameForm->TempDir, "/opt/zb/Temp");
}

TEST_F(FrameTest, PluginsAreTheSpiFilesOfTheSystemFolderInNameOrder)
{
    // Four entries are laid out and two must be found: the ending matches in either case, another
    // ending is passed over, and a folder is no plug-in even when its name fits. They are made
    // before Start because the list is built there.
    std::string sys = win::WindowsFolder() + "/System";
    // Opening for writing creates an empty file, and the temporary QFile closes it at once; only
    // the name matters.
    for (const char* name : {"b.spi", "A.SPI", "c.txt"}) QFile(QString::fromStdString(sys + "/" + name)).open(QIODevice::WriteOnly);
    QDir().mkpath(QString::fromStdString(sys + "/folder.spi"));
    Start();
    ASSERT_EQ(FrameForm->PluginCount, 2);
    EXPECT_EQ(FrameForm->PluginNames->Strings[0], "A.SPI");
    EXPECT_EQ(FrameForm->PluginNames->Strings[1], "b.spi");
}

TEST_F(FrameTest, UndoTableIsClearedWithinItsSizeWhateverTheStoredDepth)
{
    win::reg::CreateKey(HKEY_CURRENT_USER, kKey);
    // The depth is not cut down when it is read, so CfgMaxUndoCount is no bound for indexing
    // UndoTable; clearing has to go by the size of the table itself.
    win::reg::SetValue(HKEY_CURRENT_USER, kKey, "RMaxUndoCount", win::reg::Value::DWord(5000));
    Start();
    EXPECT_EQ(FrameForm->CfgMaxUndoCount, 5000) << "taken as read";
    // Entry 99 lies far beyond the count of 7 set next, so clearing must cover entries that the
    // count does not reach.
    FrameForm->UndoTable[99] = TUndoEntry{3, 4, true, true};
    FrameForm->UndoCount = 7;
    FrameForm->ClearUndoTable();
    EXPECT_EQ(FrameForm->UndoCount, 0);
    EXPECT_FALSE(FrameForm->UndoTable[99].HasImage);
}

TEST_F(FrameTest, HelpCommandsOpenTheProgramFoldersTextsFromAnyFolder)
{
    // Must exist before the first help command, so that the texts go to it and not to a viewer of
    // the system.
    testsupport::TextViewerStandIn viewer;
    QString oldCwd = QDir::currentPath();
    // The current folder is moved away from the program's, so a text opened by a relative name
    // would be looked for in the wrong place. It is put back afterwards because it belongs to the
    // whole test process.
    QDir::setCurrent(QDir::tempPath());

    Start();
    FrameForm->About1->Click();
    FrameForm->Operation1->Click();
    FrameForm->Technique1->Click();
    FrameForm->Readme1->Click();

    QString folder = QString::fromStdString(ExtractFilePath(Application->ExeName()).str());
    QStringList expected = {folder + "Zb.txt", folder + "Zbopr.txt", folder + "Zbtec.txt", folder + "Readme.txt"};
    // Waits for four reports, one for each command. Both lists are sorted before they are
    // compared, so the order in which the reports arrive does not matter.
    QStringList got = viewer.WaitFor(4);
    QDir::setCurrent(oldCwd);
    got.sort();
    expected.sort();
    EXPECT_EQ(got, expected);
}

// The refusal is tested on two separate ways out, the menu command and the window's close. A close
// that goes through releases the shared bitmaps, so TextBitmap shows whether any of that work ran
// too early.
TEST_F(FrameTest, CommandsAndTheCloseAreRefusedWhileBusy)
{
    Start();
    FrameForm->Busy = true;
    // Triggered through the Qt action, the way a menu choice arrives.
    FrameForm->Exit1->Action()->trigger();
    testsupport::Settle();
    EXPECT_FALSE(Application->Terminated()) << "the exit command does nothing while busy";
    FrameForm->Close();
    EXPECT_FALSE(Application->Terminated()) << "the close box is refused while busy";
    EXPECT_NE(FrameForm->TextBitmap, nullptr) << "the shared bitmaps are still there";
    FrameForm->Busy = false;
    FrameForm->Exit1->Action()->trigger();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(FrameForm->TextBitmap, nullptr);
}

TEST_F(FrameTest, ErrorBoxSizesItselfToItsText)
{
    Start();
    testsupport::ScriptedModals modals;
    // Filled in while the box is open and checked after the call, because the box is gone by then
    // and ErrForm is null again.
    int labelWidth = 0, clientWidth = 0, buttonLeft = 0;
    AnsiString caption;
    modals.Expect([&](ModalCall& call) {
        auto* box = dynamic_cast<TErrForm*>(call.form);
        EXPECT_NE(box, nullptr);
        if (!box) return 0;
        caption = box->Caption;
        labelWidth = box->Label1->Width;
        clientWidth = box->ClientWidth;
        buttonLeft = box->Button1->Left;
        box->Button1->Click();
        return 0;
    });
    // Does not return until the scripted answer has pressed the button.
    FrameForm->ShowErrorBox("ファイル名を変更できません。");
    EXPECT_TRUE(modals.AllAnswered());
    EXPECT_EQ(caption, "Error !!");
    EXPECT_GT(labelWidth, 50);
    // The label decides the width and the button follows it: a label of 200 gives a client width
    // of 216 and a button at 216 / 2 - 28 = 80.
    EXPECT_EQ(clientWidth, labelWidth + 16);
    EXPECT_EQ(buttonLeft, clientWidth / 2 - 28);
    EXPECT_EQ(ErrForm, nullptr);
}

TEST_F(FrameTest, DroppedFilesAreTakenFromTheShowHandlerOn)
{
    // Created without Start, which would also show the window and hide the moment between the two
    // handlers.
    Application->CreateForm(FrameForm);
    EXPECT_FALSE(FrameForm->Handle()->acceptDrops());
    FrameForm->Show();
    EXPECT_TRUE(FrameForm->Handle()->acceptDrops());
}

// Each window at one size, the client less the steps, and a title bar below and right of the
// one behind it; the one in front stays in front.
TEST_F(FrameTest, CascadeGivesTheWindowsAUsableSizeAndShowsEveryTitleBar)
{
    Start();
    QTemporaryDir dir;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = dir.filePath("a.bmp");
    picture.save(path, "BMP");
    std::vector<TForm*> views;
    for (int i = 0; i < 3; ++i) views.push_back(OpenView(path.toStdString()));
    views[2]->WindowState = wsMaximized; // the one in front leaves that state
    testsupport::Settle();
    FrameForm->Cascade1->Click();
    testsupport::Settle();

    const QSize client = FrameForm->MdiArea()->viewport()->size();
    // The second window stands exactly one step down, so its Top gives the step that all the other
    // positions are measured with.
    const int step = views[1]->Top;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TForm* v = views[i];
        EXPECT_EQ(v->WindowState, wsNormal);
        EXPECT_EQ(v->Left, i * step);
        EXPECT_EQ(v->Top, i * step);
        EXPECT_EQ(v->Width, views[0]->Width);
        EXPECT_EQ(v->Height, views[0]->Height);
        EXPECT_LE(v->Left + v->Width, client.width());
        EXPECT_LE(v->Top + v->Height, client.height());
    }
    // The step is the title bar with the frame's edge; the client less a step for each third of
    // its height that the steps take.
    EXPECT_GE(step, views[0]->Height - views[0]->ClientHeight - (views[0]->Width - views[0]->ClientWidth));
    // The height difference holds the title bar and two frame edges, the width difference two
    // edges. With a title bar of 24 and edges of 4 they are 32 and 8, so the step of 28 must lie
    // between 24 and 32.
    EXPECT_LE(step, views[0]->Height - views[0]->ClientHeight);
    // Whole steps only: a client height of 600 and a step of 28 give 600 / 84 = 7, so each window
    // is 196 smaller than the client in both directions.
    const int stagger = client.height() / (3 * step);
    EXPECT_EQ(views[0]->Width, client.width() - stagger * step);
    EXPECT_EQ(views[0]->Height, client.height() - stagger * step);
    EXPECT_EQ(FrameForm->ActiveMDIChild(), views[2]);
}

TEST_F(FrameTest, TheWindowListChecksTheActiveWindowAlone)
{
    Start();
    QTemporaryDir dir;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Opened in this order, b.bmp is the active window when the menu is read.
    for (const char* name : {"a.bmp", "b.bmp"}) {
        picture.save(dir.filePath(name), "BMP");
        OpenView(dir.filePath(name).toStdString());
    }
    QMenu* menu = FrameForm->Window1->Action()->menu();
    // Sent by hand in place of opening the menu, so that what is prepared on this signal is ready
    // before the entries are read.
    emit menu->aboutToShow();
    std::vector<std::string> entries;
    for (QAction* a : menu->actions()) {
        // Window entries begin with their number as the access key, such as "&1 a.bmp"; the menu's
        // other entries are passed over.
        if (!a->text().startsWith('&')) continue;
        // Three outcomes: checked, checkable but not checked, and not checkable at all. The
        // expected "&1 a.bmp" has no mark, so an inactive window's entry must not even be
        // checkable.
        entries.push_back(a->text().toStdString() + (a->isCheckable() ? a->isChecked() ? " [x]" : " [ ]" : ""));
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"&1 a.bmp", "&2 b.bmp [x]"}));
}

namespace {
// One registry value and the field of the main window it is read into; the member pointer lets a
// single test body serve them all.
struct MistypedCase {
    HKEY root;
    const char* key;
    const char* name;
    AnsiString TFrameForm::*member;
};
} // namespace

class MistypedSystemValue : public FrameTest, public testing::WithParamInterface<MistypedCase> {};

TEST_P(MistypedSystemValue, ReadsAsMissingAndStartUpGoesOn)
{
    const MistypedCase& c = GetParam();
    ASSERT_TRUE(win::reg::CreateKey(c.root, c.key));
    // A number is stored where the program reads text.
    ASSERT_TRUE(win::reg::SetValue(c.root, c.key, c.name, win::reg::Value::DWord(1)));
    // No answers are scripted, and Shown must still be empty at the end, after the exit.
    testsupport::ScriptedModals modals; // nothing is reported
    Start();
    // TempDir alone has a fallback, the per-user folder; the other two fields stay empty.
    const AnsiString missing = c.member == &TFrameForm::TempDir ? AnsiString(win::PerUserTempFolder()) : AnsiString();
    EXPECT_EQ(FrameForm->*c.member, missing);
    ASSERT_NE(FrameForm->TextBitmap, nullptr) << "the rest of the create handler ran";
    EXPECT_NE(FrameForm->PluginNames, nullptr);
    EXPECT_EQ(FrameForm->Caption, "Zembrant Version 2.10") << "and so did the show handler";
    EXPECT_EQ(FrameForm->TextBitmap->Canvas->Brush->Style, bsClear);
    Exit();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(modals.Shown().empty());
}

// The registry name becomes the test's name, so it must be unique among the cases and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    FrameTest, MistypedSystemValue,
    testing::Values(
        MistypedCase{HKEY_CURRENT_USER, "Control Panel\\desktop", "TileWallpaper", &TFrameForm::TileWallpaperText},
        MistypedCase{HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "SystemRoot", &TFrameForm::WindowsDir},
        MistypedCase{HKEY_LOCAL_MACHINE, "SOFTWARE\\quelm\\Zembrant", "RTempDir", &TFrameForm::TempDir}),
    [](const testing::TestParamInfo<MistypedCase>& info) { return std::string(info.param.name); });
