// The print preview: its layout for the page, the page and picture it draws, the anchor set
// by a click, the ratio set by "View", and Print.
#include "ViewFixture.h"

#include "PdfPages.h"

#include "view/MdiPreview.h"
#include "vcl/Printers.h"

#include <QFile>
#include <QPageLayout>

#include <functional>

using testsupport::ScriptedModals;

namespace {

// The size is given in inches for the upright sheet; a landscape page passes the same 8 x 11 and
// differs only in orientation.
void PdfPage(const QString& file, double widthIn, double heightIn,
             QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    testsupport::PdfPage(file, QSizeF(widthIn, heightIn), QPageSize::Inch, 600, orientation);
}

// Reads a pixel of the open preview's bitmap, so it may be called only while the dialog runs. The
// mask drops alpha, which lets the tests expect plain 0xRRGGBB values.
QRgb At(int x, int y) { return PreviewForm->Image2->Picture->Bitmap->Image().pixel(x, y) & 0xFFFFFF; }
void Press(TButton* b) { QTest::mouseClick(b->Widget(), Qt::LeftButton); }

} // namespace

// Runs the modal preview from inside a scripted answer: the checks execute while Preview1Click is
// still waiting for the dialog to end.
class PreviewTest : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // A nonzero Tag makes the next preview measure the printer itself. Zero leaves that to
        // Preview below, so each test controls when the page is read.
        FrameForm->Tag = 0;
    }
    // A picture of quadrants (red, green / blue, yellow) displayed w x h.
    TViewForm* Quadrants(int w, int h)
    {
        TViewForm* v = NewPicture(w, h);
        const TColor colours[4] = {clRed, clLime, clBlue, clYellow};
        TCanvas* c = v->Image1->Canvas;
        for (int q = 0; q < 4; ++q) {
            c->Brush->Color = colours[q];
            // q % 2 picks the column and q / 2 the row: for 160 x 120, q = 3 starts at 80, 60.
            const int x = q % 2 * w / 2, y = q / 2 * h / 2;
            c->FillRect(Rect(x, y, x + w / 2, y + h / 2));
        }
        return v;
    }
    // Runs the preview of `v` on a page measured from the printer; `drive` acts in the dialog.
    void Preview(TViewForm* v, const std::function<void()>& drive, bool measure = true)
    {
        // Must follow PdfPage, or the metrics would describe the page set before it.
        if (measure) FrameForm->GetPrinterMetrics();
        ScriptedModals modals;
        // Queued before Preview1Click, which does not return until the dialog has been answered.
        modals.Expect([&](ModalCall& call) {
            EXPECT_EQ(call.form, PreviewForm);
            EXPECT_EQ(call.text.str(), "Print Preview");
            EXPECT_TRUE(FrameForm->PreviewOpen);
            drive();
            return 0;
        });
        v->Preview1Click(v);
        EXPECT_FALSE(FrameForm->PreviewOpen);
    }
};

