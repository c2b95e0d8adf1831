// The save command: the type and save dialogs, the four writers, what is remembered, and a
// save that could not write its file.
#include "ViewFixture.h"

#include "frame/ImagingKit.h"
#include "graphics/Picture.h"
#include "view/Save.h"
#include "view/SaveFile.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

using Answer = testsupport::ScriptedModals::Answer;

// Smooth, so that JPEG at a high quality stays close to it.
QRgb Gradient(int x, int y) { return qRgb((x * 3) & 0xFF, (y * 4) & 0xFF, 100); }

// The type dialog answered with a type (1 BMP ... 4 icon).
Answer ChooseType(int type)
{
    return [type](ModalCall& c) {
        auto* d = dynamic_cast<TSaveFileForm*>(c.form);
        if (!d || !d->RadioGroup1) {
            ADD_FAILURE() << "not the type dialog: " << c.text.str();
            return mrCancel;
        }
        d->RadioGroup1->ItemIndex = type - 1;
        c.form->ModalResult = mrOk;
        return mrOk;
    };
}
// The save dialog answered with a name, and another filter when filter is not 0; what the
// dialog proposed is kept in *proposed.
struct Proposal {
    AnsiString fileName, initialDir, defaultExt;
    int filterIndex = 0;
};
Answer SaveAs(std::string path, int filter = 0, Proposal* proposed = nullptr)
{
    return [path, filter, proposed](ModalCall& c) {
        auto* d = dynamic_cast<TSaveDialog*>(c.dialog);
        if (c.kind != ModalCall::SaveDialog || !d) {
            ADD_FAILURE() << "not the save dialog: " << c.text.str();
            return 0;
        }
        if (proposed) *proposed = {d->FileName, d->InitialDir, d->DefaultExt, d->FilterIndex};
        d->FileName = path.c_str();
        if (filter) d->FilterIndex = filter;
        return 1;
    };
}
Answer Cancelled()
{
    return [](ModalCall& c) {
        if (c.form) c.form->ModalResult = mrCancel;
        return 0;
    };
}
Answer Message(std::string* text)
{
    return [text](ModalCall& c) {
        EXPECT_EQ(c.kind, ModalCall::Message);
        *text = c.text.str();
        return mrOk;
    };
}

QImage ReadWithQt(const std::string& path, const char* format)
{
    QImageReader reader(QString::fromStdString(path), format);
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << "Qt reads no " << path << ": " << reader.errorString().toStdString();
    return image;
}

// A reader outside the program and Qt: djpeg for JPEG, ImageMagick for TIFF, as PPM.
QImage ReadWithTool(const QStringList& command)
{
    QProcess p;
    p.start(command.front(), command.mid(1));
    EXPECT_TRUE(p.waitForFinished(30000)) << command.join(' ').toStdString();
    EXPECT_EQ(p.exitCode(), 0) << command.join(' ').toStdString();
    QImage image;
    image.loadFromData(p.readAllStandardOutput(), "PPM");
    return image;
}

// Whether every channel of every pixel of a is within tolerance of b's.
bool Near(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size()) return false;
    auto near = [tolerance](int p, int q) { return std::abs(p - q) <= tolerance; };
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (!near(qRed(p), qRed(q)) || !near(qGreen(p), qGreen(q)) || !near(qBlue(p), qBlue(q))) return false;
        }
    return true;
}

