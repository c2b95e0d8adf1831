// The image window: which reader a file goes to, the picture and window sizes it gets,
// new pictures, failures, the file-size text and the drop of several files.
#include "FrameFixture.h"
#include "Fifo.h"

#include "frame/ImagingKit.h"
#include "view/MdiView.h"
#include "win/PlatformDir.h"
#include "win/Shell.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// A 16 x 16 one-bit icon, padded with trailing bytes to `size` (at least 198).
QByteArray iconFile(int size, bool cursor = false)
{
    // The file is built field by field: 6 bytes of header and a 16-byte directory entry, so the
    // image starts at offset 22. The image takes 40 + 8 + 64 + 64 = 176 bytes, and 22 + 176 gives
    // the least size of 198.
    QByteArray f;
    // Both helpers write the low byte first, the byte order of icon files, whatever the order of
    // the machine.
    auto u16 = [&](int v) { f.append(char(v & 0xFF)); f.append(char(v >> 8 & 0xFF)); };
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) f.append(char(v >> (8 * i) & 0xFF)); };
    u16(0); u16(cursor ? 2 : 1); u16(1);
    f.append(char(16)); f.append(char(16)); f.append(char(2)); f.append(char(0));
    // In a cursor these two fields hold the hot spot, here 0,0; in an icon they hold the planes
    // and the bits per pixel. The length stays 176 however much padding follows, so the padding
    // belongs to no image.
    u16(cursor ? 0 : 1); u16(cursor ? 0 : 1); u32(40 + 8 + 64 + 64); u32(22);
    // The height is given as 32 for a 16-row icon because it counts the colour rows and the mask
    // rows together.
    u32(40); u32(16); u32(32); u16(1); u16(1); u32(0); u32(128); u32(0); u32(0); u32(2); u32(0);
    u32(0x000000); u32(0xFFFFFF);
    // A row of 16 one-bit pixels takes 2 bytes and is padded to 4, so 16 rows make 64 bytes. Set
    // bits choose the second palette entry, 0xFFFFFF.
    for (int i = 0; i < 64; ++i) f.append(char(0xFF));  // white picture
    for (int i = 0; i < 64; ++i) f.append(char(0x00));  // all opaque
    while (f.size() < size) f.append(char(0));
    return f;
}

struct KitCall {
    std::string path, text, type;
};
// Kept between calls, so a test reads what the latest load was given. kitLoads adds up across
// tests, and a test that checks it sets it to 0 first.
KitCall lastKitCall;
int kitLoads = 0;
// Answers 120 x 90 for whatever path it gets, without opening the file. The width goes to byte 4
// and the height to byte 8 of the caller's buffer.
int fakeFileType(const char*, void* info)
{
    int32_t w = 120, h = 90;
    std::memcpy(static_cast<char*>(info) + 4, &w, 4);
    std::memcpy(static_cast<char*>(info) + 8, &h, 4);
    return 1;
}
// The 7 is a nonzero handle with no picture behind it, which works because fakeDisplay and
// fakeFree ignore the handle they are given.
uint32_t fakeFileLoad(const char* path, const char* text, const char* type)
{
    ++kitLoads;
    lastKitCall = {path, text, type};
    return 7;
}
void fakeDisplay(win::HDC, uint32_t, int, int, int) {}
void fakeFree(uint32_t) {}

} // namespace

// Starts the program before each test body and gives the test a folder of its own, removed with
// the fixture. A test that must prepare something before Start uses FrameTest directly.
class ViewTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Start();
    }
    // The QFile is closed as the function returns, so the bytes are on disk before the caller
    // opens the path. A file already there under that name is overwritten.
    std::string Write(const std::string& name, const QByteArray& bytes)
    {
        std::string path = dir_.path().toStdString() + "/" + name;
        QFile f(QString::fromStdString(path));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The format is passed apart from the name, so a file can hold data that its extension does
    // not announce, such as a PNG called d.jpeg.
    std::string WriteImage(const std::string& name, const QImage& image, const char* format)
    {
        std::string path = dir_.path().toStdString() + "/" + name;
        image.save(QString::fromStdString(path), format);
        return path;
    }
    TViewForm* Open(const std::string& path) { return OpenView(path); }
    QTemporaryDir dir_;
};