TEST_F(PreviewTest, TheDialogFitsThePageAndCentresItsControls)
{
    TViewForm* v = NewPicture(400, 300);
    // The image is 20 pixels per inch plus 5 on each side, so 8 x 11 gives 170 x 230. The client
    // area is 80 higher than the image and at least 144 wide, which the 5 inch page shows. UpDown1
    // and Label1 keep their distances of 35 and 56 from Button2.
    struct Case {
        double widthIn, heightIn;
        int imageW, imageH, clientW, clientH;
        int button1, button2, upDown, label;
    } cases[] = {
        {8, 11, 170, 230, 170, 310, 18, 95, 130, 151},
        {5, 7, 110, 150, 144, 230, 8, 80, 115, 136},
        {7, 11, 150, 230, 150, 310, 10, 82, 117, 138},
    };
    for (const Case& c : cases) {
        PdfPage(dir_.filePath("layout.pdf"), c.widthIn, c.heightIn);
        Preview(v, [&] {
            TPreviewForm* p = PreviewForm;
            EXPECT_EQ(p->Image2->Width, c.imageW) << c.widthIn;
            EXPECT_EQ(p->Image2->Height, c.imageH);
            EXPECT_EQ(p->ClientWidth, c.clientW);
            EXPECT_EQ(p->ClientHeight, c.clientH);
            EXPECT_EQ(p->Button1->Left, c.button1);
            EXPECT_EQ(p->Button3->Left, c.button1);
            EXPECT_EQ(p->Button2->Left, c.button2);
            EXPECT_EQ(p->Edit1->Left, c.button2);
            EXPECT_EQ(p->UpDown1->Left, c.upDown);
            EXPECT_EQ(p->Label1->Left, c.label);
            // Ratio 50: 400 x 300 displayed covers 50 x 37 preview units.
            EXPECT_EQ(p->PreviewWidth, 50);
            // Preview units are displayed pixels times ratio / 400, truncated: 300 * 50 / 400 =
            // 37.5 gives 37.
            EXPECT_EQ(p->PreviewHeight, 37);
            Press(p->Button2);
        });
    }
}

TEST_F(PreviewTest, ThePageItsEdgesAndThePictureAtTheClickedAnchor)
{
    TViewForm* v = Quadrants(160, 120);
    PdfPage(dir_.filePath("page.pdf"), 8, 11);
    const QRgb face = ColorToRGB(clBtnFace);
    Preview(v, [&] {
        // Ratio 50: 20 x 15 units from the page corner, drawn one short at right and bottom.
        const struct {
            int x, y;
            QRgb colour;
        } probes[] = {
            {5, 5, 0xFF0000},     {22, 5, 0x00FF00},    {5, 17, 0x0000FF},    {22, 17, 0xFFFF00},
            {25, 5, 0xFFFFFF},    {100, 100, 0xFFFFFF}, {2, 100, face},        {100, 228, face},
            {4, 100, 0xFFFFFF},   {100, 4, 0xFFFFFF},   {165, 100, 0x000000}, {100, 225, 0x000000},
        };
        for (const auto& p : probes) EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << ", " << p.y;
        // A click in the margin puts the anchor under it.
        QTest::mouseClick(PreviewForm->Image2->Widget(), Qt::LeftButton, {}, QPoint(2, 3));
        // The anchor is the click less the margin of 5: 2 - 5 = -3 and 3 - 5 = -2. It may be
        // negative; the part of the picture over the margin is then not shown, so 3, 3 keeps the
        // face colour.
        EXPECT_EQ(FrameForm->ImagePosX, -3);
        EXPECT_EQ(FrameForm->ImagePosY, -2);
        EXPECT_EQ(At(5, 5), 0xFF0000u) << "the picture starts under the margin";
        EXPECT_EQ(At(3, 3), face);
        QTest::mouseClick(PreviewForm->Image2->Widget(), Qt::LeftButton, {}, QPoint(45, 65));
        EXPECT_EQ(At(45, 65), 0xFF0000u);
        EXPECT_EQ(At(30, 30), 0xFFFFFFu) << "the page drawn again";
        Press(PreviewForm->Button2);
    });
    EXPECT_EQ(FrameForm->ImagePosX, 40) << "the anchor outlasts the dialog";
    EXPECT_EQ(FrameForm->ImagePosY, 60);
}