// The largest entry of the file's first quantisation table: at most 2 only at quality 99.
int LargestQuantiser(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray b = f.readAll();
    const qsizetype at = b.indexOf("\xFF\xDB");
    if (at < 0 || at + 5 + 64 > b.size()) return -1;
    int most = 0;
    for (int i = 0; i < 64; ++i) most = std::max(most, int(uint8_t(b[at + 5 + i])));
    return most;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveTest : public UndoFixture {
protected:
    // A picture of the gradient, w x h, changed since it was made.
    TViewForm* Picture(int w, int h)
    {
        TViewForm* v = NewPicture(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) v->Image1->Canvas->Pixels[x][y] = RgbToColor(Gradient(x, y));
        v->Modified = true;
        return v;
    }
    static TColor RgbToColor(QRgb c) { return TColor(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16); }
    std::string Path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
    // Runs the command with the type dialog's and the save dialog's answers.
    void Save(TViewForm* v, int type, const std::string& path, int filter = 0, Proposal* proposed = nullptr)
    {
        testsupport::ScriptedModals modals;
        modals.Expect(ChooseType(type));
        modals.Expect(SaveAs(path, filter, proposed));
        v->Save1Click(v);
        EXPECT_TRUE(modals.AllAnswered());
        EXPECT_EQ(modals.Shown().size(), 2u) << "a message after the save";
    }
};

TEST_F(SaveTest, ProposedNamesCutTheFileNameBeforeItsFirstDot)
{
    const struct {
        const char* caption;
        const char* path;
        const char* proposed;
    } cases[] = {
        {"photo.2024.jpg", "/pics/photo.2024.jpg", "photo"},
        {"Untitled", "/pics/grid.bmp", "ListView"},
        {"notes", "/pics/notes", "notes"},
        {".hidden", "/pics/.hidden", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ProposedSaveName(c.caption, c.path), c.proposed) << c.path;
}

TEST_F(SaveTest, AZoomedPictureIsSavedAtItsShownSizeAndClosingAsksNothing)
{
    TViewForm* v = Picture(50, 40);
    v->SetDisplaySize(80, 100, false);
    fs::create_directory(Path("pics"));
    Save(v, 1, Path("pics/zoomed.bmp"));

    const QImage saved = ReadWithQt(Path("pics/zoomed.bmp"), "bmp");
    EXPECT_EQ(saved.size(), QSize(100, 80));
    EXPECT_EQ(saved.pixel(99, 79) & 0xFFFFFF, Gradient(49, 39) & 0xFFFFFF);
    EXPECT_FALSE(v->Modified);
    EXPECT_EQ(std::make_pair(v->BitmapWidth, v->BitmapHeight), std::make_pair(50, 40));
    EXPECT_EQ(FrameForm->CfgSaveFileType, 1);
    // The folder, without its final separator; the next save starts there.
    EXPECT_EQ(FrameForm->CfgSaveDir, Path("pics").c_str());
    Proposal next;
    Save(v, 1, Path("pics/again.bmp"), 0, &next);
    EXPECT_EQ(next.initialDir, Path("pics").c_str());

    testsupport::ScriptedModals modals; // closing shows nothing
    Exit();
    EXPECT_TRUE(modals.Shown().empty());
    EXPECT_EQ(Stored("RSaveDir")->s, Path("pics"));
}

TEST_F(SaveTest, JpegAndTiffReadBackThroughOtherReaders)
{
    ASSERT_TRUE(pImgKitJpegFileSave && pImgKitTiffFileSave) << "the imaging kit did not load";
    TViewForm* v = Picture(64, 48);
    const QImage expected = Pixels(v).convertToFormat(QImage::Format_RGB32);
    FrameForm->CfgJpegRatio = 150; // as the registry may hold it
    Save(v, 2, Path("a.jpg"));
    EXPECT_EQ(FrameForm->CfgJpegRatio, 99);
    EXPECT_LE(LargestQuantiser(Path("a.jpg")), 2) << "not saved at quality 99";
    for (const QImage& read : {ReadWithQt(Path("a.jpg"), "jpeg"), ReadWithTool({"djpeg", "-ppm", Path("a.jpg").c_str()})}) {
        EXPECT_TRUE(Near(read, expected, 8));
    }

    Save(v, 3, Path("a.tif"));
    const QImage tiff = ReadWithTool({"convert", Path("a.tif").c_str(), "-depth", "8", "PPM:-"});
    EXPECT_TRUE(Near(tiff, expected, 0));
    EXPECT_EQ(FrameForm->CfgSaveFileType, 3);
}

// The type dialog said JPEG; the user took TIFF in the save dialog and typed no extension.
TEST_F(SaveTest, TheTypeFinallyChosenDecidesTheWriterAndTheExtension)
{
    TViewForm* v = Picture(20, 10);
    Proposal proposed;
    Save(v, 2, Path("foo"), 3, &proposed);
    EXPECT_EQ(proposed.filterIndex, 2);
    EXPECT_EQ(proposed.fileName, "Image1");
    EXPECT_FALSE(fs::exists(Path("foo")));
    EXPECT_EQ(Contents(Path("foo.tif")).substr(0, 2), "II");
    EXPECT_EQ(FrameForm->CfgSaveFileType, 3);
}

TEST_F(SaveTest, CancellingEitherDialogWritesNothing)
{
    TViewForm* v = Picture(20, 10);
    FrameForm->CfgSaveFileType = 1;
    {
        testsupport::ScriptedModals modals;
        modals.Expect(Cancelled());
        v->Save1Click(v);
    }
    EXPECT_EQ(FrameForm->CfgSaveFileType, 1);
    {
        testsupport::ScriptedModals modals;
        modals.Expect(ChooseType(2));
        modals.Expect(Cancelled());
        v->Save1Click(v);
    }
    EXPECT_EQ(FrameForm->CfgSaveFileType, 2); // kept from the type dialog
    EXPECT_TRUE(v->Modified);
}

// Root may write into any folder, so a full disk stands in for it too: writes past a file size
// limit fail as they fail on a full disk.
TEST_F(SaveTest, ASaveThatCannotWriteItsFileSaysSoAndKeepsTheOldFile)
{
    TViewForm* v = Picture(300, 200);
    const std::string old = Path("old.bmp");
    { std::ofstream(old) << "the old file"; }
    FrameForm->CfgSaveDir = "/before";
    for (int type : {1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        FrameForm->CfgIconSize = 48;
        std::string shown;
        testsupport::ScriptedModals modals;
        modals.Expect(ChooseType(type));
        modals.Expect(SaveAs(old, type));
        modals.Expect(Message(&shown));
        auto* previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{}, small{};
        getrlimit(RLIMIT_FSIZE, &limit);
        small = limit;
        small.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &small);
        v->Save1Click(v);
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(shown, old + "\n保存できませんでした。");
        EXPECT_TRUE(v->Modified);
        EXPECT_EQ(FrameForm->CfgSaveDir, "/before");
        EXPECT_EQ(Contents(old), "the old file");
        for (const auto& e : fs::directory_iterator(dir_.path().toStdString()))
            EXPECT_TRUE(e.path().filename() == "old.bmp" || e.is_directory()) << "left behind: " << e.path();
    }
    // A folder that is not there.
    std::string shown;
    testsupport::ScriptedModals modals;
    modals.Expect(ChooseType(1));
    modals.Expect(SaveAs(Path("missing/new.bmp")));
    modals.Expect(Message(&shown));
    v->Save1Click(v);
    EXPECT_EQ(shown, Path("missing/new.bmp") + "\n保存できませんでした。");
    EXPECT_TRUE(v->Modified);
}

// Yes at the close question, then no save (the type dialog cancelled, a folder that is not
// there): the window stays with its edits; a save that writes, or No, closes it.
TEST_F(SaveTest, TheCloseQuestionClosesOnlyAfterASaveOrNo)
{
    const Answer yes = [](ModalCall&) { return int(mrYes); };
    const Answer no = [](ModalCall&) { return int(mrNo); };
    std::string shown;
    const struct {
        const char* name;
        std::vector<Answer> answers;
        bool closes;
    } cases[] = {
        {"type dialog cancelled", {yes, Cancelled()}, false},
        {"save dialog cancelled", {yes, ChooseType(1), Cancelled()}, false},
        {"write failed", {yes, ChooseType(1), SaveAs(Path("missing/new.bmp")), Message(&shown)}, false},
        {"saved", {yes, ChooseType(1), SaveAs(Path("closed.bmp"))}, true},
        {"no", {no}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TViewForm* v = Picture(20, 10);
        const QImage edited = Pixels(v);
        {
            testsupport::ScriptedModals modals;
            for (const Answer& a : c.answers) modals.Expect(a);
            v->Close();
            testsupport::Settle();
            EXPECT_TRUE(modals.AllAnswered());
        }
        EXPECT_EQ(FrameForm->MDIChildCount(), c.closes ? 0 : 1);
        if (c.closes) continue;
        EXPECT_TRUE(v->Modified);
        EXPECT_EQ(Pixels(v), edited);
        testsupport::ScriptedModals modals;
        modals.Expect(no);
        v->Close();
        testsupport::Settle();
        EXPECT_EQ(FrameForm->MDIChildCount(), 0);
    }
    EXPECT_EQ(ReadWithQt(Path("closed.bmp"), "bmp").size(), QSize(20, 10));
}

TEST_F(SaveTest, IconsAreOfTheSetSizeWithTheWindowColourTransparent)
{
    TViewForm* v = NewPicture(32, 32);
    v->Image1->Canvas->Pixels[0][0] = clOlive;
    v->Image1->Canvas->Pixels[1][0] = TColor(0x01'80'80); // red 128, green 128, blue 1
    FrameForm->CfgIconSize = 32;
    const std::string path = Path("a.ico");
    v->SaveAsIcon(path.c_str());

    TIcon ours;
    ours.LoadFromFile(path.c_str());
    const gfx::IconImage& image = ours.Image();
    ASSERT_EQ(image.color.size(), QSize(32, 32));
    EXPECT_EQ(image.mask.pixelIndex(0, 0), 1);
    EXPECT_EQ(image.mask.pixelIndex(1, 0), 0);
    EXPECT_EQ(image.color.pixel(1, 0) & 0xFFFFFF, 0x808001u);
    const QImage qt = ReadWithQt(path, "ico");
    ASSERT_EQ(qt.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(qt.pixel(0, 0)), 0);
    EXPECT_EQ(qt.pixel(1, 0), qRgba(128, 128, 1, 255));
    EXPECT_EQ(qt.pixel(5, 5), qRgba(255, 255, 255, 255));

    // Any size the settings hold, also one the properties dialog does not offer.
    for (int side : {16, 48, 24}) {
        FrameForm->CfgIconSize = side;
        v->SaveAsIcon(path.c_str());
        EXPECT_EQ(ReadWithQt(path, "ico").size(), QSize(side, side));
    }
}

TEST_F(SaveTest, IconTypeGoesThroughTheCommand)
{
    TViewForm* v = Picture(40, 40);
    FrameForm->CfgIconSize = 16;
    Save(v, 4, Path("b.ico"));
    EXPECT_EQ(ReadWithQt(Path("b.ico"), "ico").size(), QSize(16, 16));
    EXPECT_FALSE(v->Modified);
}

} // namespace
