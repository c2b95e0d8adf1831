#include "PdfPages.h"

#include "vcl/Printers.h"

#include <QPrinter>
#include <QProcess>

namespace testsupport {

void PdfPage(const QString& file, QSizeF size, QPageSize::Unit unit, int dpi, QPageLayout::Orientation orientation,
             double marginInches)
{
    QPrinter& device = vcl::Printer()->Device();
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setResolution(dpi);
    device.setOutputFileName(file);
    const QMarginsF margins(marginInches, marginInches, marginInches, marginInches);
    device.setPageLayout(QPageLayout(QPageSize(size, unit), orientation, margins, QPageLayout::Inch));
}

QImage Rasterised(const QString& pdf)
{
    const QString base = pdf + ".page";
    if (QProcess::execute("pdftoppm", {"-r", "600", "-singlefile", "-png", pdf, base}) != 0) return {};
    return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

} // namespace testsupport
