// Opening a JPEG as the image window does (type, load, a bitmap of the picture's size, draw,
// release) against the JPEG library's own decode of the same file, read the same way (a
// stdio stream over the file, as the kit reads it) into pixels made the same way (as the
// class library's bitmaps make theirs, huge pages included). Each picture gets both times,
// their ratio, and the rise of the peak resident memory during one open in a fresh process.
// Pictures: a synthetic 24-megapixel baseline JPEG made at run time, and a progressive and
// a baseline photo of Debian's mate-backgrounds package where it is installed (README).
#include "frame/ImagingKit.h"
#include "graphics/Bitmap.h"
#include "graphics/Pixels.h"
#include "imgkit/ImgKit.h"
#include "win/Library.h"

#include "BestTimes.h"
#include "FreshProcess.h"
#include "KitEntry.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kWidth = 6000, kHeight = 4000, kQuality = 90;

struct Photo {
    const char* name;
    const char* path;
};
// From mate-backgrounds (GPL-2+); a missing one is skipped.
constexpr Photo kPhotos[] = {
    {"progressive photo", "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg"},
    {"baseline photo", "/usr/share/backgrounds/mate/nature/Wood.jpg"},
};

// The kit's libraries from the program folder, by full path.
struct Kit {
    ImgKitFileTypeProc fileType = nullptr;
    ImgKitFileLoadProc fileLoad = nullptr;
    ImgKitDisplayHdcProc display = nullptr;
    ImgKitMemFreeProc memFree = nullptr;
    Kit()
    {
        using bench::KitEntry;
        fileType = KitEntry<ImgKitFileTypeProc>("libimgfile3.so", "ImgKitFileType");
        fileLoad = KitEntry<ImgKitFileLoadProc>("libimgfile3.so", "ImgKitFileLoad");
        display = KitEntry<ImgKitDisplayHdcProc>("libimgdsp3.so", "ImgKitDisplayHdc");
        memFree = KitEntry<ImgKitMemFreeProc>("libimgcom3.so", "ImgKitMemFree");
        if (!fileType || !fileLoad || !display || !memFree) {
            std::fprintf(stderr, "imaging kit not found in %s\n", ZEMBRA_BIN_DIR);
            std::exit(1);
        }
    }
};

const Kit& kit()
{
    static const Kit k;
    return k;
}

// A photo-like picture: smooth gradients under fine texture, so the coder has work to do.
bool WriteSyntheticJpeg(const std::string& path)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    std::vector<uint8_t> row(size_t(kWidth) * 3);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, out);
    c.image_width = kWidth;
    c.image_height = kHeight;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, kQuality, TRUE);
    jpeg_start_compress(&c, TRUE);
    uint32_t noise = 1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int t = int(noise >> 28) - 8;
            row[x * 3] = uint8_t(std::clamp((x * 255) / kWidth + t, 0, 255));
            row[x * 3 + 1] = uint8_t(std::clamp((y * 255) / kHeight + ((x / 40 + y / 40) % 2) * 30 + t, 0, 255));
            row[x * 3 + 2] = uint8_t(std::clamp(128 + int(100 * std::sin(x / 90.0) * std::cos(y / 70.0)) + t, 0, 255));
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(out) == 0;
}

// The JPEG library's decode alone, with the kit's reading and the bitmaps' pixel memory.
QImage DecodeAlone(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    jpeg_decompress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_decompress(&c);
    jpeg_stdio_src(&c, f);
    jpeg_read_header(&c, TRUE);
    c.out_color_space = JCS_EXT_BGRX;
    QImage pixels = gfx::NewPixels(int(c.image_width), int(c.image_height));
    jpeg_start_decompress(&c);
    uint8_t* const base = pixels.bits();
    const size_t stride = size_t(pixels.bytesPerLine());
    while (c.output_scanline < c.output_height) {
        JSAMPROW rows[16];
        const JDIMENSION n = std::min<JDIMENSION>(16, c.output_height - c.output_scanline);
        for (JDIMENSION i = 0; i < n; ++i) rows[i] = base + (c.output_scanline + i) * stride;
        jpeg_read_scanlines(&c, rows, n);
    }
    // As the kit: what follows the last row is not read.
    jpeg_destroy_decompress(&c);
    std::fclose(f);
    return pixels;
}

// The reader of the image window: the bitmap is sized from the type answer, one side at a
// time, then the picture is drawn into it and released.
QImage OpenAsProgram(const std::string& path)
{
    const Kit& k = kit();
    ImgKitInfo info{};
    if (!k.fileType(path.c_str(), &info)) return {};
    const uint32_t handle = k.fileLoad(path.c_str(), "Loading picture.jpg", "JPEG");
    if (!handle) return {};
    vcl::TBitmap bitmap;
    bitmap.Width = info.width;
    bitmap.Height = info.height;
    k.display(bitmap.Canvas->Handle, handle, info.width, info.height, 0);
    k.memFree(handle);
    return bitmap.Image();
}

