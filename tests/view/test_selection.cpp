// The selection: its frame and work bitmap, corners by mouse, the area keys, the frame colour,
// and copy, cut and paste through the desktop's clipboard.
#include "ViewFixture.h"

#include "vcl/Clipbrd.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include <functional>

namespace {

constexpr QRgb kBlue = 0xFF0000FF, kBlack = 0xFF000000;

// A picture whose every pixel differs from its neighbours.
QRgb Pattern(int x, int y) { return qRgb(x & 0xFF, y & 0xFF, (x * 3 + y * 5) & 0xFF); }

class SelectionTest : public UndoFixture {
protected:
    // A new picture of w x h in the pattern, shown at shownW x shownH.
    TViewForm* Patterned(QSize bitmap, QSize shown)
    {
        TViewForm* v = NewPicture(bitmap.width(), bitmap.height());
        QImage& pixels = v->Image1->Picture->Bitmap->Image();
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) pixels.setPixel(x, y, Pattern(x, y));
        if (shown != bitmap) v->SetDisplaySize(shown.height(), shown.width(), true);
        v->UpdateImageState(true);
        return v;
    }
    static QImage PatternImage(QSize size)
    {
        QImage out(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) out.setPixel(x, y, Pattern(x, y));
        return out;
    }
    // A press and release on the picture, as the user clicks it.
    static void Press(TViewForm* v, Qt::MouseButton button, QPoint at)
    {
        QTest::mouseClick(v->Image1->Widget(), button, Qt::NoModifier, at);
        testsupport::Settle();
    }
    static QImage OnClipboard() { return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32); }
    static void PutOnClipboard(const QImage& image)
    {
        QGuiApplication::clipboard()->setImage(image);
        testsupport::Settle();
    }
    static TRect Area(TViewForm* v) { return v->AreaRect; }
    // The pixels of a frame around block: its outer two rows and columns.
    static bool InFrame(const TRect& block, int x, int y)
    {
        const bool inside = x >= block.Left && x < block.Right && y >= block.Top && y < block.Bottom;
        const bool ring = x < block.Left + 2 || x >= block.Right - 2 || y < block.Top + 2 || y >= block.Bottom - 2;
        return inside && ring;
    }
};

// A picture as another program offers it: the bytes of a PNG file, and the picture Qt's
// readers make of them when asked for one.
class ForeignPicture : public QMimeData {
public:
    explicit ForeignPicture(QByteArray png) : png_(std::move(png)) {}
    QStringList formats() const override { return {"image/png", "application/x-qt-image"}; }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        if (type == "image/png") return png_;
        if (type == "application/x-qt-image") return QImage::fromData(png_, "PNG");
        return {};
    }

private:
    QByteArray png_;
};

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

namespace vcl {

bool operator==(const TRect& a, const TRect& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "(" << r.Left << "," << r.Top << ")-(" << r.Right << "," << r.Bottom << ")";
}

} // namespace vcl

TEST_F(SelectionTest, TheFrameSavesTheBlockUnderItAndPutsItBackExactly)
{
    struct Case {
        QSize bitmap, shown;
        TRect block;
    };
    // 100 x 100 display pixels from (0, 0): the block ends before the right and bottom pixel.
    const Case cases[] = {
        {{300, 200}, {300, 200}, Rect(0, 0, 99, 99)},
        {{150, 100}, {300, 200}, Rect(0, 0, 49, 49)}, // 200 %: 99 / 2 truncates to 49
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shown.width() * 100 / c.bitmap.width()) + " %");
        TViewForm* v = Patterned(c.bitmap, c.shown);
        v->Areasetting1Click(nullptr);
        EXPECT_EQ(Area(v), Rect(0, 0, 99, 99));
        EXPECT_EQ(v->SelectionBlock(), c.block);
        EXPECT_EQ(Panel(2), "100 * 100");
        EXPECT_EQ(Panel(3), "(0, 0)");
        EXPECT_TRUE(v->AreaFrameShown);
        const QImage work = FrameForm->WorkBitmap->Image();
        EXPECT_EQ(work, PatternImage({c.block.Width(), c.block.Height()})) << "the block as it was";
        const QImage shown = Pixels(v);
        int wrong = 0;
        for (int y = 0; y < c.bitmap.height(); ++y)
            for (int x = 0; x < c.bitmap.width(); ++x)
                wrong += shown.pixel(x, y) != (InFrame(c.block, x, y) ? kBlue : Pattern(x, y));
        EXPECT_EQ(wrong, 0) << "a blue frame two pixels wide inside the block, nothing else changed";

        v->Areasetting1Click(nullptr);
        EXPECT_FALSE(FrameForm->AreaMode);
        EXPECT_EQ(Pixels(v), PatternImage(c.bitmap)) << "the frame is gone without a trace";
        EXPECT_EQ(Panel(2), "");
        EXPECT_EQ(Panel(3), "");
    }
}

