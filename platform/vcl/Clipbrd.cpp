#include "Clipbrd.h"

#include "graphics/Bitmap.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vcl {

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
    return qvariant_cast<QImage>(data->imageData());
}

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

} // namespace vcl