struct Picture {
    std::string name, path;
    QSize size;
};

void Measure(benchmark::State& state, QImage (*open)(const std::string&), const std::string& path)
{
    for (auto _ : state) {
        const QImage picture = open(path);
        if (picture.isNull()) throw bench::Failure(path + " did not open");
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// Child mode: one open ("open") or decode ("decode"), printing the rise of the peak resident
// size and the peak itself, in kB.
int MeasurePeak(const std::string& side, const char* path)
{
    kit();
    const long before = bench::StatusKb("VmHWM");
    const QImage picture = side == "open" ? OpenAsProgram(path) : DecodeAlone(path);
    if (picture.isNull()) return 1;
    const long peak = bench::StatusKb("VmHWM");
    std::printf("%ld %ld\n", peak - before, peak);
    return 0;
}

struct Peak {
    long riseKb = -1, wholeKb = -1;
};

Peak PeakInFreshProcess(const std::string& side, const std::string& path)
{
    std::string out;
    Peak p;
    if (!bench::OutputOfFreshProcess({"--measure-peak", side, path}, out) ||
        std::sscanf(out.c_str(), "%ld %ld", &p.riseKb, &p.wholeKb) != 2)
        throw bench::Failure("the measuring process of the " + side + " of " + path + " failed");
    return p;
}

} // namespace

int Open(int argc, char** argv)
{
    // Every picture's pixels come fresh from the system, as a program's first picture does:
    // with the allocator's own moving threshold, pictures under 32 MB would come back warm
    // from the heap to one side and cold to the other.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    if (argc == 4 && std::strcmp(argv[1], "--measure-peak") == 0) return MeasurePeak(argv[2], argv[3]);
    bench::InitializeInterleaved(argc, argv);

    QTemporaryDir dir;
    std::vector<Picture> pictures;
    const std::string synthetic = dir.filePath("synthetic.jpg").toStdString();
    if (!WriteSyntheticJpeg(synthetic)) {
        std::fprintf(stderr, "cannot write %s\n", synthetic.c_str());
        return 1;
    }
    pictures.push_back({"synthetic", synthetic, {}});
    for (const Photo& photo : kPhotos) {
        if (access(photo.path, R_OK) == 0)
            pictures.push_back({photo.name, photo.path, {}});
        else
            std::printf("%s skipped: %s is missing (apt-get install mate-backgrounds)\n", photo.name, photo.path);
    }

    for (Picture& p : pictures) {
        // The two sides must give the same pixels, or the comparison means nothing.
        const QImage opened = OpenAsProgram(p.path);
        if (opened.isNull() || opened != DecodeAlone(p.path)) {
            std::fprintf(stderr, "%s: the open and the decode do not give the same pixels\n", p.name.c_str());
            return 1;
        }
        p.size = opened.size();
        std::printf("%s: %s, %d x %d\n", p.name.c_str(), p.path.c_str(), p.size.width(), p.size.height());
        for (auto [side, open] : {std::pair{"decode alone", &DecodeAlone}, std::pair{"open", &OpenAsProgram}})
            bench::KeepBest(benchmark::RegisterBenchmark((p.name + ": " + side).c_str(), Measure, open, p.path)
                                ->Unit(benchmark::kMillisecond)
                                ->MinTime(0.5)
                                ->Repetitions(10));
    }
    bench::BestTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    std::printf("\n");
    for (const Picture& p : pictures) {
        const double decode = bench::Best(recorder, p.name + ": decode alone"), open = bench::Best(recorder, p.name + ": open");
        const double pixelBytes = double(p.size.width()) * p.size.height() * 4;
        std::printf("%s (%.1f megapixels)\n", p.name.c_str(), p.size.width() * double(p.size.height()) / 1e6);
        std::printf("  best time: decode alone %.1f ms, open %.1f ms, ratio %.3f (goal at most 1.10)\n", decode, open,
                        open / decode);
        const Peak opened = PeakInFreshProcess("open", p.path), decoded = PeakInFreshProcess("decode", p.path);
        auto times = [&](long kb) { return kb * 1024.0 / pixelBytes; };
        std::printf("  peak rise during an open %.1f MB = %.2f x the picture's %.1f MB of 4-byte pixels (goal at most "
                    "1.8); whole process %.2f x\n",
                    opened.riseKb * 1024.0 / 1e6, times(opened.riseKb), pixelBytes / 1e6, times(opened.wholeKb));
        std::printf("  the decode alone: peak rise %.2f x, whole process %.2f x\n", times(decoded.riseKb),
                    times(decoded.wholeKb));
    }
    benchmark::Shutdown();
    return 0;
}

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Open); }
