// Printing: the page model measured from the printer, the ratio and set-up command, and the
// picture printed to a PDF page at its place and size.
#include "ViewFixture.h"

#include "PdfPages.h"

#include "view/MdiPreview.h"
#include "view/PrintRatio.h"
#include "view/Text.h"
#include "vcl/Printers.h"

#include <QFile>
#include <QPageLayout>

#include <functional>

using testsupport::ScriptedModals;

namespace {

using testsupport::PdfPage;
using testsupport::Rasterised;

void LetterPage(const QString& file, QPageLayout::Orientation o = QPageLayout::Portrait)
{
    PdfPage(file, QSizeF(8, 11), QPageSize::Inch, 600, o);
}

// The answer of the ratio dialog: `text` typed, then OK; or Cancel.
ScriptedModals::Answer Ratio(const char* text, bool ok = true)
{
    return [=](ModalCall& call) {
        EXPECT_EQ(call.form, PrintRatioForm);
        EXPECT_EQ(call.text.str(), "Print Ratio");
        EXPECT_EQ(PrintRatioForm->Edit1->Text.get().str(), std::to_string(FrameForm->CfgPrintRatio));
        PrintRatioForm->Edit1->Text = text;
        QTest::mouseClick((ok ? PrintRatioForm->Button1 : PrintRatioForm->Button2)->Widget(), Qt::LeftButton);
        return 0;
    };
}

} // namespace

class PrintTest : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        FrameForm->CfgCanUndo = false;
    }
    QString Pdf(const char* name) const { return dir_.filePath(name); }
    // 160 x 120: red, green / blue, yellow quadrants.
    TViewForm* Quadrants()
    {
        TViewForm* v = NewPicture(160, 120);
        const TColor colours[4] = {clRed, clLime, clBlue, clYellow};
        TCanvas* c = v->Image1->Canvas;
        for (int q = 0; q < 4; ++q) {
            c->Brush->Color = colours[q];
            const int x = q % 2 * 80, y = q / 2 * 60;
            c->FillRect(Rect(x, y, x + 80, y + 60));
        }
        return v;
    }
    void Print(TViewForm* v)
    {
        ScriptedModals modals;
        modals.Expect(testsupport::AnswerOfKind(ModalCall::PrintDialog, 1));
        v->Print2Click(v);
        EXPECT_TRUE(modals.AllAnswered());
    }
    static AnsiString Temporary(int n) { return FrameForm->WindowsDir + "/Tempzb" + IntToStr(n) + ".bmp"; }
};

TEST_F(PrintTest, ThePageModelFollowsThePrintableArea)
{
    struct Case {
        QSizeF size;
        QPageSize::Unit unit;
        int dpi;
        bool landscape;
        int pageWidth, pageHeight, anchorX;
    } cases[] = {
        {{8, 11}, QPageSize::Inch, 600, false, 160, 220, 0},
        {{11, 8}, QPageSize::Inch, 600, true, 160, 220, 159},
        // Two page sizes count the other way round.
        {{2749, 2000}, QPageSize::Point, 72, false, 763, 555, 0},
        {{1843, 2500}, QPageSize::Point, 72, true, 694, 511, 693},
    };
    for (const Case& c : cases) {
        PdfPage(Pdf("model.pdf"), c.size, c.unit, c.dpi);
        FrameForm->ImagePosY = 7;
        FrameForm->GetPrinterMetrics();
        EXPECT_EQ(FrameForm->PageLandscape, c.landscape) << c.size.width();
        EXPECT_EQ(FrameForm->PageWidth, c.pageWidth);
        EXPECT_EQ(FrameForm->PageHeight, c.pageHeight);
        EXPECT_EQ(FrameForm->ImagePosX, c.anchorX);
        EXPECT_EQ(FrameForm->ImagePosY, 0);
    }
    EXPECT_FALSE(QFile::exists(Pdf("model.pdf"))) << "measuring prints nothing";
}

TEST_F(PrintTest, TheRatioIsClampedAndATextThatIsNoNumberChangesNothing)
{
    TViewForm* v = NewPicture(40, 30);
    LetterPage(Pdf("setup.pdf"));
    struct Case {
        const char* typed;
        int stored;
    } cases[] = {{"0", 2}, {"500", 200}, {" 70 ", 70}};
    for (const Case& c : cases) {
        ScriptedModals modals;
        modals.Expect(Ratio(c.typed));
        modals.Expect(testsupport::AnswerOfKind(ModalCall::PrinterSetupDialog, 1));
        v->Setup1Click(v);
        EXPECT_TRUE(modals.AllAnswered());
        EXPECT_EQ(FrameForm->CfgPrintRatio, c.stored) << c.typed;
    }

    FrameForm->ImagePosX = 5;
    {
        ScriptedModals modals;
        modals.Expect(Ratio(""));
        modals.Expect([](ModalCall& call) {
            EXPECT_EQ(call.text.str(), "入力値が正しくありません。");
            return 0;
        });
        v->Setup1Click(v); // no set-up dialog follows
        EXPECT_TRUE(modals.AllAnswered());
    }
    {
        ScriptedModals modals;
        modals.Expect(Ratio("30", false));
        v->Setup1Click(v);
    }
    EXPECT_EQ(FrameForm->CfgPrintRatio, 70);
    EXPECT_EQ(FrameForm->ImagePosX, 5) << "not measured";

    // A cancelled set-up measures anyway: the anchor goes back to the corner.
    ScriptedModals modals;
    modals.Expect(Ratio("70"));
    modals.Expect(testsupport::AnswerOfKind(ModalCall::PrinterSetupDialog, 0));
    v->Setup1Click(v);
    EXPECT_EQ(FrameForm->ImagePosX, 0);
    EXPECT_EQ(FrameForm->PageWidth, 160);
    EXPECT_FALSE(QFile::exists(Pdf("setup.pdf")));
}

