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

bool WriteWhole(const char* path, const QByteArray& bytes)
{
    if (!path || !*path) return false;
    QSaveFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace imgkit
