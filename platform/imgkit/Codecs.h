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
// Writes the bytes to a temporary file beside path and renames it over path.
bool WriteWhole(const char* path, const QByteArray& bytes);

} // namespace imgkit
