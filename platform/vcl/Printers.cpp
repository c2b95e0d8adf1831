#include "vcl/Printers.h"

#include "graphics/Bitmap.h"
#include "vcl/ModalSeam.h"
#include "vcl/QtBridge.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vcl {

namespace {

constexpr int kPdfResolution = 600;

std::unique_ptr<QPrinter> NewDevice()
{
    auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        device->setOutputFormat(QPrinter::PdfFormat);
        device->setResolution(kPdfResolution);
    }
    return device;
}

// The part of `dest` on the area (0, 0) .. `area`, and the part of `source` that lands
// there; false when nothing does.
bool VisiblePart(const QRect& dest, const QRect& source, const QSize& area, QRectF& target, QRect& from)
{
    const QRect shown = dest.intersected(QRect(QPoint(0, 0), area));
    if (shown.isEmpty()) return false;
    const double sx = double(source.width()) / dest.width(), sy = double(source.height()) / dest.height();
    const int x0 = int(std::floor((shown.left() - dest.left()) * sx)), y0 = int(std::floor((shown.top() - dest.top()) * sy));
    const int x1 = int(std::ceil((shown.right() + 1 - dest.left()) * sx));
    const int y1 = int(std::ceil((shown.bottom() + 1 - dest.top()) * sy));
    from = QRect(source.left() + x0, source.top() + y0, x1 - x0, y1 - y0).intersected(source);
    if (from.isEmpty()) return false;
    // Where those whole source pixels fall, so that nothing shifts by a fraction.
    target = QRectF(dest.left() + (from.left() - source.left()) / sx, dest.top() + (from.top() - source.top()) / sy,
                    from.width() / sx, from.height() / sy);
    return true;
}

AnsiString CannotPrintTo(const AnsiString& file) { return "ファイル " + file + " に印刷出来ません。"; }

// The PDF writer reports no write that failed (a full disk, a device that takes nothing), so
// the file is read back: whole, it ends as the writer ends every file, with the place of its
// cross-reference table, which stands there, and "%%EOF".
bool WrittenWhole(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    constexpr qint64 kTail = 64;
    const qint64 size = file.size();
    if (!file.seek(std::max<qint64>(0, size - kTail))) return false;
    const QByteArray tail = file.read(kTail);
    const QByteArray end = "%%EOF\n", mark = "startxref";
    const qsizetype at = tail.lastIndexOf(mark);
    if (!tail.endsWith(end) || at < 0) return false;
    bool number = false;
    const qint64 table = tail.mid(at + mark.size(), tail.size() - end.size() - at - mark.size()).trimmed().toLongLong(&number);
    return number && table >= 0 && table < size && file.seek(table) && file.read(4) == "xref";
}

} // namespace

// ---------------------------------------------------------------- the canvas

TPrinterCanvas::TPrinterCanvas(TPrinter* printer) : printer_(printer), dc_(win::CreateDeviceDC(printer)) {}
TPrinterCanvas::~TPrinterCanvas() { win::DeleteDC(dc_); }

void TPrinterCanvas::StretchDraw(const TRect& r, TGraphic* graphic)
{
    if (!graphic || graphic->Empty || r.Width() <= 0 || r.Height() <= 0) return;
    const QRect dest(r.Left, r.Top, r.Width(), r.Height());
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) {
        const QImage& image = bitmap->Image();
        printer_->DrawImage(dest, image, image.rect());
        return;
    }
    TBitmap drawn;
    drawn.Width = graphic->Width;
    drawn.Height = graphic->Height;
    drawn.Canvas->StretchDraw(Rect(0, 0, drawn.Width, drawn.Height), graphic);
    printer_->DrawImage(dest, drawn.Image(), drawn.Image().rect());
}

// ---------------------------------------------------------------- the printer

TPrinter::TPrinter() : Canvas(new TPrinterCanvas(this)), device_(NewDevice()) {}

TPrinter::~TPrinter()
{
    if (painter_ && painter_->isActive()) {
        device_->abort();
        painter_->end();
    }
    delete Canvas;
}

AnsiString TPrinter::TargetName() const
{
    if (device_->outputFormat() == QPrinter::PdfFormat) return FromQ(device_->outputFileName());
    return FromQ(device_->printerName());
}

int TPrinter::Caps(int index) const
{
    const QRect area = device_->pageLayout().paintRectPixels(device_->resolution());
    switch (index) {
    case win::HORZRES: return area.width();
    case win::VERTRES: return area.height();
    case win::LOGPIXELSX:
    case win::LOGPIXELSY: return device_->resolution();
    default: return 0;
    }
}

void TPrinter::BeginDoc()
{
    if (printing_) throw Exception("印刷中です。");
    printing_ = true;
}

void TPrinter::StartPainting()
{
    if (!printing_) throw Exception("印刷が開始されていません。");
    if (painter_ && painter_->isActive()) return;
    const bool toFile = device_->outputFormat() == QPrinter::PdfFormat;
    if (toFile && device_->outputFileName().isEmpty()) {
        printing_ = false;
        throw Exception("印刷先のファイル名がありません。");
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_.get())) {
        const AnsiString name = TargetName();
        painter_.reset();
        printing_ = false;
        ReplaceDevice();
        throw Exception(toFile ? CannotPrintTo(name) : "プリンタ " + name + " で印刷を開始出来ません。");
    }
    painter_->setRenderHint(QPainter::LosslessImageRendering, true);
}

