// The undo history: steps of pictures and of displayed sizes, its owner, the full history's
// shift and its failures, and the undo switch.
#include "ViewFixture.h"

#include <QFile>

namespace {

// The colour and size of the picture after change k.
TColor ColourOf(int k) { return static_cast<TColor>(0x010203 * (k + 1)); }
int WidthOf(int k) { return 20 + k; }
int HeightOf(int k) { return 10 + 2 * k; }

QImage Filled(int k)
{
    QImage image(WidthOf(k), HeightOf(k), QImage::Format_RGB32);
    const TColor c = ColourOf(k);
    image.fill(QColor(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF));
    return image;
}

QByteArray Contents(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class UndoTest : public UndoFixture {
protected:
    // A new picture (change 0), then changes 1 .. count.
    TViewForm* Changed(int count)
    {
        TViewForm* v = NewPicture(WidthOf(0), HeightOf(0), ColourOf(0));
        for (int k = 1; k <= count; ++k) ChangePicture(v, WidthOf(k), HeightOf(k), ColourOf(k));
        return v;
    }
    // The picture and its sizes are those after change k.
    static void ExpectChange(TViewForm* v, int k)
    {
        EXPECT_TRUE(Pixels(v) == Filled(k));
        EXPECT_EQ(Shown(v), std::make_pair(WidthOf(k), HeightOf(k)));
        EXPECT_EQ(v->BitmapWidth, WidthOf(k));
        EXPECT_EQ(v->BitmapHeight, HeightOf(k));
        EXPECT_EQ(v->Modified, k > 0);
    }
};

TEST_F(UndoTest, ElevenChangesKeepTheLastTenAndUndoThemInOrder)
{
    TViewForm* v = Changed(11);
    QStringList files;
    for (int i = 0; i < 10; ++i) files << QString("Undo%1.bmp").arg(i);
    files.sort();
    EXPECT_EQ(StepFiles(), files) << "the folder is made, and the oldest step dropped";
    EXPECT_EQ(FrameForm->UndoCount, 10);
    QImage last;
    ASSERT_TRUE(last.load(QString::fromStdString(StepFile(9)), "BMP"));
    EXPECT_TRUE(last.convertToFormat(QImage::Format_RGB32) == Filled(10)) << "the picture before the eleventh change";
    EXPECT_TRUE(v->Undo1->Enabled);
    EXPECT_TRUE(FrameForm->SpeedButton47->Enabled);

    for (int k = 10; k >= 1; --k) {
        SCOPED_TRACE("back to change " + std::to_string(k));
        v->Undo1Click(nullptr);
        ExpectChange(v, k);
        EXPECT_EQ(Panel(0), IntToStr(WidthOf(k)) + " * " + IntToStr(HeightOf(k)));
    }
    EXPECT_EQ(FrameForm->UndoCount, 0);
    EXPECT_FALSE(v->Undo1->Enabled);
    EXPECT_FALSE(FrameForm->SpeedButton47->Enabled);
    v->Undo1Click(nullptr);
    ExpectChange(v, 1);
}

TEST_F(UndoTest, ASizeStepRestoresTheSizeAndLeavesThePixels)
{
    TViewForm* v = NewPicture(50, 50);
    v->Image1->Canvas->Pixels[3][4] = 0x0000FF;
    const QImage pixels = Pixels(v);
    Key(v, Qt::Key_PageUp);
    Key(v, Qt::Key_PageUp);
    ASSERT_EQ(Shown(v), std::make_pair(60, 60));
    EXPECT_TRUE(StepFiles().isEmpty()) << "size steps write no file";
    v->Undo1Click(nullptr);
    EXPECT_EQ(Shown(v), std::make_pair(55, 55));
    EXPECT_EQ(Client(v), std::make_pair(55, 55)) << "the client takes the size, narrower than 104 too";
    v->Undo1Click(nullptr);
    EXPECT_EQ(Shown(v), std::make_pair(50, 50));
    EXPECT_TRUE(Pixels(v) == pixels);
    EXPECT_FALSE(v->Modified);
}

TEST_F(UndoTest, AStepFromASecondWindowStartsANewHistory)
{
    TViewForm* a = Changed(2);
    TViewForm* b = NewPicture(100, 100);
    Key(b, Qt::Key_PageUp);
    EXPECT_EQ(FrameForm->UndoOwner, b->Serial);
    EXPECT_EQ(FrameForm->UndoCount, 1) << "only the second window's step";
    a->SetFocus();
    testsupport::Settle();
    ASSERT_EQ(ActiveView, a);
    EXPECT_FALSE(a->Undo1->Enabled);
    EXPECT_FALSE(FrameForm->SpeedButton47->Enabled);
    a->Undo1Click(nullptr);
    ExpectChange(a, 2);
    b->SetFocus();
    testsupport::Settle();
    EXPECT_TRUE(b->Undo1->Enabled);
    b->Undo1Click(nullptr);
    EXPECT_EQ(Shown(b), std::make_pair(100, 100));
}

// A shift whose files cannot all move takes every move back and records nothing: the steps
// still restore their own pictures.
TEST_F(UndoTest, AShiftThatCannotFinishRecordsNothing)
{
    for (int blocked : {0, 10}) {
        SCOPED_TRACE("Undo" + std::to_string(blocked) + ".bmp cannot be removed");
        QDir(QString::fromStdString(UndoDir())).removeRecursively();
        TViewForm* v = Changed(10);
        ASSERT_EQ(FrameForm->UndoCount, 10);
        // A folder in the file's place, with something in it.
        QFile::remove(QString::fromStdString(StepFile(blocked)));
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(StepFile(blocked) + "/in")));
        std::vector<QByteArray> before;
        for (int i = 1; i < 10; ++i) before.push_back(Contents(StepFile(i)));

        ChangePicture(v, WidthOf(11), HeightOf(11), ColourOf(11));
        EXPECT_EQ(FrameForm->UndoCount, 10) << "the step is not recorded";
        for (int i = 1; i < 10; ++i) EXPECT_EQ(Contents(StepFile(i)), before[i - 1]) << "Undo" << i << ".bmp moved";
        EXPECT_TRUE(QFileInfo(QString::fromStdString(StepFile(blocked))).isDir());

        for (int k = 9; k >= 1; --k) {
            SCOPED_TRACE("back to change " + std::to_string(k));
            v->Undo1Click(nullptr);
            EXPECT_TRUE(Pixels(v) == Filled(k));
        }
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall&) { return mrNo; }); // the save question
        v->Close();
        testsupport::Settle();
    }
}