TEST_F(ViewTest, ReaderIsChosenByTheUpperCaseExtension)
{
    pImgKitFileType = fakeFileType;
    pImgKitFileLoad = fakeFileLoad;
    pImgKitDisplayHdc = fakeDisplay;
    pImgKitMemFree = fakeFree;
    const std::pair<const char*, const char*> kit[] = {{"a.jpg", "JPEG"}, {"b.JPG", "JPEG"}, {"c.tif", "TIFF"}};
    for (auto [name, type] : kit) {
        // One byte "x" is no picture, so the size checked below can only come from fakeFileType.
        std::string path = Write(name, "x");
        TViewForm* v = Open(path);
        ASSERT_NE(v, nullptr) << name;
        EXPECT_EQ(lastKitCall.type, type) << name;
        EXPECT_EQ(lastKitCall.text, std::string("Loading ") + name);
        EXPECT_EQ(v->Image1->Width, 120);
        EXPECT_EQ(v->Image1->Height, 90);
        EXPECT_EQ(v->Caption, name);
    }
    kitLoads = 0;
    for (const char* name : {"d.jpeg", "e.png"}) {
        // Both files hold a valid 4 x 4 PNG, so the failure comes from the choice of reader and
        // not from damaged data.
        std::string path = WriteImage(name, QImage(4, 4, QImage::Format_RGB32), "PNG");
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall&) { return 0; });
        Open(path);
        ASSERT_EQ(modals.Shown().size(), 1u);
        EXPECT_EQ(modals.Shown()[0], std::string("Can't open ") + name) << "no plug-in reads it";
    }
    EXPECT_EQ(kitLoads, 0) << "only .JPG and .TIF reach the kit";
    // The pointers are globals that outlive this test, so the fakes are taken out of them.
    pImgKitFileType = nullptr;
    pImgKitFileLoad = nullptr;
    pImgKitDisplayHdc = nullptr;
    pImgKitMemFree = nullptr;
}

TEST_F(ViewTest, AFileNothingReadsIsReportedAndLeavesNoWindow)
{
    std::string path = Write("broken.bmp", "not a bitmap");
    testsupport::ScriptedModals modals;
    modals.Expect(testsupport::AnswerOfKind(ModalCall::Message, 0));
    // Switched on with no window open, so the failed window is the first and last one, and its
    // close ends the mode again.
    FrameForm->StretchMode = true;
    Open(path);
    ASSERT_EQ(modals.Shown().size(), 1u);
    EXPECT_EQ(modals.Shown()[0], "Can't open broken.bmp");
    EXPECT_EQ(FrameForm->MDIChildCount(), 0);
    EXPECT_EQ(ActiveView, nullptr) << "the pointer goes with its window";
    EXPECT_FALSE(FrameForm->StretchMode) << "the last image window's close ends stretch mode";

    // Beside another picture, the only state in which stretch mode can be on, the load
    // restores it.
    QImage image(120, 110, QImage::Format_RGB32);
    image.fill(Qt::white);
    Open(WriteImage("good.bmp", image, "BMP"));
    // Set after good.bmp is open and before the failing load, so the check below sees what that
    // load does to a mode that was on.
    FrameForm->StretchMode = true;
    modals.Expect([](ModalCall&) { return 0; });
    Open(path);
    EXPECT_EQ(FrameForm->MDIChildCount(), 1);
    EXPECT_TRUE(FrameForm->StretchMode) << "stretch mode is restored";
}

