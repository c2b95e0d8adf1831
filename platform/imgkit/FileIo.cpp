#include "Codecs.h"

#include "graphics/BmpCodec.h"
#include "win/InputFile.h"
#include "win/Memory.h"

#include <QFile>
#include <QSaveFile>

#include <cstring>

#include <unistd.h>

namespace imgkit {

InputFile::InputFile(const char* path) : fd_(win::OpenInputFile(path)) {}

InputFile::~InputFile()
{
    if (fd_ >= 0) ::close(fd_);
}

int32_t InputFile::Kind() const
{
    unsigned char m[4];
    if (fd_ < 0 || pread(fd_, m, 4, 0) != 4) return 0;
    if (m[0] == 0xFF && m[1] == 0xD8 && m[2] == 0xFF) return kImgKitJpeg;
    // Classic TIFF (42) and BigTIFF (43), in either byte order.
    if (m[0] == 'I' && m[1] == 'I' && (m[2] == 42 || m[2] == 43) && m[3] == 0) return kImgKitTiff;
    if (m[0] == 'M' && m[1] == 'M' && m[2] == 0 && (m[3] == 42 || m[3] == 43)) return kImgKitTiff;
    return 0;
}

bool DibFromGlobal(win::HGLOBAL dib, QImage& out)
{
    if (!dib) return false;
    const size_t size = win::GlobalSize(dib);
    const void* data = win::GlobalLock(dib);
    if (!data) return false;
    const bool ok = size > 0 && gfx::DecodeDib(static_cast<const uint8_t*>(data), size, out);
    win::GlobalUnlock(dib);
    if (ok && out.format() != QImage::Format_RGB32) out = out.convertToFormat(QImage::Format_RGB32);
    return ok && !out.isNull();
}

bool LockDib24(win::HGLOBAL dib, Dib24& out)
{
    if (!dib) return false;
    const size_t size = win::GlobalSize(dib);
    const auto* data = static_cast<const uint8_t*>(win::GlobalLock(dib));
    if (!data) return false;
    auto u32 = [data](size_t at) { uint32_t v; std::memcpy(&v, data + at, 4); return v; };
    auto u16 = [data](size_t at) { uint16_t v; std::memcpy(&v, data + at, 2); return v; };
    bool ok = size >= 40 && u32(0) == 40 && u16(14) == 24 && u32(16) == 0 && u32(32) == 0;
    if (ok) {
        const int32_t w = int32_t(u32(4)), h = int32_t(u32(8));
        const int64_t rows = h < 0 ? -int64_t(h) : h;
        const int64_t stride = (int64_t(w) * 24 + 31) / 32 * 4;
        ok = w > 0 && rows > 0 && int64_t(w) * rows <= gfx::dib::kMaxPixels && stride * rows <= int64_t(size - 40);
        if (ok) out = {data + 40, w, int(rows), size_t(stride), h > 0};
    }
    if (!ok) win::GlobalUnlock(dib);
    return ok;
}

bool WriteWhole(const char* path, const QByteArray& bytes)
{
    if (!path || !*path) return false;
    QSaveFile file(QFile::decodeName(path));
    // Unbuffered: a failed write (a full disk) must show here; commit does not see one that
    // happens while it flushes a buffer, and would put the short file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace imgkit
