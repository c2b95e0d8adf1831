// The imaging kit as the program drives it: its libraries loaded by their Windows names,
// files recognised and decoded (compared with what the producing tools decode), drawn,
// released and saved.
#include "TestSupport.h"
#include "frame/ImagingKit.h"
#include "graphics/BmpCodec.h"
#include "imgkit/ImgKit.h"
#include "win/Gdi.h"
#include "win/Memory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

using testsupport::DataFile;

// The kit's seven libraries and the entry points they implement.
struct Kit {
    // Keyed by the Windows name of each library. The constructor fills it before the Bind calls,
    // because Bind reads it with operator[], which would add a null module for a name not yet
    // there. Nothing here unloads the modules, so the pointers below stay usable for the whole
    // run.
    std::map<std::string, win::HMODULE> modules;
    ImgKitFileTypeProc fileType = nullptr;
    ImgKitFileLoadProc fileLoad = nullptr;
    ImgKitDisplayHdcProc display = nullptr;
    ImgKitMemFreeProc memFree = nullptr;
    ImgKitJpegFileSaveProc jpegSave = nullptr;
    ImgKitTiffFileSaveProc tiffSave = nullptr;

    Kit()
    {
        for (const char* dll : {"IMGCOM3.DLL", "IMGSCAN3.DLL", "IMGETC3.DLL", "IMGFILE3.DLL", "IMGDSP3.DLL",
                                "IMGCUT3.DLL", "IMGTIFF3.DLL"})
            modules[dll] = win::LoadLibrary(dll);
        Bind(fileType, "IMGFILE3.DLL", "ImgKitFileType");
        Bind(fileLoad, "IMGFILE3.DLL", "ImgKitFileLoad");
        Bind(jpegSave, "IMGFILE3.DLL", "ImgKitJpegFileSave");
        Bind(display, "IMGDSP3.DLL", "ImgKitDisplayHdc");
        Bind(memFree, "IMGCOM3.DLL", "ImgKitMemFree");
        Bind(tiffSave, "IMGTIFF3.DLL", "ImgKitTiffFileSave");
    }
    template <typename Proc>
    void Bind(Proc& proc, const char* dll, const char* name)
    {
        // The cast takes the signature from the member passed in and checks nothing, so each Proc
        // type has to match the exported function exactly. A missing export leaves null, which
        // complete() reports.
        proc = reinterpret_cast<Proc>(win::GetProcAddress(modules[dll], name));
    }
    bool complete() const { return fileType && fileLoad && display && memFree && jpegSave && tiffSave; }
};

const Kit& kit()
{
    static const Kit k;
    return k;
}

// Where each implemented entry point must be found; the others must be missing.
const std::map<std::string, std::string> kImplemented = {
    {"ImgKitMemFree", "libimgcom3.so"},      {"ImgKitFileType", "libimgfile3.so"},
    {"ImgKitFileLoad", "libimgfile3.so"},    {"ImgKitJpegFileSave", "libimgfile3.so"},
    {"ImgKitDisplayHdc", "libimgdsp3.so"},   {"ImgKitTiffFileSave", "libimgtiff3.so"},
    {"ImgKitConvertColor", "libimgetc3.so"},
};

// The picture by the program's steps: type, load, draw into a bitmap of the reported
// size, release. Null when a step fails.
QImage OpenAsProgram(const std::string& path)
{
    const Kit& k = kit();
    // Sixteen raw bytes are the least a caller must provide; ImgKitInfo goes on after them. The
    // width is read from byte 4 and the height from byte 8.
    unsigned char info[16];
    if (!k.fileType(path.c_str(), info)) return {};
    int32_t width, height;
    std::memcpy(&width, info + 4, 4);
    std::memcpy(&height, info + 8, 4);
    // The last text does not choose the decoder: TIFF files come through here with "JPEG" as well.
    const uint32_t handle = k.fileLoad(path.c_str(), "Loading picture", "JPEG");
    if (!handle) return {};
    QImage target(width, height, QImage::Format_RGB32);
    // Pixels that display leaves alone stay magenta and fail the comparison with the reference.
    target.fill(Qt::magenta);
    win::HDC dc = win::CreateImageDC(&target);
    k.display(dc, handle, width, height, 0);
    win::DeleteDC(dc);
    k.memFree(handle);
    return target;
}