// A device whose job failed to start can stay "active" and refuse every later job: a fresh
// one takes over its settings.
void TPrinter::ReplaceDevice()
{
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    fresh->setOutputFormat(device_->outputFormat());
    if (device_->outputFormat() == QPrinter::NativeFormat) fresh->setPrinterName(device_->printerName());
    fresh->setOutputFileName(device_->outputFileName());
    fresh->setResolution(device_->resolution());
    fresh->setPageLayout(device_->pageLayout());
    fresh->setCopyCount(device_->copyCount());
    fresh->setColorMode(device_->colorMode());
    fresh->setDuplex(device_->duplex());
    fresh->setFullPage(device_->fullPage());
    fresh->setDocName(device_->docName());
    device_ = std::move(fresh);
}

void TPrinter::EndDoc()
{
    if (!printing_) return;
    StartPainting(); // a job with nothing drawn is one blank page
    const bool ended = painter_->end();
    painter_.reset();
    printing_ = false;
    if (!ended || device_->printerState() == QPrinter::Error) {
        const AnsiString name = TargetName();
        ReplaceDevice();
        throw Exception("プリンタ " + name + " での印刷に失敗しました。");
    }
    if (device_->outputFormat() != QPrinter::PdfFormat) return;
    const QString file = device_->outputFileName();
    if (WrittenWhole(file)) return;
    // A file cut short is no print: it goes, and a device (not a file) is left alone.
    const QFileInfo written(file);
    if (written.isFile()) QFile::remove(written.canonicalFilePath());
    throw Exception(CannotPrintTo(FromQ(file)));
}

void TPrinter::Abort()
{
    if (painter_ && painter_->isActive()) {
        device_->abort();
        painter_->end();
    }
    painter_.reset();
    printing_ = false;
}

void TPrinter::DrawImage(const QRect& dest, const QImage& source, const QRect& sourceRect)
{
    StartPainting();
    QRectF target;
    QRect from;
    if (!VisiblePart(dest, sourceRect, QSize(Caps(win::HORZRES), Caps(win::VERTRES)), target, from)) return;
    // Never more pixels than the page has there: a large picture at a large scale is mostly
    // off the page, and one reduced onto the page is sent at the page's pixels, a strip of
    // rows at a time, so that neither it nor the document's copy of it is held whole.
    const QSize covered(std::max(1, int(std::ceil(target.width()))), std::max(1, int(std::ceil(target.height()))));
    if (from.width() <= covered.width() && from.height() <= covered.height()) {
        painter_->drawImage(target, source, QRectF(from));
        return;
    }
    const QImage pixels = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int left = qRound(target.left()), top = qRound(target.top());
    const int width = std::max(1, qRound(target.right()) - left), height = std::max(1, qRound(target.bottom()) - top);
    // Nearest neighbour: each page pixel takes the source pixel under its centre.
    auto sourceAt = [](int i, double scale, int first, int count) { return first + std::min(count - 1, int((i + 0.5) * scale)); };
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[size_t(x)] = sourceAt(x, double(from.width()) / width, from.left(), from.width());
    constexpr int kStripRows = 256;
    for (int y0 = 0; y0 < height; y0 += kStripRows) {
        const int rows = std::min(kStripRows, height - y0);
        QImage strip(width, rows, QImage::Format_RGB32);
        if (strip.isNull()) throw Exception("印刷に必要なメモリがありません。");
        for (int k = 0; k < rows; ++k) {
            const int sy = sourceAt(y0 + k, double(from.height()) / height, from.top(), from.height());
            const auto* s = reinterpret_cast<const QRgb*>(pixels.constScanLine(sy));
            auto* d = reinterpret_cast<QRgb*>(strip.scanLine(k));
            for (int x = 0; x < width; ++x) d[x] = s[columns[size_t(x)]];
        }
        painter_->drawImage(QRect(left, top + y0, width, rows), strip);
    }
}

TPrinter* Printer()
{
    static TPrinter* printer = new TPrinter;
    return printer;
}

// ---------------------------------------------------------------- the dialogs

bool TPrintDialog::Execute()
{
    ModalCall call;
    call.kind = ModalCall::PrintDialog;
    call.dialog = this;
    int r = 0;
    if (RespondModal(call, r)) return r != 0;
    // Without a parent: over a parent window, the dialog stays unpainted and deaf to keys where
    // no window manager runs. exec() makes it modal to the whole program all the same.
    QPrintDialog dialog(&Printer()->Device(), nullptr);
    return dialog.exec() == QDialog::Accepted;
}

bool TPrinterSetupDialog::Execute()
{
    ModalCall call;
    call.kind = ModalCall::PrinterSetupDialog;
    call.dialog = this;
    int r = 0;
    if (RespondModal(call, r)) return r != 0;
    QPageSetupDialog dialog(&Printer()->Device(), nullptr); // parentless as the print dialog
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vcl
