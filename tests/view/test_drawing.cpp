// The mouse on the picture: the drawing tools, the flood fill, colour picking and zoom by click.
#include "ViewFixture.h"

#include "graphics/GdiRaster.h"

#include <QtTest/QTest>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kRectangle = 49, kRoundRect = 50, kCircle = 51, kLine = 53, kPoint = 54, kBrush = 55, kSpray = 56,
              kFill = 57, kEraser = 63;
constexpr TColor kWhite = 0xFFFFFF, kRed = 0x0000FF, kGreen = 0x00FF00, kBlack = 0;

// A colour as the picture stores it.
QRgb Shade(TColor c) { return gdi::ToQRgb(c); }

using Points = std::set<std::pair<int, int>>;

// The pixels where two pictures of one size differ.
Points Changed(const QImage& before, const QImage& after)
{
    Points out;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) out.insert({x, y});
    return out;
}

class DrawingTest : public UndoFixture {
protected:
    // A new picture shown at `percent`, past the click that activated its window.
    TViewForm* Picture(int width, int height, int percent = 100, TColor colour = kWhite)
    {
        TViewForm* v = NewPicture(width, height, colour);
        if (percent != 100) v->SetDisplaySize(height * percent / 100, width * percent / 100, true);
        v->Tag = 0;
        return v;
    }
    // A tool pressed on the drawing bar, with the pen's width and colour.
    static void Tool(int tool, int width = 1, TColor pen = kRed)
    {
        FrameForm->PenWidth = width;
        FrameForm->PenColor = pen;
        FrameForm->DrawTool = tool;
        FrameForm->DrawMode = true;
        FrameForm->Dragging = false;
        ActiveView->SetToolPen();
    }
    // Mouse events as the widget gets them (QTest would take (0, 0) for the widget's centre).
    static void Send(TViewForm* v, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* w = v->Image1->Widget();
        QMouseEvent e(type, at, w->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(w, &e);
        testsupport::Settle();
    }
    static void Press(TViewForm* v, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Send(v, QEvent::MouseButtonPress, at, button, button, modifiers);
    }
    static void Move(TViewForm* v, QPoint at) { Send(v, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    static void Release(TViewForm* v, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Send(v, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    }
    static void Click(TViewForm* v, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Press(v, at, button, modifiers);
        Release(v, at, button, modifiers);
    }
    // A left drag through the points, released at the last.
    static void Drag(TViewForm* v, std::initializer_list<QPoint> path)
    {
        Press(v, *path.begin());
        for (QPoint p : path) Move(v, p);
        Release(v, *(path.end() - 1));
    }
    // Draws into a white picture of the view's size with the canvas itself: what a drag is to give.
    static QImage Expected(TViewForm* v, const std::function<void(TCanvas*)>& draw)
    {
        TBitmap b;
        b.Width = v->BitmapWidth;
        b.Height = v->BitmapHeight;
        b.Canvas->Brush->Color = kWhite;
        b.Canvas->FillRect(Rect(0, 0, b.Width, b.Height));
        b.Canvas->Pen->Color = FrameForm->PenColor;
        b.Canvas->Pen->Width = FrameForm->PenWidth;
        b.Canvas->Brush->Style = bsClear;
        draw(b.Canvas);
        return b.Image();
    }
    static void SetPixel(TViewForm* v, int x, int y, TColor c) { v->Image1->Canvas->Pixels[x][y] = c; }
    // The undo steps recorded for the window's picture.
    static int Steps(TViewForm* v) { return FrameForm->UndoOwner == v->Serial ? FrameForm->UndoCount : 0; }
    // Closes the window without the question to save.
    static void Discard(TViewForm* v)
    {
        v->Modified = false;
        v->LoadedWidth = v->Image1->Width;
        v->LoadedHeight = v->Image1->Height;
        v->Close();
        testsupport::Settle();
    }
};

} // namespace

TEST_F(DrawingTest, ThePointToolSetsOnePixelUpToWidthTwoAndADotFromWidthThree)
{
    struct Case {
        int percent, width;
        Points pixels; // around the bitmap pixel (10, 10)
    };
    const Case cases[] = {
        {100, 1, {{10, 10}}},
        {100, 2, {{10, 10}}},
        {100, 3, {{9, 9}, {10, 9}, {9, 10}, {10, 10}}}, // Ellipse(9, 9, 11, 11)
        {200, 1, {{10, 10}}},
        {200, 3, {{9, 9}, {10, 9}, {9, 10}, {10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + " %, width " + std::to_string(c.width));
        TViewForm* v = Picture(20, 20, c.percent);
        Tool(kPoint, c.width);
        FrameForm->CfgPenMode = pmXor; // one pixel ignores the pen mode
        const QImage before = Pixels(v);
        const int at = 10 * c.percent / 100 + c.percent / 100 - 1; // a display pixel over (10, 10)
        Click(v, {at, at});
        const QImage after = Pixels(v);
        EXPECT_EQ(Changed(before, after), c.pixels);
        if (c.width < 3) {
            EXPECT_EQ(after.pixel(10, 10), Shade(kRed));
        }
        Discard(v);
    }
}

TEST_F(DrawingTest, ShapesAreTheCanvasFiguresBetweenPressAndReleaseAndLeaveNoRubberBand)
{
    struct Case {
        const char* name;
        int tool, percent;
        QPoint from, to; // bitmap pixels
        std::function<void(TCanvas*)> figure;
    };
    const Case cases[] = {
        {"rectangle", kRectangle, 100, {2, 3}, {12, 9}, [](TCanvas* c) { c->Rectangle(2, 3, 12, 9); }},
        {"rectangle at 200 %", kRectangle, 200, {2, 3}, {12, 9}, [](TCanvas* c) { c->Rectangle(2, 3, 12, 9); }},
        {"line, end pixel left out", kLine, 100, {1, 1}, {16, 6}, [](TCanvas* c) { c->MoveTo(1, 1); c->LineTo(16, 6); }},
        {"circle of radius 5", kCircle, 100, {10, 10}, {13, 14}, [](TCanvas* c) { c->Ellipse(5, 5, 15, 15); }},
        {"rounded corners of 4", kRoundRect, 100, {0, 0}, {50, 20}, [](TCanvas* c) { c->RoundRect(0, 0, 50, 20, 4, 4); }},
        {"rounded corners of -10", kRoundRect, 100, {50, 20}, {0, 0},
         [](TCanvas* c) { c->RoundRect(50, 20, 0, 0, -10, -10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TViewForm* v = Picture(60, 30, c.percent);
        Tool(c.tool);
        const int k = c.percent / 100;
        // Rubber bands on the way, each drawn and taken away again.
        Drag(v, {c.from * k, QPoint(30, 25) * k, QPoint(5, 28) * k, c.to * k});
        EXPECT_EQ(Changed(Pixels(v), Expected(v, c.figure)), Points{});
        EXPECT_EQ(v->Image1->Canvas->Pen->Mode, pmCopy);
        EXPECT_EQ(v->Image1->Canvas->Pen->Color, kBlack) << "back to the rubber band's pen";
        Discard(v);
    }
    // The corner sizes do differ, or the rounded cases above would prove nothing.
    TViewForm* v = Picture(60, 30);
    EXPECT_NE(Expected(v, [](TCanvas* c) { c->RoundRect(0, 0, 50, 20, 10, 10); }),
              Expected(v, [](TCanvas* c) { c->RoundRect(0, 0, 50, 20, 4, 4); }));
}

// The rubber bands are taken away first: the final shape meets the picture as it was, also
// when the button comes up away from the last position the mouse moved to, and for a wide
// line, whose band of no length is already a dot.
TEST_F(DrawingTest, TheFinalShapeTakesEveryPenModeOverThePictureWithoutTheRubberBands)
{
    const TColor d = 0x336699, p = 0xCC55AA;
    struct Mode {
        int setting, mode;
    };
    std::vector<Mode> modes;
    for (int m = 0; m < 16; ++m) modes.push_back({m, m});
    modes.push_back({0x10E, pmXor}); // the low byte
    modes.push_back({16, pmCopy});   // no such mode
    modes.push_back({255, pmCopy});
    struct Shape {
        const char* name;
        int tool, width;
        std::function<void(TCanvas*, QPoint)> figure; // from (3, 3) to the release point
    };
    const Shape shapes[] = {
        {"rectangle", kRectangle, 1, [](TCanvas* c, QPoint to) { c->Rectangle(3, 3, to.x(), to.y()); }},
        {"line 5 wide", kLine, 5, [](TCanvas* c, QPoint to) { c->MoveTo(3, 3); c->LineTo(to.x(), to.y()); }},
    };
    const QPoint lastMove(15, 12);
    FrameForm->CfgCanUndo = false; // no step files for 76 drags
    TViewForm* v = Picture(20, 20, 100, d);
    for (const Shape& shape : shapes)
        for (const QPoint release : {lastMove, QPoint(10, 16)})
            for (const Mode& m : modes) {
                SCOPED_TRACE(std::string(shape.name) + ", CfgPenMode " + std::to_string(m.setting) + ", released at " +
                             std::to_string(release.x()));
                v->Image1->Canvas->Brush->Color = d;
                v->Image1->Canvas->FillRect(Rect(0, 0, 20, 20));
                Tool(shape.tool, shape.width, p);
                FrameForm->CfgPenMode = m.setting;
                Press(v, {3, 3});
                Move(v, {8, 5});
                Move(v, lastMove);
                Release(v, release);
                TBitmap expected;
                expected.Width = 20;
                expected.Height = 20;
                expected.Canvas->Brush->Color = d;
                expected.Canvas->FillRect(Rect(0, 0, 20, 20));
                expected.Canvas->Brush->Style = bsClear;
                expected.Canvas->Pen->Color = p;
                expected.Canvas->Pen->Width = shape.width;
                expected.Canvas->Pen->Mode = static_cast<TPenMode>(m.mode);
                shape.figure(expected.Canvas, release);
                EXPECT_EQ(Changed(Pixels(v), expected.Image()), Points{});
            }
}

TEST_F(DrawingTest, ABrushStrokeRunsThroughEveryPositionAndIsClippedOutsideThePicture)
{
    TViewForm* v = Picture(30, 20);
    Tool(kBrush, 3);
    const int steps = Steps(v);
    Press(v, {5, 10});
    Move(v, {12, 4});
    Move(v, {40, 4}); // past the right edge
    Release(v, {45, 15});
    const QImage expected = Expected(v, [](TCanvas* c) {
        c->Pen->Width = 1;
        c->Brush->Color = kRed;
        c->Brush->Style = bsSolid;
        c->Ellipse(4, 9, 6, 11); // the dab at the press
        c->Pen->Width = 3;
        c->MoveTo(5, 10);
        c->LineTo(12, 4);
        c->LineTo(40, 4);
        c->Pen->Width = 1;
        c->Ellipse(44, 14, 46, 16); // the dab at the release, outside
    });
    EXPECT_EQ(Pixels(v), expected);
    EXPECT_EQ(Pixels(v).pixel(29, 5), Shade(kRed)) << "drawn up to the edge";
    EXPECT_EQ(Steps(v), steps + 1);
    EXPECT_TRUE(v->Modified);
    EXPECT_FALSE(FrameForm->Dragging);
    EXPECT_EQ(v->Image1->Canvas->Pen->Width, 1);
}

TEST_F(DrawingTest, TheSprayScattersItsDotsInTheSquareAroundEachPosition)
{
    struct Case {
        int width, reach, dots;
    };
    const Case cases[] = {{1, 3, 3}, {4, 5, 8}, {20, 13, 56}};
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        TViewForm* v = Picture(60, 60);
        Tool(kSpray, c.width);
        const QImage before = Pixels(v);
        Click(v, {30, 30});
        const Points dots = Changed(before, Pixels(v));
        EXPECT_GE(dots.size(), 1u);
        EXPECT_LE(dots.size(), size_t(c.dots));
        for (auto [x, y] : dots) {
            EXPECT_TRUE(x >= 30 - c.reach && x <= 30 + c.reach && y >= 30 - c.reach && y <= 30 + c.reach)
                << x << ", " << y;
            EXPECT_EQ(Pixels(v).pixel(x, y), Shade(kRed));
        }
        Discard(v);
    }
}

TEST_F(DrawingTest, TheEraserPaintsWithTheColourItIsPressedOnAndKeepsIt)
{
    TViewForm* v = Picture(20, 20);
    SetPixel(v, 5, 5, kGreen);
    Tool(kEraser, 1, kRed);
    Drag(v, {{5, 5}, {9, 5}});
    EXPECT_EQ(FrameForm->PenColor, kGreen);
    EXPECT_EQ(FrameForm->Panel3->Color, kGreen);
    for (int x = 5; x <= 9; ++x) EXPECT_EQ(Pixels(v).pixel(x, 5), Shade(kGreen)) << x;
    EXPECT_EQ(Pixels(v).pixel(10, 5), Shade(kWhite));
}

TEST_F(DrawingTest, TheRightButtonPicksThePenColourAndDrawsNothing)
{
    TViewForm* v = Picture(20, 20, 200);
    SetPixel(v, 7, 3, kGreen);
    Tool(kRectangle, 1, kRed);
    const QImage before = Pixels(v);
    const int steps = Steps(v);
    Click(v, {15, 7}, Qt::RightButton); // over (7, 3)
    EXPECT_EQ(FrameForm->PenColor, kGreen);
    EXPECT_EQ(FrameForm->Panel3->Color, kGreen);
    EXPECT_EQ(Pixels(v), before);
    EXPECT_FALSE(FrameForm->Dragging);
    EXPECT_EQ(Steps(v), steps);
    EXPECT_EQ(Panel(1), "(15, 7)");
}

TEST_F(DrawingTest, TheClickThatActivatesTheWindowDoesNothingButARightClickStillPicks)
{
    TViewForm* v = Picture(20, 20);
    Tool(kPoint);
    SetPixel(v, 2, 2, kGreen);
    const QImage before = Pixels(v);
    v->Tag = 1; // as the activation leaves it
    Click(v, {10, 10});
    EXPECT_EQ(Pixels(v), before);
    EXPECT_EQ(v->Tag, 0);
    Click(v, {10, 10});
    EXPECT_EQ(Pixels(v).pixel(10, 10), Shade(kRed)) << "the next click draws";

    v->Tag = 1;
    Click(v, {2, 2}, Qt::RightButton);
    EXPECT_EQ(FrameForm->PenColor, kGreen);
}

TEST_F(DrawingTest, NothingHappensDuringAnOperationOrOnAnotherWindow)
{
    TViewForm* v = Picture(20, 20);
    Tool(kPoint);
    const QImage before = Pixels(v);
    FrameForm->Busy = true;
    Click(v, {10, 10});
    FrameForm->Busy = false;
    EXPECT_EQ(Pixels(v), before);
    EXPECT_EQ(Panel(1), "");
}

TEST_F(DrawingTest, MovingWithoutDraggingPreviewsTheColourAndShowsTheDisplayPosition)
{
    TViewForm* v = Picture(20, 20, 200);
    SetPixel(v, 4, 6, kGreen);
    Tool(kPoint);
    Move(v, {9, 13});
    EXPECT_EQ(FrameForm->Panel7->Color, kGreen);
    EXPECT_EQ(Panel(1), "(9, 13)");
    EXPECT_EQ(Pixels(v).pixel(4, 6), Shade(kGreen));
}

TEST_F(DrawingTest, EachFinishedDragIsOneUndoStepThatTakesTheStrokeBack)
{
    TViewForm* v = Picture(20, 20);
    const QImage before = Pixels(v);
    const int steps = Steps(v);
    Tool(kLine);
    Drag(v, {{1, 1}, {5, 5}, {15, 9}});
    EXPECT_EQ(Steps(v), steps + 1);
    ASSERT_NE(Pixels(v), before);
    v->Undo1Click(nullptr);
    testsupport::Settle();
    EXPECT_EQ(Pixels(v), before);
}

// ------------------------------------------------------------------ the flood fill

namespace {

// The fill as a straightforward recursion over a grid of colours, step by step as the fill is
// defined: the order-dependent result of the narrow-run rule to compare with.
class ReferenceFill {
public:
    ReferenceFill(int w, int h, std::vector<TColor> pixels) : w_(w), h_(h), px_(std::move(pixels)) {}

    void Run(int x, int y, TColor pen, int tolerance)
    {
        seed_ = At(x, y);
        pen_ = pen;
        tolerance_ = tolerance;
        Fill(x, y);
    }
    const std::vector<TColor>& Pixels() const { return px_; }

private:
    TColor& At(int x, int y) { return px_[size_t(y * w_ + x)]; }
    bool Matches(int x, int y)
    {
        const TColor c = At(x, y);
        if (tolerance_ == 0) return c == seed_;
        for (int shift : {0, 8, 16})
            if (std::abs(int(c >> shift & 0xFF) - int(seed_ >> shift & 0xFF)) > tolerance_) return false;
        return true;
    }
    std::pair<int, int> Span(int x, int y)
    {
        int l = x;
        while (l >= 0 && Matches(l, y)) --l;
        ++l;
        int r = x + 1;
        while (r < w_ && Matches(r, y)) ++r;
        --r;
        if (r - l >= 2)
            for (int i = l; i <= r; ++i) At(i, y) = pen_;
        return {l, r};
    }
    void Fill(int x, int y)
    {
        if (pen_ == seed_) return;
        const auto [l0, r0] = Span(x, y);
        Pass(y, l0, r0, -1);
        Pass(y, l0, r0, +1);
    }
    void Pass(int y, int l0, int r0, int dir)
    {
        int pl = l0, pr = r0;
        for (int row = y + dir; row >= 0 && row < h_; row += dir) {
            const int cl = pl, cr = pr;
            bool found = false;
            for (int i = cl; i <= cr; ++i) {
                if (!Matches(i, row)) continue;
                if (!found) {
                    const auto [l, r] = Span(i, row);
                    if (r - l >= 2) {
                        pl = l;
                        pr = r;
                        found = true;
                    }
                    i = r; // on at r + 1
                } else {
                    Fill(i, row);
                }
            }
            if (!found) return;
            if (pl < cl || pr > cr)
                for (int i = pl; i <= pr; ++i)
                    if ((i < cl || i > cr) && Matches(i, row - dir)) Fill(i, row - dir);
        }
    }

    int w_, h_;
    std::vector<TColor> px_;
    TColor seed_ = 0, pen_ = 0;
    int tolerance_ = 0;
};

class FillTest : public DrawingTest {
protected:
    // A picture drawn as text: '.' white, '#' black.
    TViewForm* Map(const std::vector<std::string>& rows, int percent = 100)
    {
        TViewForm* v = Picture(int(rows[0].size()), int(rows.size()), percent);
        for (int y = 0; y < int(rows.size()); ++y)
            for (int x = 0; x < int(rows[0].size()); ++x) SetPixel(v, x, y, rows[y][x] == '#' ? kBlack : kWhite);
        v->UpdateImageState(true);
        return v;
    }
    // The picture as text: '.' white, '#' black, 'F' the fill's red, '?' anything else.
    static std::vector<std::string> AsText(TViewForm* v)
    {
        const QImage image = Pixels(v);
        std::vector<std::string> rows;
        for (int y = 0; y < image.height(); ++y) {
            std::string row;
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                row += p == Shade(kWhite) ? '.' : p == Shade(kBlack) ? '#' : p == Shade(kRed) ? 'F' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The fill tool's action at a bitmap pixel, as the release runs it.
    static void FillAt(TViewForm* v, QPoint p, TColor pen = kRed, int tolerance = 0)
    {
        Tool(kFill, 1, pen);
        FrameForm->CfgVaguePaint = tolerance;
        v->DrawDab(false, TPoint(p.x(), p.y()));
    }
    static std::vector<TColor> Colours(TViewForm* v)
    {
        std::vector<TColor> out;
        const QImage image = Pixels(v);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) out.push_back(gdi::FromQRgb(image.pixel(x, y)));
        return out;
    }
};

} // namespace

TEST_F(FillTest, NarrowRunsStopTheFillAndWiderOnesLetItThrough)
{
    struct Case {
        const char* name;
        std::vector<std::string> map, filled;
        QPoint start = {0, 0};
    };
    const Case cases[] = {
        {"a channel two pixels wide stops it",
         {"..........", "..........", "####..####", "####..####", "####..####", "..........", ".........."},
         {"FFFFFFFFFF", "FFFFFFFFFF", "####..####", "####..####", "####..####", "..........", ".........."}},
        {"a channel three pixels wide lets it through",
         {"..........", "..........", "###...####", "###...####", "###...####", "..........", ".........."},
         {"FFFFFFFFFF", "FFFFFFFFFF", "###FFF####", "###FFF####", "###FFF####", "FFFFFFFFFF", "FFFFFFFFFF"}},
        {"a corridor one pixel high lets it through",
         {"....##....", "....##....", "....##....", "..........", "....##....", "....##....", "....##...."},
         {"FFFF##FFFF", "FFFF##FFFF", "FFFF##FFFF", "FFFFFFFFFF", "FFFF##FFFF", "FFFF##FFFF", "FFFF##FFFF"}},
        {"a start in a narrow run leaves it but searches above and below it",
         {"..........", "###..#####", ".........."},
         {"FFFFFFFFFF", "###..#####", "FFFFFFFFFF"},
         {3, 1}},
        {"a picture taller than wide: the right column lies below a run found on the way up",
         {".........", "...###...", "...###...", "...###...", "...###...", "...###...", "...###...", "...###...",
          "...###...", "...###...", "...###...", "...###...", "...######"},
         {"FFFFFFFFF", "FFF###FFF", "FFF###FFF", "FFF###FFF", "FFF###FFF", "FFF###FFF", "FFF###FFF", "FFF###FFF",
          "FFF###FFF", "FFF###FFF", "FFF###FFF", "FFF###FFF", "FFF######"},
         {0, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TViewForm* v = Map(c.map);
        FillAt(v, c.start);
        EXPECT_EQ(AsText(v), c.filled);
        EXPECT_FALSE(FrameForm->Busy);
        Discard(v);
    }
}

TEST_F(FillTest, TheToleranceBoundsEachChannelAroundTheStartColour)
{
    struct Case {
        TColor neighbour;
        bool filled;
    };
    auto rgb = [](int r, int g, int b) { return TColor(r | g << 8 | b << 16); };
    const Case cases[] = {
        {rgb(110, 90, 110), true},   {rgb(90, 110, 90), true},    {rgb(111, 100, 100), false},
        {rgb(100, 89, 100), false},  {rgb(100, 100, 111), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.neighbour));
        TViewForm* v = Picture(6, 3, 100, rgb(100, 100, 100));
        for (int y = 0; y < 3; ++y)
            for (int x = 3; x < 6; ++x) SetPixel(v, x, y, c.neighbour);
        FillAt(v, {0, 1}, kRed, 10);
        EXPECT_EQ(v->FillTolerance, 10);
        EXPECT_EQ(v->FillSeedColor, rgb(100, 100, 100));
        const QImage after = Pixels(v);
        EXPECT_EQ(after.pixel(0, 0), Shade(kRed));
        EXPECT_EQ(after.pixel(4, 1), Shade(c.filled ? kRed : c.neighbour));
        Discard(v);
    }
}

TEST_F(FillTest, TheOrderOfTheWorkListIsThatOfTheRecursion)
{
    struct Case {
        std::vector<std::string> map;
        QPoint start;
    };
    // Holes and narrow runs where the nested fills' order decides what stays unpainted.
    const Case fixed[] = {
        {{"...........", ".#.#..#.#..", "...........", "..#.#.#.#.#", "..........."}, {5, 2}},
        {{"..#..#..#..", ".....#.....", "#.#.....#.#", "...#.#.#...", ".#.......#."}, {4, 1}},
    };
    for (const Case& c : fixed) {
        TViewForm* v = Map(c.map);
        ReferenceFill ref(int(c.map[0].size()), int(c.map.size()), Colours(v));
        ref.Run(c.start.x(), c.start.y(), kRed, 0);
        FillAt(v, c.start);
        EXPECT_EQ(Colours(v), ref.Pixels());
        Discard(v);
    }
    // Random pictures of walls and near colours with a fixed seed, filled with and without a
    // tolerance.
    std::mt19937 random(20261226);
    const TColor palette[] = {0x646464, 0x6A6060, 0x5A6A64, 0x707070, 0x000000};
    for (int round = 0; round < 300; ++round) {
        const int w = 3 + int(random() % 30), h = 3 + int(random() % 30), tolerance = round % 3 == 0 ? 0 : 8;
        TViewForm* v = Picture(w, h);
        std::vector<TColor> pixels;
        const unsigned walls = random() % 5; // how many of the palette's colours are in use
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TColor c = palette[random() % (walls + 1)];
                SetPixel(v, x, y, c);
                pixels.push_back(c);
            }
        const QPoint start(int(random() % w), int(random() % h));
        ReferenceFill ref(w, h, pixels);
        ref.Run(start.x(), start.y(), kRed, tolerance);
        FillAt(v, start, kRed, tolerance);
        ASSERT_EQ(Colours(v), ref.Pixels()) << "round " << round << ", " << w << " x " << h;
        Discard(v);
    }
}

TEST_F(FillTest, AtTwoHundredAndFiftyPercentTheClickFillsTheRegionOfTheWholePicture)
{
    const std::vector<std::string> map = {"..........##........", "..........##........", "..........##........",
                                          "..........##........", "..........##........"};
    for (int percent : {200, 50}) {
        SCOPED_TRACE(std::to_string(percent) + " %");
        TViewForm* v = Map(map, percent);
        Tool(kFill);
        const int steps = Steps(v);
        Press(v, percent == 200 ? QPoint(30, 6) : QPoint(7, 1)); // over (15, 3) and (14, 2)
        Move(v, {1, 1}); // the fill starts where the button went down
        Release(v, {1, 1});
        for (int y = 0; y < 5; ++y) EXPECT_EQ(AsText(v)[y], "..........##FFFFFFFF");
        EXPECT_EQ(v->Image1->Picture->Bitmap->Width, 20);
        EXPECT_EQ(Steps(v), steps + 1);
        EXPECT_EQ(FrameForm->DrawTool, kFill);
        EXPECT_TRUE(FrameForm->SpeedButton57->Down);
        Discard(v);
    }
}

TEST_F(FillTest, AFourThousandPixelSerpentineFillsWholeWithoutRunningOutOfStack)
{
    // Columns three pixels wide, joined alternately at the top and the bottom: every column
    // is reached by a fill nested in the one before.
    const int side = 4000;
    TViewForm* v = Picture(side, side);
    QImage& pixels = v->Image1->Picture->Bitmap->Image();
    for (int x = 3; x < side; x += 4) {
        const int gap = (x / 4) % 2 == 0 ? side - 1 : 0;
        for (int y = 0; y < side; ++y)
            if (y != gap) pixels.setPixel(x, y, Shade(kBlack));
    }
    FillAt(v, {0, 0});
    const QImage after = Pixels(v);
    int white = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) white += after.pixel(x, y) == Shade(kWhite);
    EXPECT_EQ(white, 0);
    EXPECT_EQ(after.pixel(side - 2, side - 1), Shade(kRed)) << "the last column";
}

TEST_F(FillTest, APenColourThatMatchesTheStartPaintsNothingButTheReleaseStillRecords)
{
    struct Case {
        const char* name;
        TColor picture, pen;
        int tolerance;
    };
    const Case cases[] = {
        {"equal", 0x646464, 0x646464, 0},
        {"within the tolerance", 0x646464, 0x646469, 10},
        {"a system colour that paints as the start colour", 0xC0C0C0, clBtnFace, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TViewForm* v = Picture(10, 10, 100, c.picture);
        const QImage before = Pixels(v);
        Tool(kFill, 1, c.pen);
        FrameForm->CfgVaguePaint = c.tolerance;
        const int steps = Steps(v);
        v->Modified = false;
        Click(v, {5, 5});
        EXPECT_EQ(Pixels(v), before);
        EXPECT_EQ(Steps(v), steps + 1);
        EXPECT_TRUE(v->Modified);
        EXPECT_FALSE(FrameForm->Busy);
        Discard(v);
    }
}

// ------------------------------------------------------------------ zoom by click

using ZoomClickTest = DrawingTest;

TEST_F(ZoomClickTest, LeftZoomsOutRightZoomsInWithTheKeysLimitsAndOneStepEach)
{
    struct Case {
        int side;
        Qt::MouseButton button;
        int expected;
    };
    const Case cases[] = {
        {19, Qt::LeftButton, 17}, {17, Qt::LeftButton, 17}, // below 18 it stays
        {110, Qt::LeftButton, 99}, {100, Qt::RightButton, 110},
        {100, Qt::MiddleButton, 100},
    };
    TViewForm* v = Picture(100, 100);
    FrameForm->DrawMode = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " -> " + std::to_string(c.expected));
        v->SetDisplaySize(c.side, c.side, true);
        v->UpdateImageState(false);
        const int steps = Steps(v);
        Click(v, {2, 2}, c.button);
        EXPECT_EQ(Shown(v), std::make_pair(c.expected, c.expected));
        EXPECT_EQ(Panel(0), IntToStr(c.expected) + " * " + IntToStr(c.expected));
        ASSERT_EQ(Steps(v), steps + 1) << "a step also where the size stays";
        EXPECT_FALSE(FrameForm->UndoTable[steps].HasImage);
        EXPECT_EQ(FrameForm->UndoTable[steps].ViewWidth, c.side);
    }
    EXPECT_EQ(v->Image1->Picture->Bitmap->Width, 100);
}

TEST_F(ZoomClickTest, ShiftFitsTheWindowAndAPlainClickKeepsItsSize)
{
    TViewForm* v = Picture(200, 100);
    FrameForm->DrawMode = false;
    const auto client = Client(v);
    Click(v, {5, 5}, Qt::RightButton);
    EXPECT_EQ(Shown(v), std::make_pair(220, 110));
    EXPECT_EQ(Client(v), client) << "the window scrolls";
    Click(v, {5, 5}, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(Shown(v), std::make_pair(242, 121));
    EXPECT_EQ(Client(v), Shown(v)) << "the window fits the picture";
    Click(v, {5, 5}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Shown(v), std::make_pair(219, 109));
    EXPECT_EQ(Client(v), Shown(v));
}

TEST_F(ZoomClickTest, TheActivatingLeftClickDoesNotZoomButARightClickDoes)
{
    TViewForm* v = Picture(100, 100);
    FrameForm->DrawMode = false;
    v->Tag = 1;
    Click(v, {5, 5});
    EXPECT_EQ(Shown(v), std::make_pair(100, 100));
    v->Tag = 1;
    Click(v, {5, 5}, Qt::RightButton);
    EXPECT_EQ(Shown(v), std::make_pair(110, 110));
}