// Above four times its size a small selection can cover no bitmap pixel at all: its frame
// must then touch nothing, since putting the block back restores nothing.
TEST_F(SelectionTest, NoFramePixelLandsOutsideTheBlockAtAnyZoom)
{
    TViewForm* v = Patterned({20, 20}, {20, 20});
    const QImage picture = PatternImage({20, 20});
    for (int shown = 10; shown <= 160; ++shown) {
        v->SetDisplaySize(shown, shown, false);
        for (const int size : {5, 6, 9})
            for (int at = 0; at + size <= shown; ++at) {
                SCOPED_TRACE("shown " + std::to_string(shown) + ", " + std::to_string(size) + " x " +
                             std::to_string(size) + " at " + std::to_string(at));
                FrameForm->AreaWidth = FrameForm->AreaHeight = size;
                v->AreaRect = Rect(at, at, 0, 0);
                v->DrawSelectionFrame();
                const TRect block = v->SelectionBlock();
                const QImage framed = Pixels(v);
                int outside = 0;
                for (int y = 0; y < 20; ++y)
                    for (int x = 0; x < 20; ++x) {
                        const bool inBlock = x >= block.Left && x < block.Right && y >= block.Top && y < block.Bottom;
                        outside += !inBlock && framed.pixel(x, y) != picture.pixel(x, y);
                    }
                v->PutSelectionBack();
                ASSERT_EQ(outside, 0);
                ASSERT_EQ(Pixels(v), picture);
            }
    }
}

TEST_F(SelectionTest, TwoHundredActivationsLeaveBothPicturesAsTheyWere)
{
    TViewForm* a = Patterned({150, 100}, {300, 200});
    TViewForm* b = Patterned({120, 90}, {120, 90});
    b->Areasetting1Click(nullptr);
    b->AreaRect = Rect(7, 3, 0, 0);
    for (int i = 0; i < 200; ++i) {
        a->SetFocus();
        testsupport::Settle();
        b->SetFocus();
        testsupport::Settle();
    }
    ASSERT_EQ(FrameForm->ActiveMDIChild(), b);
    EXPECT_TRUE(b->AreaFrameShown);
    EXPECT_FALSE(a->AreaFrameShown) << "one frame at a time";
    b->Areasetting1Click(nullptr);
    EXPECT_EQ(Pixels(a), PatternImage({150, 100}));
    EXPECT_EQ(Pixels(b), PatternImage({120, 90}));
}