TEST_F(ViewTest, BitmapOpensWithItsPixelsAndTheStatusBar)
{
    QImage image(150, 60, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    // One red pixel in the far corner shows that the picture is neither cut short, flipped nor
    // mirrored.
    image.setPixel(149, 59, qRgb(255, 0, 0));
    std::string path = WriteImage("pic.bmp", image, "BMP");
    // With the mode on during the load, a client width of 150 shows that the window took the
    // picture's own size, and the mode must still be on afterwards.
    FrameForm->StretchMode = true;
    TViewForm* v = Open(path);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(FrameForm->StretchMode) << "restored after the load";
    EXPECT_EQ(v->ClientWidth, 150) << "sized without stretching";
    FrameForm->StretchMode = false;
    EXPECT_EQ(v->Caption, "pic.bmp");
    EXPECT_EQ(v->Image1->Width, 150);
    EXPECT_EQ(v->Image1->Height, 60);
    EXPECT_EQ(v->ClientWidth, 150);
    EXPECT_EQ(v->ClientHeight, 60);
    // Pixels is indexed by column, then row, and gives colours as 0xBBGGRR. Red is therefore
    // 0x0000FF, and the fill of 10, 200, 30 reads 0x1EC80A: 30 is 1E, 200 is C8 and 10 is 0A.
    EXPECT_EQ(v->Image1->Canvas->Pixels[149][59], 0x0000FF);
    EXPECT_EQ(v->Image1->Canvas->Pixels[0][0], 0x1EC80A);
    EXPECT_EQ(v->LoadedWidth, 150);
    EXPECT_EQ(v->BitmapHeight, 60);
    EXPECT_EQ(v->Tag, 0);
    EXPECT_EQ(FrameForm->StatusBar1->Panels->Items(0)->Text, "150 * 60");
    EXPECT_EQ(FrameForm->StatusBar1->Panels->Items(4)->Text, AnsiString(path) + v->FileSizeText);
    // Qt writes this image with 24 bits a pixel: rows of 450 bytes padded to 452, times 60, plus
    // 54 bytes of headers, make 27174 bytes. That is 26.5 KB, shown as 27. The leading spaces part
    // the size from the path in the status bar.
    EXPECT_EQ(v->FileSizeText, "    27KB");
}

TEST_F(ViewTest, IconSidesFollowTheFileSizeAndCursorsAreAlways32)
{
    // Each file holds the same 16 x 16 picture and differs only in padding, so the side follows
    // from the length alone: 32 begins at 319 bytes and 48 at 767.
    const std::pair<int, int> cases[] = {{318, 16}, {319, 32}, {766, 32}, {767, 48}};
    for (auto [bytes, side] : cases) {
        TViewForm* v = Open(Write("i" + std::to_string(bytes) + ".ico", iconFile(bytes)));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Image1->Width, side) << bytes;
        EXPECT_EQ(v->Image1->Height, side) << bytes;
    }
    // The two names differ only in case. At 1000 bytes B.ico would give a side of 48, so the 16
    // shows that the length of b.ico itself was used.
    Write("B.ico", iconFile(1000));
    EXPECT_EQ(Open(Write("b.ico", iconFile(200)))->Image1->Width, 16) << "its own size, not its namesake's in other case";
    // An icon of 1000 bytes would come out 48 wide; the cursor stays at 32.
    TViewForm* c = Open(Write("c.cur", iconFile(1000, true)));
    EXPECT_EQ(c->Image1->Width, 32);
    TViewForm* small = Open(Write("s.ico", iconFile(200)));
    EXPECT_EQ(small->ClientWidth, 104) << "a narrow picture gets a window 104 wide";
    EXPECT_EQ(small->ClientHeight, 104) << "and a height in the picture's proportion";
    EXPECT_EQ(small->ClientWidget()->width(), 104);
    EXPECT_EQ(small->Image1->Canvas->Pixels[5][5], 0xFFFFFF);
}

