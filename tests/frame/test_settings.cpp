// The settings store: what a first start writes, how a hand-edited store reads, the
// window's state and bounds across runs, and the text tool's font file.
#include "FrameFixture.h"

#include "vcl/FileStream.h"
#include "vcl/Streaming.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>

#include <csignal>

using win::reg::Value;
using win::reg::ValueType;

namespace {
// One row of the table below. The value is compared for DWord rows only; a String row is checked
// against the empty string, whatever its number.
struct Expected {
    const char* name;
    ValueType type;
    int64_t value; // strings: all empty
};
} // namespace

TEST_F(FrameTest, FirstStartWritesExactlyTheSixtyNineValuesWithTheirDefaults)
{
    Start();
    // Taken while the window is up, because the exit is expected to store these very bounds and
    // the default placement is not a fixed number.
    int left = FrameForm->Left, top = FrameForm->Top, width = FrameForm->Width, height = FrameForm->Height;
    int scrW = Screen->Width, scrH = Screen->Height;
    EXPECT_TRUE(win::reg::KeyExists(HKEY_CURRENT_USER, kKey)) << "the key is made at start";
    EXPECT_TRUE(win::reg::ValueNames(HKEY_CURRENT_USER, kKey).empty()) << "values are first written at exit";
    Exit();

    const ValueType S = ValueType::String, D = ValueType::DWord;
    // Places that hang on the screen are worked out from its size: on a 1024 x 768 screen RovLeft
    // is 792, RhgLeft 757 and RhgTop 523. A setting added to the program needs a row here and both
    // counts below raised.
    const Expected table[] = {
        {"ROpenDir", S, 0}, {"ROpenFileType", D, 2}, {"RListDir", S, 0}, {"RListFileType", D, 2},
        {"RListSize", D, 80}, {"RMaxImageWidth", D, 700}, {"RListSquare", D, 0}, {"RListSizes", D, 0},
        {"RSaveDir", S, 0}, {"RSaveFileType", D, 2}, {"RJpegRatio", D, 75}, {"RIconSize", D, 32},
        {"RNewImageWidth", D, 300}, {"RNewImageHeight", D, 400}, {"RNewImageColor", D, 0xFFFFFF},
        {"RBlankUp", D, 10}, {"RBlankDown", D, 10}, {"RBlankLeft", D, 10}, {"RBlankRight", D, 10},
        {"RBlankColor", D, 0xFFFFFF}, {"RTrimUp", D, 10}, {"RTrimDown", D, 10}, {"RTrimLeft", D, 10},
        {"RTrimRight", D, 10}, {"RPrintRatio", D, 50}, {"RContrastMax", D, 0}, {"RContrastMin", D, 0},
        {"RBright", D, 0}, {"RMonoColor", D, 0xFF0000}, {"RMonochrome", D, 0}, {"RFramingShape", D, 1},
        {"RFramingWidth", D, 10}, {"RFramingRatio", D, 200}, {"RRedElement", D, 0}, {"RGreenElement", D, 0},
        {"RBlueElement", D, 0}, {"RReduceColor", D, 1}, {"RReducePallet", D, 0}, {"RReduceDither", D, 0},
        {"REdge", D, 50}, {"RSobel", D, 50}, {"RPaintSobel", D, 50}, {"RMosaic", D, 30}, {"RMedian", D, 50},
        {"RPoster", D, 4}, {"RPenMode", D, 4}, {"RVaguePaint", D, 0}, {"RCopyMode", D, 0xCC0020},
        {"RMenuSpeedBar", D, 1}, {"RDrawSpeedBar", D, 1}, {"RCanUndo", D, 0}, {"RMaxUndoCount", D, 30},
        {"ROverView", D, 0}, {"RovLeft", D, scrW - 232}, {"RovTop", D, 104}, {"RovWidth", D, 210},
        {"RovHeight", D, 210}, {"RHistgram", D, 0}, {"RhgLeft", D, scrW - 267}, {"RhgTop", D, scrH - 245},
        {"RHorzText", D, 0}, {"RHorzTextSpace", D, 0}, {"RTextbg", D, 0}, {"RTextbgColor", D, 0x8000000F},
        {"RWindowState", D, 0}, {"RLeft", D, left}, {"RTop", D, top}, {"RWidth", D, width}, {"RHeight", D, height},
    };
    ASSERT_EQ(std::size(table), 69u);
    std::vector<std::string> names = win::reg::ValueNames(HKEY_CURRENT_USER, kKey);
    // The equal count and the lookup of each row work together: the lookup finds a missing name,
    // the count finds an extra one that no row mentions.
    ASSERT_EQ(names.size(), 69u);
    for (const Expected& e : table) {
        std::optional<Value> v = Stored(e.name);
        ASSERT_TRUE(v) << e.name;
        EXPECT_EQ(v->type, e.type) << e.name;
        // The stored DWord is unsigned, so the 64-bit table value is cut to 32 bits first. A
        // window at left -4 is expected as 0xFFFFFFFC, and 0x8000000F stays as it is.
        if (e.type == D) EXPECT_EQ(v->dw, static_cast<uint32_t>(e.value)) << e.name;
        else EXPECT_EQ(v->s, "") << e.name;
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString((ExtractFilePath(Application->ExeName()) + "Zbfont.dat").str())));
}

