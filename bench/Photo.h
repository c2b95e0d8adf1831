// What the benchmarks against the imaging tools share: one 24-megapixel picture (a photo where
// it is installed), the tools' copy of it in memory, the tools run as whole commands, and the
// picture opened in an image window as the program opens a file.
#pragma once

#include "frame/MdiFrame.h"
#include "view/MdiView.h"

#include "Command.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace bench {

constexpr int kPhotoWidth = 6000, kPhotoHeight = 4000;
// A photo of Debian's mate-backgrounds (GPL-2+), brought to the picture's size by libvips.
constexpr const char* kPhoto = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";

// The command of program and args, as Run takes it.
inline std::vector<std::string> Command(const QString& program, const QStringList& args)
{
    std::vector<std::string> command{program.toStdString()};
    for (const QString& a : args) command.push_back(a.toStdString());
    return command;
}

// Runs a tool that a figure rests on; a Failure with the command and its error when it fails.
inline void RunTool(const QString& program, const QStringList& args) { Run(Command(program, args)); }

// The tools' files: the picture as "in.ppm", with "out.ppm" beside it, in a folder in memory
// where the system has one, so that reading and writing weigh as little as they can.
struct ToolFiles {
    explicit ToolFiles(const QString& name)
        : dir(QFile::exists("/dev/shm") ? "/dev/shm/" + name + "-XXXXXX" : QString()), path(dir.path()),
          gmIn(path + "/in.ppm"), gmOut(path + "/out.ppm")
    {
    }
    QTemporaryDir dir;
    QString path, gmIn, gmOut;

    // Writes the picture for the tools and runs gm's copy once; a Failure when either fails.
    void Write(const QImage& picture) const
    {
        if (!picture.save(gmIn, "PPM")) throw Failure("cannot write " + gmIn.toStdString());
        GmCopy();
    }
    // gm's copy of the picture, the command whose time is subtracted from gm's.
    void GmCopy() const { Gm({}); }
    // "gm convert in.ppm <options> out.ppm".
    void Gm(const QStringList& options) const { RunTool("gm", QStringList{"convert", gmIn} + options + QStringList{gmOut}); }
};

// The picture: the photo at kPhotoWidth x kPhotoHeight where it is installed, else a synthetic
// one with gradients, edges and noise; `what` says which. `scratch` takes libvips' scaled copy.
inline QImage MakePhoto(const QString& scratch, QString& what)
{
    const QString scaled = scratch + "/photo.ppm";
    if (QFile::exists(kPhoto) && Spawn(Command("vips", {"thumbnail", kPhoto, scaled, QString::number(kPhotoWidth), "--height",
                                                        QString::number(kPhotoHeight), "--size", "force"}))
                                     .ok) {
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

// An image window of a small uniform picture, written into dir and opened, as when a filter
// runs on a picture whose pixels do not matter.
inline void OpenSmallPicture(const QTemporaryDir& dir)
{
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(0x336699);
    SaveAsBitmapFile(picture, dir.path() + "/in.bmp");
    OpenInImageWindow(dir.path() + "/in.bmp");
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
