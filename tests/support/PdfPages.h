// The current printer made a PDF file of a chosen page, and a PDF page rasterised by poppler,
// for the tests that print.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace testsupport {

// The printer prints to `file`: a page of `size` in `unit`, at `dpi`, with even margins.
void PdfPage(const QString& file, QSizeF size, QPageSize::Unit unit = QPageSize::Inch, int dpi = 600,
             QPageLayout::Orientation orientation = QPageLayout::Portrait, double marginInches = 0);
// The first page at 600 dpi; null when pdftoppm is not installed.
QImage Rasterised(const QString& pdf);

} // namespace testsupport
