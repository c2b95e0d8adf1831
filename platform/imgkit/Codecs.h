// Inside the kit: the file readers and writers behind the entry points.
#pragma once

#include "ImgKit.h"
#include "KitImage.h"
#include "win/Types.h"

#include <QByteArray>
#include <QImage>

namespace imgkit {

// A regular file opened for reading (never a device, pipe or folder); closes on destruction.
class InputFile {
public:
    explicit InputFile(const char* path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    int fd() const { return fd_; }
    // kImgKitJpeg or kImgKitTiff from the file's first bytes, 0 for anything else.
    int32_t Kind() const;

private:
    int fd_ = -1;
};

// Read the header only (info) or the whole picture into BGRX rows.
bool JpegInfo(int fd, ImgKitInfo& info);
bool JpegDecode(int fd, QImage& image);
bool TiffInfo(int fd, ImgKitInfo& info);
bool TiffDecode(int fd, QImage& image);

// Encoders of a Format_RGB32 picture; false when the library refuses.
bool JpegEncode(const QImage& image, int quality, QByteArray& out);
bool TiffEncode(const QImage& image, int compression, QByteArray& out);

// The picture of a packed DIB in a global memory block.
bool DibFromGlobal(win::HGLOBAL dib, QImage& out);

// The rows of a packed DIB of the plain 24-bit kind (40-byte header, BI_RGB, no colour
// table), read in place: the one the program's save hands over, encoded without a copy.
struct Dib24 {
    const uint8_t* bits = nullptr;
    int width = 0, height = 0;
    size_t stride = 0;
    bool bottomUp = true;
    const uint8_t* Row(int y) const { return bits + stride * size_t(bottomUp ? height - 1 - y : y); }
};
// Locks the block and finds its rows; false (and the block unlocked) for any other DIB.
// Unlock the block when done with a true result.
bool LockDib24(win::HGLOBAL dib, Dib24& out);
bool JpegEncodeDib24(const Dib24& dib, int quality, QByteArray& out);
// Writes the bytes to a temporary file beside path and renames it over path.
bool WriteWhole(const char* path, const QByteArray& bytes);

} // namespace imgkit