TEST_F(ViewTest, ProgramFilesShowTheirIconOrAGenericOne)
{
    // The text has the two opening letters of a program file and nothing more, so there is no icon
    // in it to take out.
    TViewForm* v = Open(Write("tool.exe", "MZ not really a program"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Image1->Width, 32);
    EXPECT_EQ(v->Image1->Height, 32);
}

TEST_F(ViewTest, NewPicturesTakeTheirSizeAndColour)
{
    // A tall, a wide and a square picture, because InitNewImage sets the sides in an order that
    // depends on which is smaller.
    const std::pair<int, int> sizes[] = {{300, 400}, {400, 300}, {300, 300}};
    FrameForm->StretchMode = true;
    for (auto [w, h] : sizes) {
        ActiveView = new TViewForm(FrameForm);
        ActiveView->InitNewImage("Image1.bmp", w, h, 0x00FF00);
        EXPECT_TRUE(FrameForm->StretchMode) << "restored after the new picture";
        TViewForm* v = ActiveView;
        EXPECT_EQ(v->Image1->Picture->Bitmap->Width, w);
        EXPECT_EQ(v->Image1->Picture->Bitmap->Height, h);
        EXPECT_EQ(v->LoadedWidth, w);
        EXPECT_EQ(v->BitmapHeight, h);
        EXPECT_EQ(v->BackColor, 0x00FF00);
        // The last pixel of the last row is checked so that a fill made before the bitmap had its
        // full size would be noticed.
        EXPECT_EQ(v->Image1->Canvas->Pixels[w - 1][h - 1], 0x00FF00);
        EXPECT_EQ(v->Caption, "Image1.bmp");
        EXPECT_EQ(v->FilePath, v->Caption) << "a new picture has no file";
        EXPECT_FALSE(v->Modified);
    }
}

TEST_F(ViewTest, ANewPictureThatCannotBeMadeIsReportedAndLeavesNoWindow)
{
    // In the first two one side is huge; in the third each side is modest but the product,
    // 40,000,000,000, is beyond 32 bits. The last four have a side of zero or less and must end in
    // the same message.
    const std::pair<int, int> sizes[] = {{100, 2000000000}, {2000000000, 100}, {200000, 200000}, {0, 300}, {300, 0}, {-5, 300}, {300, -5}};
    // Another picture is open, so that stretch mode can be on (the last window's close ends it).
    ActiveView = new TViewForm(FrameForm);
    ActiveView->InitNewImage("Image1.bmp", 30, 30, 0xFFFFFF);
    for (auto [w, h] : sizes) {
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall&) { return 0; });
        FrameForm->StretchMode = true;
        ActiveView = new TViewForm(FrameForm);
        // The failure is reported by the window itself, so no exception may reach the caller.
        EXPECT_NO_THROW(ActiveView->InitNewImage("Image1.bmp", w, h, 0xFFFFFF)) << w << " x " << h;
        testsupport::Settle();
        ASSERT_EQ(modals.Shown().size(), 1u) << w << " x " << h;
        EXPECT_EQ(modals.Shown()[0], "サイズが大きすぎて新規イメージを作成できません。");
        EXPECT_EQ(FrameForm->MDIChildCount(), 1) << w << " x " << h;
        EXPECT_TRUE(FrameForm->StretchMode) << w << " x " << h;
    }
}