// A landscape page is shown turned: the picture too, with its top-right at the anchor, which
// starts at the page's right edge. The turn leaves the window's history alone.
TEST_F(PreviewTest, ALandscapePageShowsThePictureTurnedInTheTopRightCorner)
{
    TViewForm* v = Quadrants(160, 120);
    // With undo off, the UndoCount check at the end would prove nothing.
    FrameForm->CfgCanUndo = true;
    PdfPage(dir_.filePath("landscape.pdf"), 8, 11, QPageLayout::Landscape);
    Preview(v, [&] {
        // The last of the 160 columns, counted from 0. The 20 x 15 picture becomes 15 x 20 when
        // turned and extends left from here.
        EXPECT_EQ(FrameForm->ImagePosX, 159);
        EXPECT_EQ(PreviewForm->PreviewWidth, 15);
        EXPECT_EQ(PreviewForm->PreviewHeight, 20);
        // Units 145 .. 159 wide, 0 .. 19 high; turned clockwise, the red corner is at the top right.
        const struct {
            int x, y;
            QRgb colour;
        } probes[] = {
            {161, 7, 0xFF0000}, {152, 7, 0x0000FF}, {161, 21, 0x00FF00}, {152, 21, 0xFFFF00}, {148, 7, 0xFFFFFF},
        };
        for (const auto& p : probes) EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << ", " << p.y;
        Press(PreviewForm->Button2);
    });
    EXPECT_FALSE(v->Modified);
    EXPECT_EQ(FrameForm->UndoCount, 0);
}

TEST_F(PreviewTest, ViewClampsTheRatioAndALetterRestoresTheEdit)
{
    TViewForm* v = Quadrants(160, 120);
    PdfPage(dir_.filePath("view.pdf"), 8, 11);
    Preview(v, [&] {
        TPreviewForm* p = PreviewForm;
        EXPECT_EQ(p->Edit1->Text.get().str(), "50");
        // Above the upper limit of 200. The clamped value must reach the edit, the setting and the
        // drawing: 160 * 200 / 400 = 80 units wide.
        p->Edit1->Text = "250";
        Press(p->Button3);
        EXPECT_EQ(p->Edit1->Text.get().str(), "200");
        EXPECT_EQ(FrameForm->CfgPrintRatio, 200);
        EXPECT_EQ(p->PreviewWidth, 80);
        EXPECT_EQ(At(80, 60), 0xFFFF00u) << "drawn at the new size";
        {
            // A second script inside the outer one answers the message box, which opens while the
            // preview is still running. The text says that the value entered is not correct.
            ScriptedModals message;
            message.Expect([](ModalCall& call) {
                EXPECT_EQ(call.text.str(), "入力値が正しくありません。");
                return 0;
            });
            p->Edit1->Text = "ab";
            Press(p->Button3);
        }
        // The edit goes back to the last accepted ratio, not to the 50 it opened with.
        EXPECT_EQ(p->Edit1->Text.get().str(), "200");
        EXPECT_EQ(FrameForm->CfgPrintRatio, 200);
        Press(p->Button2);
    });
    EXPECT_EQ(FrameForm->CfgPrintRatio, 200) << "kept after Cancel";
}

TEST_F(PreviewTest, PrintClosesThePreviewAndPrints)
{
    TViewForm* v = Quadrants(160, 120);
    const QString pdf = dir_.filePath("printed.pdf");
    PdfPage(pdf, 8, 11);
    // Overrides the fixture's 0, and Preview is not used here, so Preview1Click has to measure: 8
    // inches at 20 units each give the PageWidth of 160.
    FrameForm->Tag = 1; // the first preview measures
    ScriptedModals modals;
    modals.Expect([&](ModalCall&) {
        EXPECT_EQ(FrameForm->Tag, 0);
        EXPECT_EQ(FrameForm->PageWidth, 160);
        Press(PreviewForm->Button1);
        return 0;
    });
    // Answers are queued in the order the dialogs appear, the preview first and then the print
    // dialog. Returning 1 accepts the print dialog.
    modals.Expect([&](ModalCall& call) {
        EXPECT_EQ(call.kind, ModalCall::PrintDialog);
        EXPECT_EQ(PreviewForm, nullptr) << "the preview is gone first";
        return 1;
    });
    v->Preview1Click(v);
    // Catches a dialog that never opened, whose checks would otherwise be skipped without a
    // failure.
    EXPECT_TRUE(modals.AllAnswered());
    EXPECT_TRUE(QFile::exists(pdf));
}