TEST_F(FrameTest, HandEditedStoreReadsDefaultsForWhatIsMissingOrMistyped)
{
    // The store has to be filled before Start, which reads it. RMaxUndoCount is left out on
    // purpose, RListSize and RSaveDir get the wrong type, and RCanUndo gets a number that is
    // neither 0 nor 1.
    win::reg::CreateKey(HKEY_CURRENT_USER, kKey);
    win::reg::SetValue(HKEY_CURRENT_USER, kKey, "RCanUndo", Value::DWord(5));
    win::reg::SetValue(HKEY_CURRENT_USER, kKey, "RListSize", Value::Str("120"));
    win::reg::SetValue(HKEY_CURRENT_USER, kKey, "RPoster", Value::DWord(6));
    win::reg::SetValue(HKEY_CURRENT_USER, kKey, "RSaveDir", Value::DWord(3));
    Start();
    EXPECT_EQ(FrameForm->CfgMaxUndoCount, 30);
    EXPECT_TRUE(FrameForm->CfgCanUndo);
    // The string "120" is not converted to a number: a value of the wrong type counts as missing,
    // so the default 80 stands.
    EXPECT_EQ(FrameForm->CfgListSize, 80);
    EXPECT_EQ(FrameForm->CfgPoster, 6) << "values after a missing one are still read";
    EXPECT_EQ(FrameForm->CfgSaveDir, "");
    EXPECT_TRUE(FrameForm->EnableUndo1->Checked);
    // With undo on, the menu item offers to switch it off.
    EXPECT_EQ(FrameForm->EnableUndo1->Caption, "ｱﾝﾄﾞｳを無効に(&E)");
    Exit();
    // The exit writes each setting back in its proper type, so the edits are mended: the missing
    // count appears as 30, the 5 becomes 1, and the two mistyped values are replaced by their
    // defaults.
    EXPECT_EQ(Stored("RMaxUndoCount"), Value::DWord(30));
    EXPECT_EQ(Stored("RCanUndo"), Value::DWord(1));
    EXPECT_EQ(Stored("RListSize"), Value::DWord(80));
    EXPECT_EQ(Stored("RSaveDir"), Value::Str(""));
}

TEST_F(FrameTest, NegativeAndColourValuesKeepAllThirtyTwoBits)
{
    win::reg::CreateKey(HKEY_CURRENT_USER, kKey);
    // -40 travels as 0xFFFFFFD8. A read that took the high bit for an error or clipped the value
    // would not give -40 back.
    win::reg::SetValue(HKEY_CURRENT_USER, kKey, "RBright", Value::DWord(static_cast<uint32_t>(-40)));
    Start();
    EXPECT_EQ(FrameForm->CfgBright, -40);
    // Not stored beforehand, so this is the default colour, whose top bit is set and must survive
    // the way into a signed TColor.
    EXPECT_EQ(FrameForm->CfgTextbgColor, static_cast<TColor>(0x8000000F));
    Exit();
    EXPECT_EQ(Stored("RBright"), Value::DWord(static_cast<uint32_t>(-40)));
}