QImage Reference(const std::string& name)
{
    // A file that cannot be read gives a null image, so a caller that compares sizes should rule
    // that out first. Converting to RGB32 lets grey and colour references go through the same
    // pixel loop.
    return QImage(QString::fromStdString(DataFile("imgkit/" + name))).convertToFormat(QImage::Format_RGB32);
}

int MaxDifference(const QImage& a, const QImage& b)
{
    // Starts from 0, so two empty images count as equal; the sizes must be checked before. The
    // result is the worst single channel: (10, 20, 30) against (12, 20, 25) gives 5.
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

double MeanDifference(const QImage& a, const QImage& b)
{
    // Averages over channels as well as pixels, so 6 too much in red alone gives 2.0.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// A packed DIB of the picture in a global block, as the program hands it over.
win::HGLOBAL GlobalDib(const QImage& image, int bitCount)
{
    // The caller owns the block and frees it after the last save; one block serves several saves
    // in the tests below.
    const QByteArray dib = gfx::EncodeDib(image, bitCount);
    win::HGLOBAL h = win::GlobalAlloc(win::GHND, static_cast<size_t>(dib.size()));
    std::memcpy(win::GlobalLock(h), dib.constData(), static_cast<size_t>(dib.size()));
    win::GlobalUnlock(h);
    return h;
}

// The Compression tag of a little-endian TIFF's first directory, 0 when there is none.
int TiffCompression(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray d = f.readAll();
    // Reading past the end gives -1 here and 0 in u32, so a short file ends the search instead of
    // reading outside the array.
    auto u16 = [&](qsizetype at) { return at + 2 <= d.size() ? uint8_t(d[at]) | uint8_t(d[at + 1]) << 8 : -1; };
    auto u32 = [&](qsizetype at) { return at + 4 <= d.size() ? uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16 : 0u; };
    if (!d.startsWith("II*")) return 0;
    const uint32_t ifd = u32(4);
    // A directory is a 16-bit count followed by 12-byte entries: tag, type, count, then the value
    // at byte 8. With the directory at 8, the first entry starts at 10 and its value at 18. A
    // count of -1 from beyond the end skips the loop.
    for (int i = 0, n = u16(ifd); i < n; ++i) {
        const qsizetype entry = ifd + 2 + 12 * i;
        // Tag 259 is Compression, a 16-bit value stored at the low end of its 4-byte field, so u16
        // is enough.
        if (u16(entry) == 259) return u16(entry + 8);
    }
    return 0;
}

// baseline.jpg with its frame header claiming width x height, written to path.
void WriteJpegClaiming(const std::string& path, int width, int height)
{
    QFile in(QString::fromStdString(DataFile("imgkit/baseline.jpg")));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    // FF C0 starts a baseline frame header. After it come two length bytes and one precision byte,
    // so the height is at 5 and the width at 7, each with the high byte first: 16384 is written as
    // 40 00. Sides above 65535 would lose their upper bits.
    const qsizetype sof = bytes.indexOf("\xFF\xC0");
    // A missing marker gives -1. The assertion ends this helper but not the test that called it.
    ASSERT_GT(sof, 0);
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width);
    QFile out(QString::fromStdString(path));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

class KitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests call the pointers without checking them, so an incomplete kit has to stop each
        // test here.
        ASSERT_TRUE(kit().complete()) << "the kit's libraries are not beside the test program";
        ASSERT_TRUE(dir_.isValid());
    }
    std::string TempPath(const char* name) const { return dir_.filePath(name).toStdString(); }
    // Hidden files are listed too, so that a leftover with a leading dot is noticed. The names
    // come sorted, which the comparisons with fixed lists depend on.
    QStringList TempFiles() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir_;
};

} // namespace