TEST_F(SelectionTest, ClicksMoveTheSelectionOrSetItsLowerRightCorner)
{
    TViewForm* v = Patterned({300, 200}, {300, 200});
    v->Areasetting1Click(nullptr);
    v->Tag = 0; // as after the click that activated the window
    struct Step {
        Qt::MouseButton button;
        QPoint at;
        TRect area;
        const char* size;
        const char* corner;
    };
    const Step steps[] = {
        // shifted left and up to stay inside the picture
        {Qt::LeftButton, {250, 150}, Rect(200, 100, 299, 199), "100 * 100", "(200, 100)"},
        {Qt::LeftButton, {297, 10}, Rect(200, 100, 299, 199), "100 * 100", "(200, 100)"}, // 297 > 296
        {Qt::LeftButton, {20, 197}, Rect(200, 100, 299, 199), "100 * 100", "(200, 100)"}, // 197 > 196
        {Qt::LeftButton, {296, 196}, Rect(200, 100, 299, 199), "100 * 100", "(200, 100)"},
        {Qt::LeftButton, {30, 40}, Rect(30, 40, 129, 139), "100 * 100", "(30, 40)"},
        {Qt::RightButton, {33, 50}, Rect(30, 40, 129, 139), "100 * 100", "(30, 40)"}, // Left + 3
        {Qt::RightButton, {50, 43}, Rect(30, 40, 129, 139), "100 * 100", "(30, 40)"}, // Top + 3
        {Qt::RightButton, {34, 44}, Rect(30, 40, 34, 44), "5 * 5", "(30, 40)"},       // the least
        {Qt::MiddleButton, {100, 100}, Rect(30, 40, 34, 44), "5 * 5", "(30, 40)"},
        {Qt::RightButton, {79, 69}, Rect(30, 40, 79, 69), "50 * 30", "(30, 40)"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.at.x()) + "," + std::to_string(s.at.y()));
        Press(v, s.button, s.at);
        EXPECT_EQ(Area(v), s.area);
        EXPECT_EQ(Panel(2), s.size);
        EXPECT_EQ(Panel(3), s.corner);
        EXPECT_TRUE(v->AreaFrameShown);
    }
    EXPECT_EQ(FrameForm->UndoCount, 0) << "moving the selection records nothing";
    v->Areasetting1Click(nullptr);
    EXPECT_EQ(Pixels(v), PatternImage({300, 200})) << "each move put the pixels back";
}

TEST_F(SelectionTest, ASelectionTooLargeIsClampedAndItsSizeSharedByAllWindows)
{
    TViewForm* a = Patterned({300, 200}, {300, 200});
    FrameForm->AreaWidth = 400;
    FrameForm->AreaHeight = 50;
    a->AreaRect = Rect(120, 160, 0, 0);
    a->Areasetting1Click(nullptr);
    EXPECT_EQ(Area(a), Rect(0, 150, 299, 199)) << "moved first, then shrunk to the width";
    EXPECT_EQ(FrameForm->AreaWidth, 300);
    EXPECT_EQ(FrameForm->AreaHeight, 50);
    TViewForm* b = Patterned({400, 300}, {400, 300});
    a->SetFocus();
    testsupport::Settle();
    b->SetFocus();
    testsupport::Settle();
    EXPECT_EQ(Area(b), Rect(0, 0, 299, 49)) << "the next window takes the shared size";
}

TEST_F(SelectionTest, AreaKeysResizeTheSelectionWithinTheirLimits)
{
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int before;
        TRect area;
    };
    TViewForm* v = Patterned({105, 300}, {105, 300});
    v->AreaRect = Rect(2, 150, 0, 0);
    v->Areasetting1Click(nullptr);
    const Step steps[] = {
        {Qt::Key_PageUp, Qt::NoModifier, 100, Rect(2, 150, 101, 249)},   // 110 > 105: nothing
        {Qt::Key_Plus, Qt::KeypadModifier, 90, Rect(2, 150, 100, 248)},  // 99
        {Qt::Key_PageDown, Qt::NoModifier, 26, Rect(2, 150, 27, 175)},   // 23 < 24: nothing
        {Qt::Key_Minus, Qt::KeypadModifier, 27, Rect(2, 150, 25, 173)},  // 24
        {Qt::Key_Home, Qt::NoModifier, 40, Rect(2, 150, 101, 249)},      // 100 at its corner
        {Qt::Key_0, Qt::KeypadModifier, 40, Rect(2, 150, 101, 249)},
        {Qt::Key_Home, Qt::ControlModifier, 40, Rect(0, 0, 99, 99)},     // and to the top left
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.before) + " key " + std::to_string(s.key));
        v->PutSelectionBack();
        v->AreaRect.Left = 2;
        v->AreaRect.Top = 150;
        FrameForm->AreaWidth = FrameForm->AreaHeight = s.before;
        v->DrawSelectionFrame();
        Key(v, s.key, s.modifiers);
        EXPECT_EQ(Area(v), s.area);
        EXPECT_EQ(Shown(v), std::make_pair(105, 300)) << "the display size stays";
    }
    EXPECT_EQ(FrameForm->UndoCount, 0) << "the area keys record nothing";
    v->Areasetting1Click(nullptr);
    EXPECT_EQ(Pixels(v), PatternImage({105, 300}));
}