TEST_F(FrameTest, TextBackgroundIsStoredFromTheTextBrush)
{
    Start();
    // The brush is changed directly, with no setting touched, so the values found after the exit
    // can only have been taken from the brush.
    FrameForm->TextBitmap->Canvas->Brush->Style = bsSolid;
    FrameForm->TextBitmap->Canvas->Brush->Color = 0x123456;
    Exit();
    EXPECT_EQ(Stored("RTextbg"), Value::DWord(1));
    EXPECT_EQ(Stored("RTextbgColor"), Value::DWord(0x123456));
    // The second run has to build its text brush from the store alone. The same pattern of Exit,
    // ResetApplication and Start serves the other tests that look across runs.
    testsupport::ResetApplication();
    Start();
    EXPECT_EQ(FrameForm->TextBitmap->Canvas->Brush->Style, bsSolid);
    EXPECT_EQ(FrameForm->TextBitmap->Canvas->Brush->Color, 0x123456);
}

TEST_F(FrameTest, StoredNormalBoundsAreAppliedAtStart)
{
    win::reg::CreateKey(HKEY_CURRENT_USER, kKey);
    // Four different numbers, so that a mix-up between two of the bounds cannot pass.
    win::reg::SetValue(HKEY_CURRENT_USER, kKey, "RLeft", Value::DWord(40));
    win::reg::SetValue(HKEY_CURRENT_USER, kKey, "RTop", Value::DWord(30));
    win::reg::SetValue(HKEY_CURRENT_USER, kKey, "RWidth", Value::DWord(500));
    win::reg::SetValue(HKEY_CURRENT_USER, kKey, "RHeight", Value::DWord(350));
    Start();
    EXPECT_EQ(FrameForm->Left, 40);
    EXPECT_EQ(FrameForm->Top, 30);
    EXPECT_EQ(FrameForm->Width, 500);
    EXPECT_EQ(FrameForm->Height, 350);
    EXPECT_EQ(FrameForm->CfgHeight, 350) << "the resize while restoring must not copy the old height";
    EXPECT_EQ(FrameForm->Tag, 1);
}

TEST_F(FrameTest, ExitMaximizedKeepsTheNormalBoundsAndTheNextStartUnmaximizesToThem)
{
    Start();
    // Bounds first, state second: 600 x 420 at 20, 25 is what the store must hold at exit,
    // although the window then covers a larger area.
    FrameForm->SetBounds(20, 25, 600, 420);
    testsupport::Settle();
    FrameForm->WindowState = wsMaximized;
    testsupport::Settle();
    ASSERT_EQ(FrameForm->WindowState, wsMaximized);
    Exit();
    // 2 is the ordinal of wsMaximized, after wsNormal at 0 and wsMinimized at 1.
    EXPECT_EQ(Stored("RWindowState"), Value::DWord(2));
    EXPECT_EQ(Stored("RLeft"), Value::DWord(20));
    EXPECT_EQ(Stored("RTop"), Value::DWord(25));
    EXPECT_EQ(Stored("RWidth"), Value::DWord(600));
    EXPECT_EQ(Stored("RHeight"), Value::DWord(420));

    testsupport::ResetApplication();
    Start();
    EXPECT_EQ(FrameForm->WindowState, wsMaximized);
    // Only leaving the maximized state shows whether the second run was given the normal bounds
    // along with the state.
    FrameForm->WindowState = wsNormal;
    testsupport::Settle();
    EXPECT_EQ(FrameForm->Left, 20);
    EXPECT_EQ(FrameForm->Top, 25);
    EXPECT_EQ(FrameForm->Width, 600);
    EXPECT_EQ(FrameForm->Height, 420);
}

TEST_F(FrameTest, MinimizeAndRestoreLeaveTheNormalBoundsAlone)
{
    Start();
    FrameForm->SetBounds(10, 15, 640, 480);
    testsupport::Settle();
    // Neither the minimized window's place nor the events on the way back may replace the bounds
    // set above; the exit below stores whatever was kept.
    FrameForm->WindowState = wsMinimized;
    testsupport::Settle();
    FrameForm->WindowState = wsNormal;
    testsupport::Settle();
    Exit();
    EXPECT_EQ(Stored("RLeft"), Value::DWord(10));
    EXPECT_EQ(Stored("RTop"), Value::DWord(15));
    EXPECT_EQ(Stored("RWidth"), Value::DWord(640));
    EXPECT_EQ(Stored("RHeight"), Value::DWord(480));
}