TEST(KitLibraries, ExportExactlyTheImplementedEntryPointsEachInItsLibrary)
{
    const Kit& k = kit();
    // The keys are the addresses of the program's module variables, not their values, since
    // kImgKitBindings names its library by such an address. The variables themselves are not read
    // here and may be null.
    const std::map<win::HMODULE*, std::string> dllOf = {
        {&hImgCom3, "IMGCOM3.DLL"}, {&hImgScan3, "IMGSCAN3.DLL"}, {&hImgEtc3, "IMGETC3.DLL"},
        {&hImgFile3, "IMGFILE3.DLL"}, {&hImgDsp3, "IMGDSP3.DLL"}, {&hImgCut3, "IMGCUT3.DLL"},
        {&hImgTiff3, "IMGTIFF3.DLL"}};
    for (const auto& [_, dll] : dllOf) ASSERT_NE(k.modules.at(dll), nullptr) << dll;
    for (const ImgKitBinding& b : kImgKitBindings) {
        win::FARPROC proc = win::GetProcAddress(k.modules.at(dllOf.at(b.module)), b.exportName);
        auto it = kImplemented.find(b.exportName);
        if (it == kImplemented.end()) {
            EXPECT_EQ(proc, nullptr) << b.exportName << " is exported but not implemented";
            continue;
        }
        ASSERT_NE(proc, nullptr) << b.exportName;
        // Defined in that library itself, not found through one it links.
        Dl_info where{};
        ASSERT_NE(dladdr(reinterpret_cast<void*>(proc), &where), 0);
        // dladdr names the library that contains the address, with its path, hence the cut to the
        // file name.
        EXPECT_EQ(QFileInfo(where.dli_fname).fileName().toStdString(), it->second) << b.exportName;
    }
}

TEST_F(KitTest, FileTypeRecognisesByContentAndReportsTheSize)
{
    struct Case {
        const char* file;
        int32_t type, width, height, bits; // type 0: not recognised
    } cases[] = {
        {"baseline.jpg", kImgKitJpeg, 37, 23, 24},
        {"progressive.jpg", kImgKitJpeg, 37, 23, 24},
        {"grey.jpg", kImgKitJpeg, 37, 23, 8},
        {"cmyk.jpg", kImgKitJpeg, 37, 23, 32},
        {"truncated.jpg", kImgKitJpeg, 37, 23, 24}, // the header is whole
        {"large-header.jpg", kImgKitJpeg, 12000, 9000, 24},
        {"two-page.tif", kImgKitTiff, 37, 23, 24},
        {"grey-mm.tif", kImgKitTiff, 37, 23, 8},
        {"header-cut.jpg", 0, 0, 0, 0},
        {"huge-header.jpg", 0, 0, 0, 0}, // 4.3 gigapixels: beyond the kit's limit
        {"huge-header.tif", 0, 0, 0, 0},
        {"truncated.tif", 0, 0, 0, 0},
        {"not-image.txt", 0, 0, 0, 0},
        {"baseline.ppm", 0, 0, 0, 0},
        {"no-such-file.jpg", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ImgKitInfo info;
        // Fills the struct with a known byte, so that a write beyond the first 16 bytes changes
        // reserved[0] and is seen below.
        std::memset(&info, 0xAB, sizeof info);
        const int known = kit().fileType(DataFile(std::string("imgkit/") + c.file).c_str(), &info);
        EXPECT_EQ(known != 0, c.type != 0);
        if (!known) continue;
        EXPECT_EQ(info.type, c.type);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.bitsPerPixel, c.bits);
        EXPECT_EQ(info.reserved[0], int32_t(0xABABABAB)) << "wrote past the 16 bytes a caller must provide";
    }
}

