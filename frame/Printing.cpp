// The page model: the current printer's printable area and resolution, the page as the
// preview shows it, and the picture's place on it.
#include "MdiFrame.h"

#include "vcl/Printers.h"
#include "win/Gdi.h"

void TFrameForm::GetPrinterMetrics()
{
    TPrinter* printer = Printer();
    printer->BeginDoc();
    const win::HDC dc = printer->Canvas->Handle;
    const int32_t width = win::GetDeviceCaps(dc, win::HORZRES), height = win::GetDeviceCaps(dc, win::VERTRES);
    const int32_t dpiX = win::GetDeviceCaps(dc, win::LOGPIXELSX), dpiY = win::GetDeviceCaps(dc, win::LOGPIXELSY);
    printer->Abort();
    // A printer that reports no page keeps the model it had: nothing is divided by zero.
    if (width <= 0 || height <= 0 || dpiX <= 0 || dpiY <= 0) return;
    PrinterWidth = width;
    PrinterHeight = height;
    PrinterDpiX = dpiX;
    PrinterDpiY = dpiY;
    // Two drivers report their page the other way round.
    if (PrinterHeight < PrinterWidth)
        PageLandscape = PrinterWidth != 2749;
    else
        PageLandscape = PrinterWidth == 1843;
    PageWidth = static_cast<int32_t>(int64_t(PrinterWidth) * 80 / PreviewDivisor / PrinterDpiX);
    PageHeight = static_cast<int32_t>(int64_t(PrinterHeight) * 80 / PreviewDivisor / PrinterDpiY);
    ImagePosX = 0;
    ImagePosY = 0;
    if (PageLandscape) {
        std::swap(PageWidth, PageHeight);
        ImagePosX = PageWidth - 1;
    }
}