TEST_F(FrameTest, FontFileRestoresTheTextFont)
{
    Start();
    // Each property gets a value of its own, so that one lost on the way through the file shows in
    // its own check.
    TFont* font = FrameForm->TextBitmap->Canvas->Font;
    font->Name = "IPAGothic";
    font->Height = -27;
    font->Style = TFontStyles{fsBold, fsItalic};
    font->Color = 0x0000FF;
    font->Charset = 128;
    Exit();
    testsupport::ResetApplication();
    Start();
    // Fetched again, because the restarted program has its own form and text bitmap; the pointer
    // from the first run must not be used here.
    font = FrameForm->TextBitmap->Canvas->Font;
    EXPECT_EQ(font->Name, "IPAGothic");
    EXPECT_EQ(font->Height, -27);
    EXPECT_EQ(font->Style, (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(font->Color, 0x0000FF);
    EXPECT_EQ(font->Charset, 128);
}

// A full disk or a file-size limit while the font file is rewritten at exit: the file of the
// last good exit stays whole, and the next start has its font.
TEST_F(FrameTest, AFontFileThatCannotBeWrittenWholeLeavesTheLastOne)
{
    Start();
    // The first run ends normally and leaves a whole file with height -27. Its bytes are the
    // reference for everything below.
    FrameForm->TextBitmap->Canvas->Font->Height = -27;
    Exit();
    const QString path = QString::fromStdString(FontFile());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray last = file.readAll();
    file.close();

    testsupport::ResetApplication();
    Start();
    // A height other than the stored one, so that a rewrite that did get through would change the
    // bytes and the font of the next start.
    FrameForm->TextBitmap->Canvas->Font->Height = -40;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, which lets a process without
    // privileges raise the soft one again afterwards.
    rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testsupport::ScriptedModals modals;
    modals.Expect([](ModalCall&) { return 0; }); // the settings cannot be stored either
    Exit();
    // The limit holds for the whole process, so it is lifted before the next run and the later
    // tests write files of their own.
    setrlimit(RLIMIT_FSIZE, &saved);

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), last);
    file.close();
    const QFileInfo font(path);
    // The pattern takes in any file whose name starts with the font file's name, hidden ones too,
    // so a leftover with a suffix would make the list longer than one.
    EXPECT_EQ(font.dir().entryList({font.fileName() + "*"}, QDir::Files | QDir::Hidden), QStringList{font.fileName()})
        << "no temporary file is left";
    testsupport::ResetApplication();
    Start();
    EXPECT_EQ(FrameForm->TextBitmap->Canvas->Font->Height, -27);
}