TEST_F(KitTest, FileTypeIgnoresTheNameAndRefusesWhatIsNoFile)
{
    // A JPEG under a TIFF's name is a JPEG.
    const std::string misnamed = TempPath("picture.tif");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(DataFile("imgkit/baseline.jpg")), QString::fromStdString(misnamed)));
    ImgKitInfo info{};
    EXPECT_NE(kit().fileType(misnamed.c_str(), &info), 0);
    EXPECT_EQ(info.type, kImgKitJpeg);
    EXPECT_NE(kit().fileLoad(misnamed.c_str(), "", ""), 0u);

    // A folder, a FIFO (whose open must not wait for a writer), and null arguments.
    const std::string fifo = TempPath("pipe.jpg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The folder and the FIFO both exist, so the refusal must come from what they are. A kit that
    // waited on the FIFO would hang the test rather than fail it.
    for (const std::string& path : {dir_.path().toStdString(), fifo}) {
        EXPECT_EQ(kit().fileType(path.c_str(), &info), 0) << path;
        EXPECT_EQ(kit().fileLoad(path.c_str(), "", ""), 0u) << path;
    }
    EXPECT_EQ(kit().fileType(nullptr, &info), 0);
    EXPECT_EQ(kit().fileType(misnamed.c_str(), nullptr), 0);
    EXPECT_EQ(kit().fileLoad(nullptr, nullptr, nullptr), 0u);
}