TEST_F(SelectionTest, TheFrameColourStepsThroughItsTableInPlace)
{
    TViewForm* v = Patterned({150, 100}, {150, 100});
    EXPECT_FALSE(v->Areacolor1->Enabled);
    EXPECT_FALSE(FrameForm->SpeedButton17->Enabled);
    v->Areasetting1Click(nullptr);
    EXPECT_TRUE(v->Areacolor1->Enabled) << "enabled exactly in area mode";
    EXPECT_TRUE(FrameForm->SpeedButton17->Enabled);
    const TRect block = v->SelectionBlock();
    const std::pair<int, QRgb> steps[] = {{13, 0xFFFF00FF}, {14, 0xFF00FFFF}, {15, 0xFFFFFFFF}, {0, kBlack}, {1, 0xFF800000}};
    for (auto [index, colour] : steps) {
        v->Areacolor1Click(nullptr);
        EXPECT_EQ(FrameForm->AreaColorIndex, index);
        const QImage shown = Pixels(v);
        EXPECT_EQ(shown.pixel(block.Left, block.Top), colour);
        EXPECT_EQ(shown.pixel(block.Right - 1, block.Bottom - 2), colour);
        EXPECT_EQ(shown.pixel(block.Left + 2, block.Top + 2), Pattern(block.Left + 2, block.Top + 2)) << "same place";
    }
    EXPECT_EQ(FrameForm->WorkBitmap->Image(), PatternImage({99, 99})) << "nothing captured";
    v->Areasetting1Click(nullptr);
    EXPECT_EQ(Pixels(v), PatternImage({150, 100}));
    EXPECT_FALSE(v->Areacolor1->Enabled);
    EXPECT_FALSE(FrameForm->SpeedButton17->Enabled);
}

TEST_F(SelectionTest, TheSwitchLeavesStretchModeAndIsRefusedOffWhileTheTextToolIsOn)
{
    TViewForm* v = Patterned({150, 100}, {150, 100});
    v->Stretch1Click(nullptr);
    v->Areasetting1Click(nullptr);
    EXPECT_FALSE(FrameForm->StretchMode) << "the selection leaves stretch mode";
    EXPECT_TRUE(v->Areasetting1->Checked);
    EXPECT_TRUE(FrameForm->SpeedButton15->Down);

    FrameForm->TextMode = true;
    FrameForm->SpeedButton15->Down = false; // as a click on it leaves it
    v->Areasetting1Click(nullptr);
    EXPECT_TRUE(FrameForm->AreaMode);
    EXPECT_TRUE(FrameForm->SpeedButton15->Down) << "down again";
    EXPECT_TRUE(v->AreaFrameShown);
    FrameForm->TextMode = false;

    v->Areasetting1Click(nullptr);
    EXPECT_FALSE(FrameForm->AreaMode);
    EXPECT_FALSE(v->Areasetting1->Checked);
    EXPECT_FALSE(FrameForm->SpeedButton15->Down);
}