TEST_F(FrameTest, CorruptFontFilesLeaveTheFontAsItWasAndTheExitStillSaves)
{
    Start();
    FrameForm->TextBitmap->Canvas->Font->Height = -30;
    Exit();
    AnsiString path = ExtractFilePath(Application->ExeName()) + "Zbfont.dat";
    QFile f(QString::fromStdString(path.str()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray good = f.readAll();
    f.close();
    QByteArray wrongClass = good;
    wrongClass.replace("TFontDialog", "TColorDialog");
    // The program never writes the dialog's name as a property: here one too long for a
    // stream to hold again, before the closing empty name.
    QByteArray renamed = good;
    const QByteArray name(300, 'x');
    // The length 300 is 0x12C, so the four bytes are 2C 01 00 00, the low byte first.
    const char count[] = {char(name.size() & 0xFF), char(name.size() >> 8), 0, 0};
    renamed.insert(renamed.size() - 1, "\x04Name\x02" + QByteArray(count, 4) + name);
    // In order: an empty file, four bytes and no more, a file cut in half, one with its first four
    // bytes replaced, one with another class name, and one with the overlong name.
    const QByteArray damaged[] = {QByteArray(), "TPF0", good.left(good.size() / 2), "XXXX" + good.mid(4), wrongClass, renamed};
    // Counts up to 41 for the first file and 46 for the sixth, so a value stored by an earlier
    // round can never satisfy the check on this one.
    int ratio = 40;
    for (const QByteArray& bytes : damaged) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        testsupport::ResetApplication();
        // The form is created and shown in two steps instead of by Start, so that its font can be
        // copied in between and compared after Show.
        Application->CreateForm(FrameForm);
        TFont before;
        // A copy by value; keeping the pointer would compare the font with itself.
        before.Assign(*FrameForm->TextBitmap->Canvas->Font);
        FrameForm->Show();
        TFont* font = FrameForm->TextBitmap->Canvas->Font;
        EXPECT_EQ(font->Height, before.Height) << bytes.size();
        EXPECT_EQ(font->Name, before.Name);
        // The component keeps its own name, even after the file that carries 300 letters for it.
        EXPECT_EQ(FrameForm->FontDialog1->Name, "FontDialog1");
        EXPECT_EQ(FrameForm->Caption, "Zembrant Version 2.10") << "start-up goes on";
        FrameForm->CfgJpegRatio = ++ratio;
        Exit();
        EXPECT_EQ(Stored("RJpegRatio"), Value::DWord(ratio)) << "the exit still saves the settings";
    }
    QFile::remove(QString::fromStdString(path.str()));
}

namespace {
// Ways to make the settings hive unwritable that hold for root as well.
enum class Block {
    HiveIsAFolder,   // the key cannot even be opened
    FilesCannotGrow, // the key opens, and a write fails part of the way through the values
};

// Gives an empty string for a file that cannot be opened, so it does not tell a missing file from
// an empty one.
std::string fileText(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}
} // namespace

class UnwritableSettings : public FrameTest, public testing::WithParamInterface<Block> {};

TEST_P(UnwritableSettings, AreReportedOnceAndTheProgramStillEnds)
{
    Start();
    // Path and content are read before the hive is blocked; the size of that content also sets the
    // limit further down.
    const std::string hive = win::reg::HiveFile(HKEY_CURRENT_USER);
    const std::string before = fileText(hive);
    rlimit saved{};
    void (*savedSignal)(int) = SIG_DFL;
    if (GetParam() == Block::HiveIsAFolder) {
        ASSERT_TRUE(QFile::remove(QString::fromStdString(hive)));
        // The inner folder keeps the hive's place from being an empty directory, which could be
        // removed or replaced by a rename.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(hive + "/inside")));
    } else {
        // Big enough for the font file and a few values, too small for all of them.
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // The limit applies to each file by itself, not to their sum. With a hive of 1000 bytes,
        // no file can grow beyond 1200.
        small.rlim_cur = before.size() + 200;
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with an error that the program can report. This has to come before the
        // limit is set.
        savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    testsupport::ScriptedModals modals;
    // One answer for one dialog: the count of shown dialogs below proves that the failure is not
    // reported again for each value.
    modals.Expect(testsupport::AnswerOfKind(ModalCall::Message, 0));
    Exit();
    // Both are put back before the checks, so that a failing ASSERT, which leaves the function at
    // once, cannot hand the limit on to the next test.
    if (GetParam() == Block::FilesCannotGrow) {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
    }

    EXPECT_TRUE(Application->Terminated()) << "the close is never refused";
    EXPECT_TRUE(modals.AllAnswered());
    ASSERT_EQ(modals.Shown().size(), 1u);
    EXPECT_EQ(modals.Shown()[0], "設定を保存できません。\n" + hive);
    EXPECT_EQ(FrameForm->TextBitmap, nullptr);
    EXPECT_EQ(FrameForm->WorkBitmap, nullptr);
    EXPECT_EQ(FrameForm->CurrentCopy, nullptr);
    EXPECT_EQ(FrameForm->PluginNames, nullptr);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(FontFile()))) << "the font file is still written";
    if (GetParam() == Block::FilesCannotGrow) {
        // Each value is its own rewrite: the file holds the values before the failed one, whole.
        EXPECT_NE(fileText(hive), before);
        // The values must now come from the file; answers from memory would say nothing about what
        // was written.
        win::reg::DropCache();
        EXPECT_EQ(win::reg::GetValue(HKEY_CURRENT_USER, "Control Panel\\desktop", "TileWallpaper"), Value::Str("0"));
        // ROpenDir is there and RHeight is not, so the writing started and stopped in between.
        EXPECT_EQ(Stored("ROpenDir"), Value::Str(""));
        EXPECT_FALSE(Stored("RHeight").has_value());
        // The dot after .reg keeps the hive itself out of the list; only names with something
        // further behind it match.
        EXPECT_TRUE(QDir(QString::fromStdString(platformDir())).entryList({"HKEY_CURRENT_USER.reg.*"}, QDir::Files).isEmpty())
            << "no aside copy, no temporary file left";
    }
}

INSTANTIATE_TEST_SUITE_P(FrameTest, UnwritableSettings, testing::Values(Block::HiveIsAFolder, Block::FilesCannotGrow),
                         [](const testing::TestParamInfo<Block>& info) {
                             // Gives the two cases readable names in place of an index. GoogleTest
                             // wants such names unique and made of letters, digits or underscores.
                             return info.param == Block::HiveIsAFolder ? "HiveIsAFolder" : "FilesCannotGrow";
                         });