TEST_F(KitTest, DecodesAsTheProducingToolsDo)
{
    struct Case {
        const char* file;
        const char* reference;
        int tolerance;
    } cases[] = {
        {"baseline.jpg", "baseline.ppm", 0},
        {"progressive.jpg", "progressive.ppm", 0},
        {"grey.jpg", "grey.pgm", 0},
        // ImageMagick's own CMYK to RGB rounds differently.
        {"cmyk.jpg", "cmyk.ppm", 2},
        // Read as far as the data goes; the JPEG library greys the rest for both.
        {"truncated.jpg", "truncated.ppm", 0},
        {"two-page.tif", "two-page.ppm", 0}, // the first page, not the second
        {"grey-mm.tif", "grey-mm.pgm", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage got = OpenAsProgram(DataFile(std::string("imgkit/") + c.file));
        const QImage want = Reference(c.reference);
        // Checked before the sizes: if both the load and the reference failed, two null images
        // would have equal sizes and no difference, and the case would pass.
        ASSERT_FALSE(want.isNull());
        ASSERT_EQ(got.size(), want.size());
        EXPECT_LE(MaxDifference(got, want), c.tolerance);
    }
}

TEST_F(KitTest, DamagedAbsurdAndForeignFilesFailToLoad)
{
    for (const char* file : {"header-cut.jpg", "huge-header.jpg", "huge-header.tif", "truncated.tif", "not-image.txt",
                             "no-such-file.tif"}) {
        EXPECT_EQ(kit().fileLoad(DataFile(std::string("imgkit/") + file).c_str(), "", "JPEG"), 0u) << file;
    }
}

TEST_F(KitTest, RefusesPicturesLargerThanABitmapMayBe)
{
    // The bitmaps' bound as sides a frame header can hold: the picture at it, one row past
    // it, and a kilobyte that claims 32000 x 32000 (4 GB of pixels).
    constexpr int kSide = 16384;
    // Both conditions make the bound testable: it must be a whole number of rows of 16384, so that
    // the first case meets it exactly, and one row more must still fit the header's 16-bit height.
    static_assert(gfx::dib::kMaxPixels % kSide == 0 && gfx::dib::kMaxPixels / kSide < 65535);
    constexpr int kRowsAtBound = int(gfx::dib::kMaxPixels / kSide);
    struct Case {
        int width, height;
        bool known;
    } cases[] = {{kSide, kRowsAtBound, true}, {kSide, kRowsAtBound + 1, false}, {32000, 32000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string path = TempPath("claim.jpg");
        WriteJpegClaiming(path, c.width, c.height);
        ImgKitInfo info{};
        ASSERT_EQ(kit().fileType(path.c_str(), &info) != 0, c.known);
        if (c.known) {
            EXPECT_EQ(info.width, c.width);
            EXPECT_EQ(info.height, c.height);
        } else {
            // Loading is tried for the refused sizes alone; at the bound the header check is
            // enough and spares decoding a picture of the largest size.
            EXPECT_EQ(kit().fileLoad(path.c_str(), "", "JPEG"), 0u);
        }
    }
}

TEST_F(KitTest, OpensAPictureOfOverAHundredMegapixels)
{
    // The frame header claims 12000 x 9000; the library greys what the data does not cover.
    const uint32_t handle = kit().fileLoad(DataFile("imgkit/large-header.jpg").c_str(), "", "JPEG");
    EXPECT_NE(handle, 0u);
    kit().memFree(handle);
}

TEST_F(KitTest, HandlesAreDistinctAndReleasedOnesDrawNothing)
{
    const std::string path = DataFile("imgkit/baseline.jpg");
    const uint32_t first = kit().fileLoad(path.c_str(), "", "JPEG");
    const uint32_t second = kit().fileLoad(path.c_str(), "", "JPEG");
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    kit().memFree(first);
    // Loaded while second is still live and first is gone. If the number were reused at once, a
    // caller holding the old handle would draw the new picture instead of nothing.
    const uint32_t third = kit().fileLoad(path.c_str(), "", "JPEG");
    EXPECT_NE(third, first) << "a released handle came back at once";
    EXPECT_NE(third, 0u);

    QImage target(37, 23, QImage::Format_RGB32);
    target.fill(Qt::magenta);
    const QImage untouched = target;
    win::HDC dc = win::CreateImageDC(&target);
    // A released handle, the failure value 0 and a number with all bits set must each leave the
    // target as it was.
    for (uint32_t gone : {first, 0u, 0xFFFFFFFFu}) kit().display(dc, gone, 37, 23, 0);
    EXPECT_EQ(target, untouched);
    kit().display(nullptr, second, 37, 23, 0);
    win::DeleteDC(dc);
    kit().memFree(0);
    kit().memFree(first); // twice
    kit().memFree(second);
    kit().memFree(third);
}

TEST_F(KitTest, DisplayStretchesTheWholePictureToTheGivenSize)
{
    const QImage want = Reference("baseline.ppm");
    const uint32_t handle = kit().fileLoad(DataFile("imgkit/baseline.jpg").c_str(), "", "JPEG");
    ASSERT_NE(handle, 0u);
    // Exactly twice 37 x 23, so each source pixel covers a block of 2 x 2 and target (5, 3) must
    // equal source (2, 1). The comparison is exact, so a stretch that blends neighbours fails.
    QImage target(74, 46, QImage::Format_RGB32);
    target.fill(Qt::magenta);
    win::HDC dc = win::CreateImageDC(&target);
    kit().display(dc, handle, 74, 46, 0);
    win::DeleteDC(dc);
    kit().memFree(handle);
    for (int y = 0; y < 46; ++y)
        for (int x = 0; x < 74; ++x)
            ASSERT_EQ(target.pixel(x, y) & 0xFFFFFF, want.pixel(x / 2, y / 2) & 0xFFFFFF) << x << "," << y;
}

TEST_F(KitTest, JpegSaveFollowsTheQualityAndReadsBack)
{
    // Smooth, so that a good quality comes back close.
    QImage source(40, 30, QImage::Format_RGB32);
    // The factors keep each channel in range without wrapping: red ends at 234, green at 232, and
    // blue falls from 255 to 80.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) source.setPixel(x, y, qRgb(x * 6, y * 8, 255 - x * 3 - y * 2));
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        win::HGLOBAL dib = GlobalDib(source, bits);
        const std::string low = TempPath("low.jpg"), high = TempPath("high.jpg");
        EXPECT_NE(kit().jpegSave(low.c_str(), dib, "Saving to low.jpg", "JPEG", 10, 0), 0);
        EXPECT_NE(kit().jpegSave(high.c_str(), dib, "Saving to high.jpg", "JPEG", 95, 0), 0);
        win::GlobalFree(dib);
        // The quality must reach the encoder: 95 has to give a larger file than 10 and, further
        // down, a smaller error.
        EXPECT_GT(QFileInfo(QString::fromStdString(high)).size(), QFileInfo(QString::fromStdString(low)).size());
        const QImage lowBack = OpenAsProgram(low), highBack = OpenAsProgram(high);
        ASSERT_EQ(lowBack.size(), source.size());
        ASSERT_EQ(highBack.size(), source.size());
        EXPECT_LT(MeanDifference(highBack, source), 3.0);
        EXPECT_LT(MeanDifference(highBack, source), MeanDifference(lowBack, source));
    }
    EXPECT_EQ(TempFiles(), QStringList({"high.jpg", "low.jpg"})) << "temporary files were left behind";
}

TEST_F(KitTest, TiffSaveIsExactAndCompressesAsTheModeSays)
{
    const QImage source = Reference("two-page.ppm");
    win::HGLOBAL dib = GlobalDib(source, 24);
    for (int mode : {kImgKitTiffLzw, kImgKitTiffNone, kImgKitTiffDeflate, kImgKitTiffPackBits}) {
        SCOPED_TRACE(mode);
        const std::string path = TempPath("saved.tif");
        ASSERT_NE(kit().tiffSave(path.c_str(), dib, "Saving to saved.tif", "TIFF", mode), 0);
        // The kit's mode numbers are the TIFF tag values themselves, so the stored tag is compared
        // with mode directly. The same path is used for each mode, and each save has to replace
        // the one before.
        EXPECT_EQ(TiffCompression(QString::fromStdString(path)), mode);
        const QImage back = OpenAsProgram(path);
        ASSERT_EQ(back.size(), source.size());
        EXPECT_EQ(MaxDifference(back, source), 0);
    }
    // A lossy or unknown mode writes nothing.
    for (int mode : {7, 0, -5}) EXPECT_EQ(kit().tiffSave(TempPath("refused.tif").c_str(), dib, "", "TIFF", mode), 0);
    win::GlobalFree(dib);
    EXPECT_EQ(TempFiles(), QStringList({"saved.tif"}));
}

TEST_F(KitTest, FailedSavesLeaveExistingFilesAndNoHalfFiles)
{
    const std::string existing = TempPath("keep.jpg");
    {
        // The inner scope closes the file, so the old contents are written out before the kit
        // tries to replace it.
        QFile f(QString::fromStdString(existing));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    // A block that is no DIB, no block at all, and a folder that does not exist.
    win::HGLOBAL junk = win::GlobalAlloc(win::GHND, 64);
    // With 0x7F in each byte the header size field reads 0x7F7F7F7F, which is no DIB header size.
    std::memset(win::GlobalLock(junk), 0x7F, 64);
    win::GlobalUnlock(junk);
    EXPECT_EQ(kit().jpegSave(existing.c_str(), junk, "", "JPEG", 80, 0), 0);
    EXPECT_EQ(kit().tiffSave(existing.c_str(), junk, "", "TIFF", 5), 0);
    EXPECT_EQ(kit().jpegSave(existing.c_str(), nullptr, "", "JPEG", 80, 0), 0);
    win::GlobalFree(junk);

    win::HGLOBAL dib = GlobalDib(Reference("baseline.ppm"), 24);
    const std::string nowhere = TempPath("missing-folder/out.jpg");
    EXPECT_EQ(kit().jpegSave(nowhere.c_str(), dib, "", "JPEG", 80, 0), 0);
    EXPECT_EQ(kit().tiffSave(nowhere.c_str(), dib, "", "TIFF", 5), 0);
    EXPECT_EQ(kit().jpegSave(nullptr, dib, "", "JPEG", 80, 0), 0);

    // Read back after the failed saves, so that a file truncated early by one of them would show.
    QFile f(QString::fromStdString(existing));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old contents"));
    f.close();
    // A good save replaces it whole.
    EXPECT_NE(kit().jpegSave(existing.c_str(), dib, "", "JPEG", 80, 0), 0);
    win::GlobalFree(dib);
    EXPECT_EQ(OpenAsProgram(existing).size(), QSize(37, 23));
    EXPECT_EQ(TempFiles(), QStringList({"keep.jpg"}));
}