// The picture at its place and size on paper, measured on the rasterised page at 600 dpi.
TEST_F(PrintTest, ThePictureLandsAtTheAnchorScaledByTheRatio)
{
    TViewForm* v = Quadrants();
    struct Case {
        int ratio;
        QPageLayout::Orientation orientation;
        int anchorX, anchorY;
        int x, y, w, h; // printer pixels
    } cases[] = {
        {100, QPageLayout::Portrait, 0, 0, 0, 0, 1200, 900},
        {50, QPageLayout::Portrait, 0, 0, 0, 0, 600, 450},
        {2, QPageLayout::Portrait, 0, 0, 0, 0, 24, 18},
        {50, QPageLayout::Portrait, 10, 20, 300, 600, 600, 450},
        // Landscape: the preview's anchor is the picture's top-right there; on paper the
        // picture is not turned.
        {2, QPageLayout::Landscape, 10, 20, 600, 4470, 24, 18},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString pdf = Pdf(("print" + std::to_string(n++) + ".pdf").c_str());
        LetterPage(pdf, c.orientation);
        FrameForm->GetPrinterMetrics();
        FrameForm->Tag = 0;
        FrameForm->CfgPrintRatio = c.ratio;
        FrameForm->ImagePosX = c.anchorX;
        FrameForm->ImagePosY = c.anchorY;
        Print(v);
        const QImage page = Rasterised(pdf);
        if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
        const bool landscape = c.orientation == QPageLayout::Landscape;
        ASSERT_EQ(page.size(), landscape ? QSize(6600, 4800) : QSize(4800, 6600));
        // The right and bottom edge are exclusive of the stretch: one pixel less.
        const int r = c.x + c.w - 2, b = c.y + c.h - 2;
        struct Probe {
            int x, y;
            QRgb colour;
        } probes[] = {
            {c.x, c.y, 0xFF0000},     {r - 1, c.y, 0x00FF00},        {c.x, b - 1, 0x0000FF},
            {r - 1, b - 1, 0xFFFF00}, {r + 2, c.y + 1, 0xFFFFFF},   {c.x + 1, b + 2, 0xFFFFFF},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(page.pixel(p.x, p.y) & 0xFFFFFF, p.colour) << "ratio " << c.ratio << " at " << p.x << ", " << p.y;
    }
}

TEST_F(PrintTest, TheFirstPrintMeasuresAndLaterOnesKeepTheModel)
{
    TViewForm* v = Quadrants();
    FrameForm->Tag = 1;
    LetterPage(Pdf("first.pdf"));
    Print(v);
    EXPECT_EQ(FrameForm->Tag, 0);
    EXPECT_EQ(FrameForm->PageWidth, 160);
    FrameForm->ImagePosX = 10;
    LetterPage(Pdf("second.pdf"), QPageLayout::Landscape);
    Print(v);
    EXPECT_FALSE(FrameForm->PageLandscape) << "not measured again";
    EXPECT_EQ(FrameForm->ImagePosX, 10);
    EXPECT_TRUE(QFile::exists(Pdf("second.pdf")));
}

TEST_F(PrintTest, TheTemporaryFileTakesTheFirstFreeNameAndIsGone)
{
    TViewForm* v = Quadrants();
    for (int n = 0; n < 5; ++n) {
        QFile f(Temporary(n).c_str());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    LetterPage(Pdf("temp.pdf"));
    FrameForm->GetPrinterMetrics();
    Print(v);
    EXPECT_TRUE(QFile::exists(Pdf("temp.pdf")));
    for (int n = 0; n < 5; ++n) {
        QFile f(Temporary(n).c_str());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("mine"));
    }
    EXPECT_FALSE(FileExists(Temporary(5)));

    for (int n = 5; n < 100; ++n) QFile(Temporary(n).c_str()).open(QIODevice::WriteOnly);
    LetterPage(Pdf("none.pdf"));
    Print(v);
    EXPECT_FALSE(QFile::exists(Pdf("none.pdf"))) << "all 100 names taken: nothing printed";
}

TEST_F(PrintTest, AFailedJobRaisesRemovesItsFileAndTheNextPrintWorks)
{
    TViewForm* v = Quadrants();
    LetterPage(dir_.filePath("no-such-folder/out.pdf"));
    FrameForm->GetPrinterMetrics();
    {
        ScriptedModals modals;
        modals.Expect(testsupport::AnswerOfKind(ModalCall::PrintDialog, 1));
        EXPECT_THROW(v->Print2Click(v), Exception);
    }
    EXPECT_FALSE(FileExists(Temporary(0)));
    LetterPage(Pdf("after.pdf"));
    Print(v);
    EXPECT_TRUE(QFile::exists(Pdf("after.pdf")));
}

// The selection's frame and the text not yet committed are no part of the picture: the preview
// and the print take the picture without them, and the modes come back afterwards.
TEST_F(PrintTest, PreviewAndPrintLeaveTheFrameAndTheTextOutAndGiveThemBack)
{
    const TColor paper = 0xC0FFE0;
    const QRgb paperRgb = qRgb(0xE0, 0xFF, 0xC0);
    auto others = [&](const QImage& image, QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != (paperRgb & 0xFFFFFF);
        return n;
    };
    TFont* font = FrameForm->TextBitmap->Canvas->Font;
    font->Height = -16;
    font->Color = clBlack;
    enum Mode { Selection, Text };
    for (const Mode mode : {Selection, Text}) {
        SCOPED_TRACE(mode == Selection ? "the selection" : "the text tool");
        TViewForm* v = NewPicture(160, 120, paper);
        if (mode == Selection) {
            v->Areasetting1Click(nullptr);
        } else {
            FrameForm->LastText = "漢字";
            v->Text1Click(nullptr);
        }
        testsupport::Settle();
        const QImage shown = Pixels(v);
        ASSERT_GT(others(shown, shown.rect()), 0) << "the frame, and the text, stand on the picture";
        auto expectModesBack = [&] {
            EXPECT_TRUE(FrameForm->AreaMode);
            EXPECT_EQ(FrameForm->TextMode, mode == Text);
            EXPECT_EQ(TextForm != nullptr, mode == Text);
            EXPECT_EQ(Pixels(v), shown);
        };

        LetterPage(Pdf("preview.pdf"));
        FrameForm->GetPrinterMetrics();
        FrameForm->Tag = 0;
        {
            ScriptedModals modals;
            modals.Expect([&](ModalCall&) {
                EXPECT_FALSE(FrameForm->AreaMode);
                EXPECT_FALSE(FrameForm->TextMode);
                const QImage preview = PreviewForm->PreviewBitmap->Image();
                EXPECT_EQ(others(preview, QRect(0, 0, 39, 29)), 0) << "the preview's picture";
                return 0;
            });
            v->Preview1Click(v);
            EXPECT_TRUE(modals.AllAnswered());
        }
        expectModesBack();

        const QString pdf = Pdf(mode == Selection ? "selection.pdf" : "text.pdf");
        LetterPage(pdf);
        Print(v);
        expectModesBack();
        const QImage page = Rasterised(pdf);
        if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
        EXPECT_EQ(others(page, QRect(2, 2, 594, 444)), 0) << "the printed picture, 600 x 450 printer pixels";

        if (mode == Selection) v->Areasetting1Click(nullptr);
        else v->Text1Click(nullptr);
        testsupport::Settle();
    }
}

TEST_F(PrintTest, StoredRatiosOutsideTheRangeAndHugePicturesPrint)
{
    struct Case {
        int width, stored, printedWidth;
    } cases[] = {{160, 0, 24}, {160, 100000, 2400}, {20000, 200, 0}};
    int n = 0;
    for (const Case& c : cases) {
        TViewForm* v = NewPicture(c.width, 40, clBlue);
        const QString pdf = Pdf(("ratio" + std::to_string(n++) + ".pdf").c_str());
        LetterPage(pdf);
        FrameForm->GetPrinterMetrics();
        FrameForm->CfgPrintRatio = c.stored;
        Print(v);
        ASSERT_TRUE(QFile::exists(pdf));
        if (!c.printedWidth) continue; // 300 000 printer pixels wide: only the page's part
        const QImage page = Rasterised(pdf);
        if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
        EXPECT_EQ(page.pixel(c.printedWidth - 3, 2) & 0xFFFFFF, 0x0000FFu) << c.stored;
        EXPECT_EQ(page.pixel(c.printedWidth + 1, 2) & 0xFFFFFF, 0xFFFFFFu) << c.stored;
    }
}

TEST_F(PrintTest, TheCommandsDoNothingDuringAnOperation)
{
    TViewForm* v = Quadrants();
    LetterPage(Pdf("busy.pdf"));
    FrameForm->Busy = true;
    ScriptedModals modals; // any dialog would fail the test
    v->Print2->Click();
    v->Setup1->Click();
    FrameForm->SpeedButton11->Click();
    FrameForm->Busy = false;
    EXPECT_FALSE(QFile::exists(Pdf("busy.pdf")));
}