TEST_F(ViewTest, FileSizeTextRoundsToKilobytes)
{
    // The cases lie on both sides of a half: 1535 / 1024 is just under 1.5 and gives 1, while 1536
    // is exactly 1.5 and gives 2. Likewise 2559 gives 2, and 2560, exactly 2.5, gives 3, so halves
    // go up and not to the even number.
    const std::pair<int, const char*> cases[] = {{0, "    0KB"}, {1535, "    1KB"}, {1536, "    2KB"}, {2559, "    2KB"}, {2560, "    3KB"}};
    ActiveView = new TViewForm(FrameForm);
    for (auto [bytes, text] : cases) {
        ActiveView->FilePath = Write("f" + std::to_string(bytes), QByteArray(bytes, 'x')).c_str();
        ActiveView->UpdateFileSizeText();
        EXPECT_EQ(ActiveView->FileSizeText, text) << bytes;
    }
    // The 3KB expected here is left over from the 2560-byte case, the last one of the loop.
    ActiveView->FilePath = dir_.path().toStdString().c_str();
    ActiveView->UpdateFileSizeText();
    EXPECT_EQ(ActiveView->FileSizeText, "    3KB") << "a folder leaves the text as it was";
    // The path is taken as it stands: neither case nor wild characters reach another file.
    Write("A.dat", QByteArray(5000, 'x'));
    // A.dat would read 5KB, as 5000 / 1024 is 4.9. The 100 bytes of a.dat read 1KB although plain
    // rounding would give 0, which the cases above show for an empty file.
    ActiveView->FilePath = Write("a.dat", QByteArray(100, 'x')).c_str();
    ActiveView->UpdateFileSizeText();
    EXPECT_EQ(ActiveView->FileSizeText, "    1KB");
    ActiveView->FilePath = (dir_.path().toStdString() + "/?.dat").c_str();
    ActiveView->UpdateFileSizeText();
    EXPECT_EQ(ActiveView->FileSizeText, "    1KB") << "no file of that name: unchanged";
}

