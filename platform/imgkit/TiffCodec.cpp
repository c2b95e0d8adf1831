// TIFF through libtiff, over our own I/O procedures: reading from a descriptor we keep,
// writing into memory (the caller puts the bytes in place once they are whole). The
// library's messages go nowhere.
#include "Codecs.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

namespace imgkit {
namespace {

int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// --- reading from a descriptor --------------------------------------------------------

tmsize_t FdRead(thandle_t h, void* buf, tmsize_t n)
{
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(h));
    tmsize_t done = 0;
    while (done < n) {
        const ssize_t r = ::read(fd, static_cast<char*>(buf) + done, static_cast<size_t>(n - done));
        if (r <= 0) break;
        done += r;
    }
    return done;
}
tmsize_t NoWrite(thandle_t, void*, tmsize_t) { return 0; }
toff_t FdSeek(thandle_t h, toff_t off, int whence)
{
    const off_t r = ::lseek(static_cast<int>(reinterpret_cast<intptr_t>(h)), static_cast<off_t>(off), whence);
    return r < 0 ? static_cast<toff_t>(-1) : static_cast<toff_t>(r);
}
int NoClose(thandle_t) { return 0; }
toff_t FdSize(thandle_t h)
{
    struct stat st;
    return fstat(static_cast<int>(reinterpret_cast<intptr_t>(h)), &st) == 0 ? static_cast<toff_t>(st.st_size) : 0;
}
int NoMap(thandle_t, void**, toff_t*) { return 0; }
void NoUnmap(thandle_t, void*, toff_t) {}

struct Options {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    Options()
    {
        if (!options) return;
        TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(64) << 20);
#endif
    }
    ~Options() { TIFFOpenOptionsFree(options); }
};

struct TiffCloser {
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

TiffPtr OpenRead(int fd)
{
    Options o;
    if (!o.options || lseek(fd, 0, SEEK_SET) != 0) return nullptr;
    // "m": no memory mapping, so a file cut short under us is a read error, not a signal.
    return TiffPtr(TIFFClientOpenExt("picture", "rm", reinterpret_cast<thandle_t>(static_cast<intptr_t>(fd)), FdRead,
                                     NoWrite, FdSeek, NoClose, FdSize, NoMap, NoUnmap, o.options));
}

bool Readable(TIFF* tif, uint32_t& width, uint32_t& height)
{
    char message[1024];
    if (!TIFFRGBAImageOK(tif, message)) return false;
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height))
        return false;
    return SizeAllowed(width, height);
}

// --- writing into memory ----------------------------------------------------------------

struct MemoryFile {
    std::vector<uint8_t> data;
    uint64_t pos = 0;
};
MemoryFile& Mem(thandle_t h) { return *static_cast<MemoryFile*>(h); }

tmsize_t MemRead(thandle_t h, void* buf, tmsize_t n)
{
    MemoryFile& m = Mem(h);
    if (n <= 0 || m.pos >= m.data.size()) return 0;
    const size_t k = std::min<uint64_t>(uint64_t(n), m.data.size() - m.pos);
    std::memcpy(buf, m.data.data() + m.pos, k);
    m.pos += k;
    return static_cast<tmsize_t>(k);
}
tmsize_t MemWrite(thandle_t h, void* buf, tmsize_t n)
{
    MemoryFile& m = Mem(h);
    if (n <= 0) return 0;
    try {
        if (m.pos + uint64_t(n) > m.data.size()) m.data.resize(m.pos + uint64_t(n));
    } catch (...) {
        return 0; // libtiff sees a short write and fails
    }
    std::memcpy(m.data.data() + m.pos, buf, size_t(n));
    m.pos += uint64_t(n);
    return n;
}
toff_t MemSeek(thandle_t h, toff_t off, int whence)
{
    MemoryFile& m = Mem(h);
    int64_t base = whence == SEEK_CUR ? int64_t(m.pos) : whence == SEEK_END ? int64_t(m.data.size()) : 0;
    const int64_t to = base + static_cast<int64_t>(off);
    if (to < 0) return static_cast<toff_t>(-1);
    m.pos = uint64_t(to);
    return m.pos;
}
toff_t MemSize(thandle_t h) { return Mem(h).data.size(); }

bool Lossless(int compression)
{
    switch (compression) {
    case COMPRESSION_NONE:
    case COMPRESSION_LZW:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_PACKBITS:
        return TIFFIsCODECConfigured(static_cast<uint16_t>(compression));
    default:
        return false;
    }
}

} // namespace

bool TiffInfo(int fd, ImgKitInfo& info)
{
    TiffPtr tif = OpenRead(fd);
    uint32_t width = 0, height = 0;
    if (!tif || !Readable(tif.get(), width, height)) return false;
    uint16_t bits = 1, samples = 1;
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    info.type = kImgKitTiff;
    info.width = static_cast<int32_t>(width);
    info.height = static_cast<int32_t>(height);
    info.bitsPerPixel = int32_t(bits) * int32_t(samples);
    return true;
}

bool TiffDecode(int fd, QImage& image)
{
    TiffPtr tif = OpenRead(fd);
    uint32_t width = 0, height = 0;
    if (!tif || !Readable(tif.get(), width, height) || !Allocate(image, width, height)) return false;
    // The library's raster is R, G, B, A bytes per pixel, rows top-down when asked so.
    auto* raster = reinterpret_cast<uint32_t*>(image.bits());
    if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster, ORIENTATION_TOPLEFT, 1)) {
        image = QImage();
        return false;
    }
    uint8_t* p = image.bits();
    for (size_t i = 0, n = size_t(width) * height; i < n; ++i, p += 4) {
        std::swap(p[0], p[2]);
        p[3] = 0xFF;
    }
    return true;
}

bool TiffEncode(const QImage& image, int compression, QByteArray& out)
{
    if (image.isNull() || image.format() != QImage::Format_RGB32 || !Lossless(compression)) return false;
    MemoryFile file;
    Options o;
    if (!o.options) return false;
    TiffPtr tif(TIFFClientOpenExt("picture", "w", &file, MemRead, MemWrite, MemSeek, NoClose, MemSize, NoMap,
                                  NoUnmap, o.options));
    if (!tif) return false;
    const uint32_t width = static_cast<uint32_t>(image.width()), height = static_cast<uint32_t>(image.height());
    TIFF* t = tif.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_COMPRESSION, compression);
    if (compression == COMPRESSION_LZW || compression == COMPRESSION_ADOBE_DEFLATE)
        TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    std::vector<uint8_t> row(size_t(width) * 3);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* in = image.constScanLine(static_cast<int>(y));
        for (uint32_t x = 0; x < width; ++x) {
            row[x * 3] = in[x * 4 + 2];
            row[x * 3 + 1] = in[x * 4 + 1];
            row[x * 3 + 2] = in[x * 4];
        }
        if (TIFFWriteScanline(t, row.data(), y, 0) < 0) return false;
    }
    if (!TIFFFlush(t)) return false;
    tif.reset(); // flushes what is left
    out = QByteArray(reinterpret_cast<const char*>(file.data.data()), static_cast<qsizetype>(file.data.size()));
    return !out.isEmpty();
}

} // namespace imgkit
