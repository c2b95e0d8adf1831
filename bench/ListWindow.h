// What the benchmarks of the thumbnail list's commands share: a folder of small BMPs and its
// list opened through the list command, as the user opens it.
#pragma once

#include "MainWindow.h"

#include "Photo.h"
#include "list/MdiList.h"
#include "vcl/ModalSeam.h"

#include <QDir>
#include <QImage>
#include <QStringList>

#include <functional>

namespace bench {

// count BMPs p0000.bmp ... in folder, each image painted by paint(image, i).
inline QStringList WriteBmps(const QString& folder, int count, QSize size, const std::function<void(QImage&, int)>& paint)
{
    QDir().mkpath(folder);
    QStringList files;
    QImage image(size, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        paint(image, i);
        const QString path = folder + QString("/p%1.bmp").arg(i, 4, 10, QChar('0'));
        image.save(path, "BMP");
        files << path;
    }
    return files;
}

// Opens the folder as a BMP list of thumbnail size s (grid at most maxWidth wide) through the
// list command, closing a list already open first; true when it shows entries entries.
inline bool OpenBmpList(const QString& folder, int s, int maxWidth, int entries)
{
    if (ListForm) FrameForm->View1Click(FrameForm);
    Settle();
    FrameForm->CfgListSize = s;
    FrameForm->CfgMaxImageWidth = maxWidth;
    vcl::SetModalResponder([&](vcl::ModalCall& c) {
        auto* d = dynamic_cast<TOpenDialog*>(c.dialog);
        if (!d) return 0;
        d->FileName = (folder + "/x.bmp").toUtf8().constData();
        d->FilterIndex = 1;
        return 1;
    });
    FrameForm->View1Click(FrameForm);
    vcl::SetModalResponder({});
    Settle();
    return ListForm && ListForm->FileCount == entries;
}

} // namespace bench
