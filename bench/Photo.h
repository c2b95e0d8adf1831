// What the benchmarks against libvips and GraphicsMagick share: one 24-megapixel picture (a
// photo where it is installed), the tools' copies of it in memory, the tools run as whole
// commands, and the picture opened in an image window as the program opens a file.
#pragma once

#include "frame/MdiFrame.h"
#include "view/MdiView.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace bench {

constexpr int kPhotoWidth = 6000, kPhotoHeight = 4000;
// A photo of Debian's mate-backgrounds (GPL-2+), brought to the picture's size by libvips.
constexpr const char* kPhoto = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";

// Runs a tool with its arguments; false when it could not start or failed.
inline bool RunTool(const QString& program, const QStringList& args) { return QProcess::execute(program, args) == 0; }

// The tools' files: the picture as "in.v" (libvips' own format, read by mapping) and "in.ppm"
// (gm), with "out.v" and "out.ppm" beside them, in a folder in memory where the system has
// one, so that reading and writing weigh as little as they can.
struct ToolFiles {
    explicit ToolFiles(const QString& name)
        : dir(QFile::exists("/dev/shm") ? "/dev/shm/" + name + "-XXXXXX" : QString()), path(dir.path()),
          vipsIn(path + "/in.v"), vipsOut(path + "/out.v"), gmIn(path + "/in.ppm"), gmOut(path + "/out.ppm")
    {
    }
    QTemporaryDir dir;
    QString path, vipsIn, vipsOut, gmIn, gmOut;

    // Writes the picture for both tools and checks that both run; false, with a word on what
    // to install, when one does not.
    bool Write(const QImage& picture) const
    {
        if (!picture.save(gmIn, "PPM") || !RunTool("vips", {"copy", gmIn, vipsIn})) {
            std::fprintf(stderr, "libvips did not run; install Debian's libvips-tools (bench/README.md)\n");
            return false;
        }
        if (!GmCopy()) {
            std::fprintf(stderr, "gm did not run; install Debian's graphicsmagick (bench/README.md)\n");
            return false;
        }
        return true;
    }
    // The tools' copies of the picture, the commands whose time is subtracted from theirs.
    bool VipsCopy() const { return RunTool("vips", {"copy", vipsIn, vipsOut}); }
    bool GmCopy() const { return Gm({}); }
    // "gm convert in.ppm <options> out.ppm".
    bool Gm(const QStringList& options) const { return RunTool("gm", QStringList{"convert", gmIn} + options + QStringList{gmOut}); }
};

// The picture: the photo at kPhotoWidth x kPhotoHeight where it is installed, else a synthetic
// one with gradients, edges and noise; `what` says which. `scratch` takes libvips' scaled copy.
inline QImage MakePhoto(const QString& scratch, QString& what)
{
    const QString scaled = scratch + "/photo.ppm";
    if (QFile::exists(kPhoto) && RunTool("vips", {"thumbnail", kPhoto, scaled, QString::number(kPhotoWidth), "--height",
                                                  QString::number(kPhotoHeight), "--size", "force"})) {
        QImage photo(scaled);
        QFile::remove(scaled);
        if (photo.width() == kPhotoWidth && photo.height() == kPhotoHeight) {
            what = QString("photo %1, scaled by libvips").arg(kPhoto);
            return photo.convertToFormat(QImage::Format_RGB32);
        }
    }
    what = "synthetic (gradients, discs, noise)";
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    std::minstd_rand random(12345);
    for (int y = 0; y < kPhotoHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPhotoWidth; ++x) {
            const int noise = int(random() % 17) - 8;
            const bool disc = std::hypot((x % 700) - 350, (y % 500) - 250) < 200;
            const int r = std::clamp(x * 255 / kPhotoWidth + noise, 0, 255);
            const int g = std::clamp((disc ? 200 : y * 255 / kPhotoHeight) + noise, 0, 255);
            const int b = std::clamp(((x + y) / 40 % 2 ? 180 : 60) + noise, 0, 255);
            row[x] = qRgb(r, g, b);
        }
    }
    return image;
}

// Writes the picture as the program's own bitmap file.
inline void SaveAsBitmapFile(const QImage& picture, const QString& path)
{
    TBitmap file;
    file.Width = picture.width();
    file.Height = picture.height();
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(file.ScanLine[y], picture.constScanLine(y), size_t(picture.width()) * 4);
    file.SaveToFile(path.toUtf8().constData());
}

// The picture of the active image window.
inline TBitmap* Picture() { return ActiveView->Image1->Picture->Bitmap; }

// Opens a bitmap file in a new image window, as the program opens a file, and makes it the
// active one.
inline TBitmap* OpenInImageWindow(const QString& bitmapFile)
{
    ActiveView = new TViewForm(FrameForm);
    ActiveView->LoadImageFile(bitmapFile.toUtf8().constData());
    QCoreApplication::processEvents();
    return Picture();
}

// Lets the window's repaint and a closed progress window's deletion run after a command.
inline void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Puts pixels of the picture's size back over the picture, and settles the window.
inline void RestorePixels(const QImage& original)
{
    std::memcpy(Picture()->Image().bits(), original.constBits(), size_t(original.sizeInBytes()));
    Settle();
}

} // namespace bench