TEST_F(ViewTest, DroppedFilesOpenInOrderAndAFolderFails)
{
    QImage image(120, 110, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::string a = WriteImage("a.bmp", image, "BMP"), b = WriteImage("b.bmp", image, "BMP"), c = WriteImage("c.bmp", image, "BMP");
    TMessage m;
    m.Msg = win::WM_DROPFILES;
    // The message carries the drop as a handle in WParam, so the list of paths is cast to an
    // integer and goes through Dispatch like a drop from the desktop.
    m.WParam = reinterpret_cast<uintptr_t>(win::MakeDrop({a, b, c}));
    FrameForm->Dispatch(m);
    testsupport::Settle();
    EXPECT_EQ(FrameForm->MDIChildCount(), 3);
    ASSERT_NE(ActiveView, nullptr);
    // The file opened last is the active one, so c.bmp here shows that the order of the drop was
    // kept.
    EXPECT_EQ(ActiveView->Caption, "c.bmp");

    testsupport::ScriptedModals modals;
    modals.Expect([](ModalCall&) { return 0; });
    // A new drop is made for the second message. The folder must give one message and leave the
    // three windows open.
    m.WParam = reinterpret_cast<uintptr_t>(win::MakeDrop({dir_.path().toStdString()}));
    FrameForm->Dispatch(m);
    testsupport::Settle();
    EXPECT_EQ(modals.Shown().size(), 1u);
    EXPECT_EQ(FrameForm->MDIChildCount(), 3);
}

// The whole dropped path is taken, however long: Linux paths are not cut at 254 characters.
TEST_F(ViewTest, ALongDroppedPathOpensWhole)
{
    std::string folder = dir_.path().toStdString();
    // Three levels of 101 characters each, slash included, bring the path past 300 while each name
    // stays short enough for the file system. mkdir makes one level at a time, hence the call
    // inside the loop.
    for (char c : {'d', 'e', 'f'}) {
        folder += "/" + std::string(100, c);
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    }
    QImage image(120, 110, QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::string path = folder + "/long.bmp";
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    ASSERT_GT(path.size(), 300u);
    // No answer is scripted, since no dialog is expected; the object is here so that Shown can
    // prove it.
    testsupport::ScriptedModals modals;
    TMessage m;
    m.Msg = win::WM_DROPFILES;
    m.WParam = reinterpret_cast<uintptr_t>(win::MakeDrop({path}));
    FrameForm->Dispatch(m);
    testsupport::Settle();
    EXPECT_TRUE(modals.Shown().empty()) << "no \"Can't open\"";
    ASSERT_EQ(FrameForm->MDIChildCount(), 1);
    EXPECT_EQ(ActiveView->FilePath.str(), path);
    EXPECT_EQ(ActiveView->Caption, "long.bmp");
}

TEST_F(ViewTest, ClosingAWindowWithNoPictureAsksNothing)
{
    // InitNewImage is not called, so the window is closed while it still has no picture.
    ActiveView = new TViewForm(FrameForm);
    ActiveView->Close();
    testsupport::Settle();
    EXPECT_EQ(FrameForm->MDIChildCount(), 0);
}

// Built on FrameTest because the plug-in has to be in the System folder before Start, and ViewTest
// has already started the program when its test body begins.
TEST_F(FrameTest, ABitmapTheBitmapReaderRejectsOpensThroughAPlugIn)
{
    QString program = QString::fromStdString(ExtractFilePath(Application->ExeName()).str());
    std::string system = win::WindowsFolder() + "/System";
    ASSERT_TRUE(QFile::copy(program + "../bin/ifpng.spi", QString::fromStdString(system + "/ifpng.spi")));
    Start();
    QTemporaryDir dir;
    QImage image(130, 40, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QString path = dir.path() + "/really-a-png.bmp";
    // PNG data under a .bmp name: the extension leads to the bitmap reader, which cannot take it,
    // and the plug-in gets its turn.
    ASSERT_TRUE(image.save(path, "PNG"));
    OpenView(path.toStdString());
    ASSERT_NE(ActiveView, nullptr);
    EXPECT_EQ(ActiveView->Image1->Width, 130);
    EXPECT_EQ(ActiveView->Image1->Canvas->Pixels[129][39], 0xFF0000);
}

TEST_F(ViewTest, MetafilesTakeTheirSizeAndEnhancedOnesOneMore)
{
    TViewForm* wmf = Open(testsupport::DataFile("view/rect100x50.wmf"));
    ASSERT_NE(wmf, nullptr);
    EXPECT_EQ(wmf->Image1->Width, 100);
    EXPECT_EQ(wmf->Image1->Height, 50);
    EXPECT_EQ(wmf->Image1->Canvas->Pixels[20][20], 0x0000FF) << "the red rectangle";
    // The point lies inside both shapes, so its blue shows that the records are played in order,
    // the later one on top.
    EXPECT_EQ(wmf->Image1->Canvas->Pixels[45][25], 0xFF0000) << "the blue ellipse over it";
    TViewForm* emf = Open(testsupport::DataFile("metafile/libemf-shapes.emf"));
    ASSERT_NE(emf, nullptr);
    EXPECT_EQ(emf->Image1->Width, 81) << "80 x 40 as the metafile gives it, one more each way";
    EXPECT_EQ(emf->Image1->Height, 41);
}

TEST_F(ViewTest, JpegAndTiffOpenThroughTheImagingKit)
{
    ASSERT_NE(pImgKitFileLoad, nullptr) << "the kit's libraries stand beside the program";
    for (const char* name : {"imgkit/baseline.jpg", "imgkit/two-page.tif"}) {
        std::string source = testsupport::DataFile(name);
        // The file is copied into the test's folder under its own base name, so the extension that
        // chooses the reader is kept. The lambda reads the whole source before Write creates the
        // copy.
        std::string path = Write(ExtractFileName(source.c_str()).str(), [&] {
            QFile f(QString::fromStdString(source));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }());
        TViewForm* v = Open(path);
        ASSERT_NE(v, nullptr) << name;
        EXPECT_GT(v->Image1->Width, 0) << name;
        EXPECT_EQ(v->Image1->Picture->Bitmap->Width, v->Image1->Width) << name;
    }
}

TEST_F(ViewTest, AWindowSmallerThanItsPictureScrollsIt)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    TViewForm* v = Open(WriteImage("big.bmp", image, "BMP"));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->AutoScroll);
    // With 150 x 100 of window for a 300 x 200 picture, the client widget must keep the picture's
    // size so that there is something to scroll. Once AutoScroll is off it shrinks to the window.
    v->ClientWidth = 150;
    v->ClientHeight = 100;
    testsupport::Settle();
    EXPECT_EQ(v->ClientWidget()->width(), 300) << "the whole picture stays reachable";
    EXPECT_EQ(v->ClientWidget()->height(), 200);
    v->AutoScroll = false;
    testsupport::Settle();
    EXPECT_LE(v->ClientWidget()->width(), 150);
}

TEST_F(ViewTest, ANewPictureSetsItsSmallerSideFirst)
{
    struct Case {
        int w, h;
        std::pair<int, int> first; // the bitmap's size after the first side is set
    };
    // For 300 x 400 the width goes first and the bitmap is 300 x 0 for a moment; for 400 x 300 the
    // height goes first, giving 0 x 300. Equal sides count as the second case.
    for (Case c : {Case{300, 400, {300, 0}}, Case{400, 300, {0, 300}}, Case{300, 300, {0, 300}}}) {
        ActiveView = new TViewForm(FrameForm);
        TBitmap* picture = ActiveView->Image1->Picture->Bitmap;
        // The bitmap must start empty, or the side not yet set would not read 0 in the first
        // recorded size.
        ASSERT_EQ(picture->Width, 0) << "no picture before the first";
        std::vector<std::pair<int, int>> sizes;
        TNotifyEvent previous = picture->OnChange;
        // Each change of the bitmap notes its size at that moment, so the first entry tells which
        // side was set first. The earlier handler is still called, so the window goes on hearing
        // of changes.
        picture->OnChange = [&](TObject* s) {
            sizes.emplace_back(picture->Width, picture->Height);
            if (previous) previous(s);
        };
        ActiveView->InitNewImage("Image1.bmp", c.w, c.h, 0xFFFFFF);
        // The handler refers to locals of this pass of the loop, so it has to be taken off before
        // they go out of scope.
        picture->OnChange = previous;
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.front(), c.first) << c.w << " x " << c.h;
    }
}

