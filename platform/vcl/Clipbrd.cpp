#include "Clipbrd.h"

#include "graphics/Bitmap.h"
#include "graphics/BmpCodec.h"
#include "vcl/System.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

#include <algorithm>

namespace vcl {

namespace {

// Qt's readers refuse pictures of more than 128 MB of their own accord; while the clipboard's
// picture is read, they take any a bitmap may hold, at the widest pixels they make (8 bytes).
class ReaderLimit {
public:
    ReaderLimit() : previous_(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(static_cast<int>(gfx::dib::kMaxPixels * 8 / (1024 * 1024)));
    }
    ~ReaderLimit() { QImageReader::setAllocationLimit(previous_); }

private:
    const int previous_;
};

// The picture file formats on offer, PNG first, as Qt's own reading of the clipboard takes them.
QStringList PictureFormats(const QMimeData* data)
{
    QStringList out;
    for (const QString& format : data->formats())
        if (format.startsWith("image/")) out.push_back(format);
    std::stable_partition(out.begin(), out.end(), [](const QString& f) { return f == "image/png"; });
    return out;
}

} // namespace

TClipboard::TClipboard()
{
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, QGuiApplication::clipboard(),
                     [this](QClipboard::Mode mode) {
                         if (mode == QClipboard::Clipboard) known_ = false;
                     });
}

bool TClipboard::HasFormat(uint16_t format)
{
    if (format != CF_BITMAP) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // What this program put there is asked without a round trip, at every call.
    if (!known_ || clipboard->ownsClipboard()) {
        const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
        hasBitmap_ = data && data->hasImage();
        known_ = true;
    }
    return hasBitmap_;
}

void TClipboard::Assign(const TBitmap* bitmap)
{
    const QImage image = bitmap ? bitmap->Image() : QImage();
    if (image.isNull()) {
        Clear();
        return;
    }
    QGuiApplication::clipboard()->setImage(image, QClipboard::Clipboard);
    // Our own change is known without asking, whenever the change signal arrives.
    known_ = true;
    hasBitmap_ = true;
}

void TClipboard::Clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    known_ = true;
    hasBitmap_ = false;
}

QImage TClipboard::Image() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasImage()) return QImage();
    const ReaderLimit limit;
    // Another program's picture comes as a picture file: its size is known before it is decoded.
    for (const QString& format : PictureFormats(data)) {
        QByteArray bytes = data->data(format);
        QBuffer file(&bytes);
        QImageReader reader(&file);
        if (!reader.canRead()) continue;
        const QSize size = reader.size();
        if (size.isValid() && !TBitmap::SizeWithinBound(size.width(), size.height()))
            throw EOutOfResources("Not enough storage is available to process this command");
        QImage image = reader.read();
        if (!image.isNull()) return image;
    }
    // This program's own picture.
    return qvariant_cast<QImage>(data->imageData());
}

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

} // namespace vcl