TEST_F(UndoTest, AStepWhoseFileCannotBeReadIsDiscarded)
{
    TViewForm* v = Changed(2);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(StepFile(1))));
    v->Undo1Click(nullptr);
    ExpectChange(v, 2);
    EXPECT_EQ(FrameForm->UndoCount, 1) << "discarded";
    v->Undo1Click(nullptr);
    ExpectChange(v, 0);
}

TEST_F(UndoTest, TheDepthIsKeptWithinTenAndAHundred)
{
    const std::pair<int, int> depths[] = {{-1, 10}, {0, 10}, {5, 10}, {10, 10}, {30, 30}, {100, 100}, {101, 100}, {1000000, 100}};
    TViewForm* v = NewPicture(100, 100);
    for (auto [stored, depth] : depths) {
        SCOPED_TRACE(stored);
        FrameForm->CfgMaxUndoCount = stored;
        FrameForm->ClearUndoTable();
        for (int i = 0; i <= depth; ++i) {
            FrameForm->CopyWidth = i;
            v->PushUndo(false);
        }
        EXPECT_EQ(FrameForm->UndoCount, depth);
        EXPECT_EQ(FrameForm->UndoTable[0].ViewWidth, 1) << "the oldest step dropped";
        EXPECT_EQ(FrameForm->UndoTable[depth - 1].ViewWidth, depth);
    }
    EXPECT_NE(FrameForm->CurrentCopy, nullptr) << "nothing written past the table";
}

TEST_F(UndoTest, WithUndoOffNothingIsRecorded)
{
    FrameForm->CfgCanUndo = false;
    TViewForm* v = Changed(2);
    Key(v, Qt::Key_PageUp);
    EXPECT_EQ(FrameForm->UndoCount, 0);
    EXPECT_TRUE(StepFiles().isEmpty());
    EXPECT_FALSE(v->Undo1->Enabled);
}

TEST_F(UndoTest, TheSwitchShowsItsStateAndTakesAFreshCopy)
{
    FrameForm->CfgCanUndo = false;
    TViewForm* v = NewPicture(40, 30, 0x00FF00);
    ASSERT_TRUE(v->IsActiveForm());
    FrameForm->CurrentCopy->Width = 0;
    struct State {
        bool on;
        const char* caption;
        const char* hint;
    };
    for (State s : {State{true, "ｱﾝﾄﾞｳを無効に(&E)", "ｱﾝﾄﾞｳを無効にする"}, State{false, "ｱﾝﾄﾞｳを有効に(&E)", "ｱﾝﾄﾞｳを有効にする"}}) {
        SCOPED_TRACE(s.on ? "on" : "off");
        FrameForm->EnableUndo1->Action()->trigger();
        EXPECT_EQ(FrameForm->CfgCanUndo, s.on);
        EXPECT_EQ(FrameForm->EnableUndo1->Checked, s.on);
        EXPECT_EQ(FrameForm->EnableUndo1->Caption, s.caption);
        EXPECT_EQ(FrameForm->SpeedButton48->Down, s.on);
        EXPECT_EQ(FrameForm->SpeedButton48->Hint, s.hint);
        EXPECT_EQ(FrameForm->UndoCount, 0);
        EXPECT_FALSE(v->Undo1->Enabled);
        EXPECT_FALSE(FrameForm->SpeedButton47->Enabled);
        if (s.on) {
            EXPECT_TRUE(FrameForm->CurrentCopy->Image() == Pixels(v)) << "the first copy";
            Key(v, Qt::Key_PageUp);
            EXPECT_TRUE(v->Undo1->Enabled) << "a step is there to undo";
            EXPECT_TRUE(FrameForm->SpeedButton47->Enabled);
        }
    }
    // The button, pressed by the user, is already down when the switch runs.
    FrameForm->SpeedButton48->Down = true;
    FrameForm->EnableUndo1Click(FrameForm->SpeedButton48);
    EXPECT_TRUE(FrameForm->CfgCanUndo);
    EXPECT_TRUE(FrameForm->SpeedButton48->Down);

    // The next run starts with the switch as it was left.
    testsupport::ScriptedModals modals;
    modals.Expect([](ModalCall&) { return mrNo; }); // the zoomed picture's save question
    Restart();
    EXPECT_TRUE(FrameForm->CfgCanUndo);
    EXPECT_TRUE(FrameForm->EnableUndo1->Checked);
    EXPECT_TRUE(FrameForm->SpeedButton48->Down);
    EXPECT_EQ(FrameForm->SpeedButton48->Hint, "ｱﾝﾄﾞｳを無効にする");
}