// A named pipe under a picture's name is a file nobody can read, whichever reader its name
// chooses, and the window says so at once instead of waiting for a writer.
TEST_F(ViewTest, ANamedPipeIsAFileNothingReads)
{
    // The names lead to different readers: bitmap, kit, icon, cursor, metafile, program icon and
    // plug-in. Each has to turn the pipe away.
    for (const char* name : {"pipe.bmp", "pipe.jpg", "pipe.ico", "pipe.cur", "pipe.wmf", "pipe.exe", "pipe.png"}) {
        const std::string fifo = dir_.path().toStdString() + "/" + name;
        ASSERT_TRUE(testsupport::MakeFifo(fifo));
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall&) { return 0; });
        // Opening a pipe for reading normally blocks until someone opens it for writing, so a
        // reader that simply opened the file would hang here.
        EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(fifo, [&] { Open(fifo); })) << name;
        ASSERT_EQ(modals.Shown().size(), 1u) << name;
        EXPECT_EQ(modals.Shown()[0], std::string("Can't open ") + name);
        EXPECT_EQ(FrameForm->MDIChildCount(), 0) << name;
    }
}

// Through the window, the kit's pictures are the producing tools' pixels, every one of them.
TEST_F(ViewTest, JpegAndTiffPicturesHaveTheReferencePixels)
{
    ASSERT_NE(pImgKitFileLoad, nullptr) << "the kit's libraries stand beside the program";
    const std::pair<const char*, const char*> cases[] = {{"baseline.jpg", "baseline.ppm"},
                                                         {"progressive.jpg", "progressive.ppm"},
                                                         {"two-page.tif", "two-page.ppm"},
                                                         {"grey-mm.tif", "grey-mm.pgm"}};
    for (auto [file, reference] : cases) {
        // The references are plain pixel files. Converting them to RGB32 turns the grey one into
        // equal red, green and blue, so the comparison below is between pixels of one format.
        const QImage want = QImage(QString::fromStdString(testsupport::DataFile(std::string("imgkit/") + reference)))
                                .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(want.isNull()) << reference;
        TViewForm* v = Open(testsupport::DataFile(std::string("imgkit/") + file));
        ASSERT_NE(v, nullptr) << file;
        EXPECT_EQ(v->Image1->Width, want.width()) << file;
        EXPECT_EQ(v->Image1->Height, want.height()) << file;
        // The comparison is exact, with no tolerance even for the JPEGs: one differing pixel fails
        // the test.
        EXPECT_TRUE(v->Image1->Picture->Bitmap->Image() == want) << file << " differs from " << reference;
    }
}