TEST_F(SelectionTest, CopyPutsTheShownPixelsWithoutTheFrameOnTheClipboard)
{
    struct Case {
        const char* name;
        QSize bitmap, shown;
        bool area;
        QSize taken;
    };
    const Case cases[] = {
        {"selection at 100 %", {300, 200}, {300, 200}, true, {100, 100}},
        {"selection at 200 %", {150, 100}, {300, 200}, true, {100, 100}}, // the display pixels
        {"no selection at 50 %", {300, 200}, {150, 100}, false, {150, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TViewForm* v = Patterned(c.bitmap, c.shown);
        const QPoint corner = c.area ? QPoint(10, 20) : QPoint(0, 0);
        if (c.area) {
            v->AreaRect = Rect(corner.x(), corner.y(), 0, 0);
            v->Areasetting1Click(nullptr);
        }
        const QImage before = Pixels(v);
        v->Copytoclipboard1Click(nullptr);
        const QImage taken = OnClipboard();
        ASSERT_EQ(taken.size(), c.taken);
        int wrong = 0;
        for (int y = 0; y < c.taken.height(); ++y) {
            for (int x = 0; x < c.taken.width(); ++x) {
                // a display pixel shows the bitmap pixel its position maps to
                const int bx = (corner.x() + x) * c.bitmap.width() / c.shown.width();
                const int by = (corner.y() + y) * c.bitmap.height() / c.shown.height();
                wrong += taken.pixel(x, y) != Pattern(bx, by);
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(Pixels(v), before) << "the frame is back where it was";
        EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
        EXPECT_FALSE(v->Modified);
        EXPECT_EQ(FrameForm->UndoCount, 0);
        if (c.area) v->Areasetting1Click(nullptr);
    }
}

TEST_F(SelectionTest, PasteCombinesTheClipboardPictureByTheCopyModeOfTheSettings)
{
    const QRgb picture = qRgb(0x30, 0x50, 0x0F), left = qRgb(0xC0, 0x0A, 0xF0), right = qRgb(0x05, 0xA0, 0x33);
    // 20 x 10 on the clipboard: its left half in one colour, its right half in the other.
    QImage clip(20, 10, QImage::Format_RGB32);
    clip.fill(right);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) clip.setPixel(x, y, left);
    enum Command { Block, Location, NoSelection };
    struct Case {
        const char* name;
        QSize bitmap, shown;
        Command command;
        QRect covered; // bitmap pixels
        int split;     // the first bitmap column from the right half
    };
    // The selection is 100 x 100 display pixels at (10, 20).
    const Case cases[] = {
        {"into the block at 100 %", {300, 200}, {300, 200}, Block, QRect(10, 20, 99, 99), 60},
        {"into the block at 200 %", {150, 100}, {300, 200}, Block, QRect(5, 10, 49, 49), 30},
        {"at the corner at 100 %", {300, 200}, {300, 200}, Location, QRect(10, 20, 20, 10), 20},
        {"at the corner at 200 %", {150, 100}, {300, 200}, Location, QRect(5, 10, 10, 5), 10},
        {"without a selection at 50 %", {300, 200}, {150, 100}, NoSelection, QRect(0, 0, 40, 20), 20},
    };
    struct Op {
        int code;
        std::function<QRgb(QRgb s, QRgb d)> rule;
    };
    const Op ops[] = {
        {cmSrcCopy, [](QRgb s, QRgb) { return s; }},
        {cmSrcPaint, [](QRgb s, QRgb d) { return s | d; }},
        {cmSrcInvert, [](QRgb s, QRgb d) { return 0xFF000000u | (s ^ d); }},
    };
    for (const Case& c : cases) {
        for (const Op& op : ops) {
            SCOPED_TRACE(std::string(c.name) + ", copy mode " + std::to_string(op.code));
            FrameForm->CfgCopyMode = op.code;
            TViewForm* v = NewPicture(c.bitmap.width(), c.bitmap.height(), 0x0F5030);
            if (c.shown != c.bitmap) v->SetDisplaySize(c.shown.height(), c.shown.width(), true);
            v->UpdateImageState(true);
            const bool area = c.command != NoSelection;
            if (area) {
                v->AreaRect = Rect(10, 20, 0, 0);
                v->Areasetting1Click(nullptr);
            }
            PutOnClipboard(clip);
            if (c.command == Location) v->Pastewithlocation1Click(nullptr);
            else v->Pastefromclipboard1Click(nullptr);
            EXPECT_EQ(v->Image1->Canvas->CopyMode, cmSrcCopy) << "set back at once";
            EXPECT_TRUE(v->Modified);
            EXPECT_EQ(FrameForm->UndoOwner, v->Serial);
            EXPECT_EQ(FrameForm->UndoCount, 1) << "one step";
            if (area) {
                EXPECT_TRUE(v->AreaFrameShown);
                EXPECT_EQ(Panel(3), "(10, 20)");
                v->Areasetting1Click(nullptr); // what stays is what the work bitmap holds
            }
            const QImage shown = Pixels(v);
            int wrong = 0;
            for (int y = 0; y < c.bitmap.height(); ++y) {
                for (int x = 0; x < c.bitmap.width(); ++x) {
                    const QRgb s = x < c.split ? left : right;
                    wrong += shown.pixel(x, y) != (c.covered.contains(x, y) ? op.rule(s, picture) : picture);
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(SelectionTest, PasteWithLocationNeedsTheSelection)
{
    TViewForm* v = NewPicture(60, 40, 0x0000FF);
    QImage clip(8, 8, QImage::Format_RGB32);
    clip.fill(Qt::green);
    PutOnClipboard(clip);
    v->Pastewithlocation1Click(nullptr);
    EXPECT_EQ(Pixels(v).pixel(0, 0), 0xFFFF0000u);
    EXPECT_FALSE(v->Modified);
    FrameForm->TextMode = true;
    FrameForm->AreaMode = true;
    v->Pastewithlocation1Click(nullptr);
    v->Pastefromclipboard1Click(nullptr);
    v->Copytoclipboard1Click(nullptr);
    v->Cuttoclipboard1Click(nullptr);
    FrameForm->TextMode = FrameForm->AreaMode = false;
    EXPECT_FALSE(v->Modified) << "nothing while the text tool is on";
    EXPECT_EQ(OnClipboard(), clip);
}

TEST_F(SelectionTest, CutMakesTheTakenPixelsBlackInOneUndoStep)
{
    TViewForm* v = Patterned({150, 100}, {150, 100});
    v->Cuttoclipboard1Click(nullptr);
    EXPECT_EQ(OnClipboard(), PatternImage({150, 100}));
    QImage black(150, 100, QImage::Format_RGB32);
    black.fill(kBlack);
    EXPECT_EQ(Pixels(v), black) << "the whole picture";
    EXPECT_TRUE(v->Modified);
    EXPECT_EQ(FrameForm->UndoCount, 1);
    v->Undo1Click(nullptr);
    EXPECT_EQ(Pixels(v), PatternImage({150, 100}));
    EXPECT_EQ(FrameForm->UndoCount, 0);

    v->AreaRect = Rect(10, 20, 0, 0);
    FrameForm->AreaWidth = 30;
    FrameForm->AreaHeight = 40;
    v->Areasetting1Click(nullptr);
    v->Cuttoclipboard1Click(nullptr);
    const QImage taken = OnClipboard();
    EXPECT_EQ(taken, PatternImage({150, 100}).copy(10, 20, 30, 40));
    EXPECT_EQ(FrameForm->UndoCount, 1);
    const TRect block = v->SelectionBlock();
    const QImage copy = FrameForm->CurrentCopy->Image();
    EXPECT_EQ(copy.pixel(block.Left, block.Top), kBlack) << "the undo copy holds no frame";
    EXPECT_EQ(Pixels(v).pixel(block.Left, block.Top), kBlue) << "the frame is back";
    v->Areasetting1Click(nullptr);
    int wrong = 0;
    const QImage shown = Pixels(v);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 150; ++x)
            wrong += shown.pixel(x, y) != (x >= 10 && x < 39 && y >= 20 && y < 59 ? kBlack : Pattern(x, y));
    EXPECT_EQ(wrong, 0) << "the block is black, the rest as it was";
}

TEST_F(SelectionTest, TheClipboardCommandsAndTheirButtonsFollowWhatTheClipboardHolds)
{
    TViewForm* v = NewPicture(40, 30, 0x00FF00);
    bool done = false;
    auto idle = [&] { FrameForm->AppIdle(nullptr, done); };
    v->Copytoclipboard1Click(nullptr);
    idle();
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_TRUE(v->Pastefromclipboard1->Enabled);
    EXPECT_TRUE(FrameForm->SpeedButton21->Enabled);
    v->Clearclipboard1Click(nullptr);
    EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    idle();
    EXPECT_FALSE(v->Pastefromclipboard1->Enabled);
    EXPECT_FALSE(FrameForm->SpeedButton21->Enabled);

    // A paste that finds no picture (another program took the clipboard) changes nothing.
    QGuiApplication::clipboard()->setText("words");
    const QImage before = Pixels(v);
    EXPECT_THROW(v->Pastefromclipboard1Click(nullptr), EConvertError);
    EXPECT_EQ(Pixels(v), before);
    EXPECT_FALSE(v->Modified);
}

TEST_F(SelectionTest, UndoInAreaModeTakesThePasteBackAndFramesThePictureAgain)
{
    TViewForm* v = Patterned({150, 100}, {150, 100});
    v->AreaRect = Rect(10, 20, 0, 0);
    v->Areasetting1Click(nullptr);
    const QImage framed = Pixels(v);
    QImage clip(8, 8, QImage::Format_RGB32);
    clip.fill(Qt::green);
    PutOnClipboard(clip);
    v->Pastefromclipboard1Click(nullptr);
    ASSERT_EQ(FrameForm->UndoCount, 1);
    v->Undo1Click(nullptr);
    EXPECT_TRUE(FrameForm->AreaMode);
    EXPECT_TRUE(v->AreaFrameShown);
    EXPECT_EQ(Pixels(v), framed);
    const TRect block = v->SelectionBlock();
    EXPECT_EQ(FrameForm->WorkBitmap->Image(), PatternImage({150, 100}).copy(block.Left, block.Top, 99, 99))
        << "the work bitmap holds the picture as it was, not the paste";
    v->Areasetting1Click(nullptr);
    EXPECT_EQ(Pixels(v), PatternImage({150, 100}));
}

// An 8000 x 6000 photo takes more than Qt's readers allow by themselves; a picture beyond what a
// bitmap may hold is not decoded at all.
TEST_F(SelectionTest, AnotherProgramsPictureWithinTheBitmapBoundPastesAndOneBeyondItIsRefusedWithAMessage)
{
    TViewForm* v = NewPicture(60, 40, 0xFF0000);
    {
        QImage photo(8000, 6000, QImage::Format_RGB32);
        photo.fill(qRgb(0, 160, 80));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) photo.setPixel(x, y, qRgb(250, 200, 0));
        QGuiApplication::clipboard()->setMimeData(new ForeignPicture(Png(photo)));
    }
    testsupport::Settle();
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    {
        testsupport::ScriptedModals none;
        v->Pastefromclipboard1Click(nullptr);
        EXPECT_TRUE(none.Shown().empty());
    }
    EXPECT_EQ(Pixels(v).pixel(29, 19), qRgb(250, 200, 0)) << "at its own size from the top-left corner";
    EXPECT_EQ(Pixels(v).pixel(30, 20), qRgb(0, 160, 80));
    EXPECT_EQ(Pixels(v).pixel(59, 39), qRgb(0, 160, 80));
    EXPECT_TRUE(v->Modified);
    EXPECT_EQ(FrameForm->UndoCount, 1);

    const QImage before = Pixels(v);
    QFile huge(QString::fromStdString(testsupport::DataFile("view/claims20000x14000.png")));
    ASSERT_TRUE(huge.open(QIODevice::ReadOnly));
    QGuiApplication::clipboard()->setMimeData(new ForeignPicture(huge.readAll()));
    testsupport::Settle();
    v->Areasetting1Click(v);
    testsupport::ScriptedModals modals;
    for (int i = 0; i < 2; ++i)
        modals.Expect(testsupport::AnswerOfKind(ModalCall::Message, int(mrOk)));
    v->Pastefromclipboard1Click(nullptr);
    v->Pastewithlocation1Click(nullptr);
    EXPECT_TRUE(modals.AllAnswered());
    const std::vector<std::string> message(2, "クリップボードのイメージが大きすぎて貼り付けできません。");
    EXPECT_EQ(modals.Shown(), message);
    v->Areasetting1Click(v);
    EXPECT_EQ(Pixels(v), before);
    EXPECT_EQ(FrameForm->UndoCount, 1);
}
