// JPEG through libjpeg-turbo. Library errors come back by longjmp to the setjmp of the
// function that called the library; no C++ object lives in the frames it jumps over.
#include "Codecs.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include <jpeglib.h>
#include <unistd.h>

namespace imgkit {
namespace {

// Progressive files may carry any number of scans, each one a pass over the picture.
constexpr int kMaxScans = 1000;

struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr c)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(c->err)->jump, 1);
}
void OnOutput(j_common_ptr) {}

void OnProgress(j_common_ptr c)
{
    if (c->is_decompressor && reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > kMaxScans) OnError(c);
}

void InstallErrors(jpeg_error_mgr& pub)
{
    jpeg_std_error(&pub);
    pub.error_exit = OnError;
    pub.output_message = OnOutput; // warnings stay quiet
}

// A FILE of its own over the descriptor, so closing it leaves the caller's open.
FILE* Reopen(int fd)
{
    const int copy = dup(fd);
    if (copy < 0) return nullptr;
    if (lseek(copy, 0, SEEK_SET) != 0) { // the copy shares the offset
        close(copy);
        return nullptr;
    }
    FILE* f = fdopen(copy, "rb");
    if (!f) close(copy);
    return f;
}

int BitsOf(const jpeg_decompress_struct& c) { return c.num_components * 8; }

// CMYK (or YCCK made CMYK by the library) to BGRX in place. Adobe's files store the inks
// inverted; others store them as they are.
void CmykToBgrx(uint8_t* p, size_t pixels, bool inverted)
{
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        p[0] = static_cast<uint8_t>((y * k + 127) / 255);
        p[1] = static_cast<uint8_t>((m * k + 127) / 255);
        p[2] = static_cast<uint8_t>((c * k + 127) / 255);
        p[3] = 0xFF;
    }
}

// Header (image null) or whole picture.
bool Decode(FILE* file, ImgKitInfo* info, QImage* image)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
    cinfo.err = &err.pub;
    InstallErrors(err.pub);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    progress.progress_monitor = OnProgress;
    cinfo.progress = &progress;
    // Big allocations over the budget fail (no backing store) instead of exhausting memory.
    cinfo.mem->max_memory_to_use = static_cast<long>(MemoryBudget());
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);

    bool cmyk = false;
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        cinfo.out_color_space = JCS_EXT_BGRX;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo.out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default:
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!SizeAllowed(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (info) {
        info->type = kImgKitJpeg;
        info->width = static_cast<int32_t>(cinfo.image_width);
        info->height = static_cast<int32_t>(cinfo.image_height);
        info->bitsPerPixel = BitsOf(cinfo);
    }
    if (!image) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    if (!Allocate(*image, cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width != cinfo.image_width || cinfo.output_height != cinfo.image_height ||
        cinfo.output_components != 4) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const size_t stride = static_cast<size_t>(image->bytesPerLine());
    uint8_t* const base = image->bits();
    while (cinfo.output_scanline < cinfo.output_height) {
        // A few rows per call, so the upsampler can hand over its row groups directly.
        JSAMPROW rows[16];
        const JDIMENSION first = cinfo.output_scanline;
        const JDIMENSION n = std::min<JDIMENSION>(16, cinfo.output_height - first);
        for (JDIMENSION i = 0; i < n; ++i) rows[i] = base + (first + i) * stride;
        if (jpeg_read_scanlines(&cinfo, rows, n) == 0) { // cannot happen with a file source
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
    }
    if (cmyk) CmykToBgrx(base, size_t(image->width()) * size_t(image->height()), cinfo.saw_Adobe_marker);
    // What follows the last row (the end marker, trailing bytes) does not matter here.
    jpeg_destroy_decompress(&cinfo);
    return true;
}

struct Output {
    unsigned char* data = nullptr;
    unsigned long size = 0;
};

// Rows handed to the library one by one; `row(y)` is row y from the top.
struct Rows {
    int width = 0, height = 0;
    J_COLOR_SPACE space = JCS_EXT_BGRX;
    int components = 4;
    std::function<const uint8_t*(int)> row;
};

bool Encode(const Rows& rows, int quality, Output* out)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = &err.pub;
    InstallErrors(err.pub);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &out->data, &out->size);
    cinfo.image_width = static_cast<JDIMENSION>(rows.width);
    cinfo.image_height = static_cast<JDIMENSION>(rows.height);
    cinfo.input_components = rows.components;
    cinfo.in_color_space = rows.space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.row(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

bool EncodeRows(const Rows& rows, int quality, QByteArray& bytes)
{
    // On the heap: the library updates it, and it is read after a longjmp.
    auto out = std::make_unique<Output>();
    const bool ok = Encode(rows, std::clamp(quality, 1, 99), out.get());
    if (ok) bytes = QByteArray(reinterpret_cast<const char*>(out->data), static_cast<qsizetype>(out->size));
    std::free(out->data);
    return ok && !bytes.isEmpty();
}

} // namespace

bool JpegInfo(int fd, ImgKitInfo& info)
{
    FILE* f = Reopen(fd);
    if (!f) return false;
    const bool ok = Decode(f, &info, nullptr);
    std::fclose(f);
    return ok;
}

bool JpegDecode(int fd, QImage& image)
{
    FILE* f = Reopen(fd);
    if (!f) return false;
    const bool ok = Decode(f, nullptr, &image);
    std::fclose(f);
    if (!ok) image = QImage();
    return ok;
}

bool JpegEncode(const QImage& image, int quality, QByteArray& bytes)
{
    if (image.isNull() || image.format() != QImage::Format_RGB32) return false;
    // Format_RGB32 as it lies in memory.
    const Rows rows{image.width(), image.height(), JCS_EXT_BGRX, 4, [&image](int y) { return image.constScanLine(y); }};
    return EncodeRows(rows, quality, bytes);
}

bool JpegEncodeDib24(const Dib24& dib, int quality, QByteArray& bytes)
{
    const Rows rows{dib.width, dib.height, JCS_EXT_BGR, 3, [&dib](int y) { return dib.Row(y); }};
    return EncodeRows(rows, quality, bytes);
}

} // namespace imgkit