namespace {

// The kit is called through plain function pointers, which cannot carry captured state, so the
// real loader and the claimed size are kept in variables of this namespace.
ImgKitFileLoadProc realFileLoad = nullptr;
uint32_t countedFileLoad(const char* path, const char* text, const char* type)
{
    ++kitLoads;
    return realFileLoad(path, text, type);
}
// Set by the test before each Open and read by claimingFileType, which hands it on as width and
// height.
std::pair<int32_t, int32_t> claimedSize;
int claimingFileType(const char*, void* info)
{
    std::memcpy(static_cast<char*>(info) + 4, &claimedSize.first, 4);
    std::memcpy(static_cast<char*>(info) + 8, &claimedSize.second, 4);
    return 1;
}

} // namespace

// A header that claims more pixels than a picture bitmap may have (2^28) is refused on its
// word: the kit never decodes the file, and the window cannot open it.
TEST_F(ViewTest, APictureTooLargeForABitmapIsRefusedBeforeTheKitDecodesIt)
{
    ASSERT_NE(pImgKitFileLoad, nullptr) << "the kit's libraries stand beside the program";
    const ImgKitFileTypeProc realFileType = pImgKitFileType;
    realFileLoad = pImgKitFileLoad;
    // Only the loader is wrapped at first; the real type function still reads the two huge headers
    // itself.
    pImgKitFileLoad = countedFileLoad;
    kitLoads = 0;
    // An ASSERT inside the lambda leaves only the lambda, so the remaining sizes are still tried;
    // the SCOPED_TRACE at each call tells which one failed.
    auto refused = [&](const std::string& path) {
        testsupport::ScriptedModals modals;
        modals.Expect([](ModalCall&) { return 0; });
        Open(path);
        ASSERT_EQ(modals.Shown().size(), 1u);
        EXPECT_EQ(modals.Shown()[0], "Can't open " + ExtractFileName(path.c_str()));
        EXPECT_EQ(FrameForm->MDIChildCount(), 0);
    };
    // The kit itself, on headers of 65500 x 65500 (JPEG) and 65535 x 65535 (TIFF).
    for (const char* name : {"imgkit/huge-header.jpg", "imgkit/huge-header.tif"}) {
        SCOPED_TRACE(name);
        refused(testsupport::DataFile(name));
    }
    // Sizes a kit might report: one row past the bound, far past it, and no picture at all.
    pImgKitFileType = claimingFileType;
    // 16384 x 16385 is 2^28 + 16384, one row too many. 32000 x 32000 fits in 32 signed bits as a
    // pixel count but not as bytes at four a pixel, and INT32_MAX x 2 does not fit even as a
    // count.
    const std::pair<int32_t, int32_t> claims[] = {{16384, 16385}, {32000, 32000}, {INT32_MAX, 2}, {0, 90}, {120, -90}};
    for (auto claim : claims) {
        SCOPED_TRACE(std::to_string(claim.first) + " x " + std::to_string(claim.second));
        claimedSize = claim;
        refused(Write("claim.jpg", "x"));
    }
    EXPECT_EQ(kitLoads, 0) << "the kit decoded a picture no bitmap can take";
    // Both globals get the kit's own functions back, as other tests open pictures through them.
    pImgKitFileType = realFileType;
    pImgKitFileLoad = realFileLoad;
}
