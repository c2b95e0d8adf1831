// The class library's graphics classes: TCanvas drawing, TBitmap files and DIBs, TIcon, TPicture.
#include "TestSupport.h"

#include "graphics/BmpCodec.h"
#include "graphics/GdiRaster.h"
#include "graphics/Metafile.h"
#include "graphics/Picture.h"
#include "vcl/FileStream.h"

#include <QFile>
#include <QTemporaryDir>

#include <climits>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace vcl;

namespace {

constexpr TColor kBack = 0x123456, kPenC = 0x00FF0F;

std::unique_ptr<TBitmap> Bitmap(int w, int h, TColor fill = clWhite)
{
    auto b = std::make_unique<TBitmap>();
    b->Width = w;
    b->Height = h;
    b->Canvas->Brush->Color = fill;
    b->Canvas->FillRect(Rect(0, 0, w, h));
    return b;
}

// Rows of characters: '.' white, 'X' red, 'o' green, '?' anything else.
std::string Map(TBitmap& b)
{
    std::string out;
    for (int y = 0; y < b.Height; ++y) {
        for (int x = 0; x < b.Width; ++x) {
            const TColor c = b.Canvas->Pixels[x][y];
            out += c == clWhite ? '.' : c == clRed ? 'X' : c == clLime ? 'o' : '?';
        }
        out += '\n';
    }
    return out;
}

using testsupport::Pic;

std::set<TColor> Colors(TBitmap& b)
{
    std::set<TColor> s;
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) s.insert(b.Canvas->Pixels[x][y]);
    return s;
}

uint32_t Low24(uint32_t v) { return v & 0xFFFFFF; }

} // namespace

TEST(Canvas, EveryPenModeCombinesPenAndPixelAsItsNameSays)
{
    const uint32_t P = kPenC, D = kBack;
    const std::pair<TPenMode, uint32_t> cases[] = {
        {pmBlack, 0},           {pmWhite, 0xFFFFFF},       {pmNop, D},              {pmNot, ~D},
        {pmCopy, P},            {pmNotCopy, ~P},           {pmMergePenNot, P | ~D}, {pmMaskPenNot, P & ~D},
        {pmMergeNotPen, ~P | D}, {pmMaskNotPen, ~P & D},   {pmMerge, P | D},        {pmNotMerge, ~(P | D)},
        {pmMask, P & D},        {pmNotMask, ~(P & D)},     {pmXor, P ^ D},          {pmNotXor, ~(P ^ D)},
    };
    for (auto [mode, expected] : cases) {
        auto b = Bitmap(3, 1, kBack);
        b->Canvas->Pen->Color = kPenC;
        b->Canvas->Pen->Mode = mode;
        b->Canvas->MoveTo(0, 0);
        b->Canvas->LineTo(2, 0);
        EXPECT_EQ(Low24(b->Canvas->Pixels[0][0]), Low24(expected)) << "mode " << mode;
        EXPECT_EQ(Low24(b->Canvas->Pixels[1][0]), Low24(expected)) << "mode " << mode;
        EXPECT_EQ(b->Canvas->Pixels[2][0], kBack) << "the end pixel is left out, mode " << mode;
        EXPECT_EQ(b->Canvas->PenPos.get().x, 2);
    }
}

TEST(Canvas, ShapesFollowTheGdiEdgesAndStyles)
{
    auto b = Bitmap(6, 5);
    TCanvas* c = b->Canvas;
    c->Pen->Color = clRed;
    c->Brush->Color = clLime;
    c->Rectangle(0, 0, 5, 4);
    EXPECT_EQ(Map(*b), Pic({"XXXXX.", "XoooX.", "XoooX.", "XXXXX.", "......"}));

    // A clear pen: the brush alone, one pixel short on the right and bottom.
    b = Bitmap(6, 5);
    b->Canvas->Pen->Style = psClear;
    b->Canvas->Brush->Color = clLime;
    b->Canvas->Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Map(*b), Pic({"......", ".ooo..", ".ooo..", "......", "......"}));

    // A clear brush: outline only. Other pen styles draw solid.
    b = Bitmap(5, 4);
    b->Canvas->Pen->Color = clRed;
    b->Canvas->Pen->Style = psDot;
    b->Canvas->Brush->Style = bsClear;
    b->Canvas->Rectangle(0, 0, 4, 4);
    EXPECT_EQ(Map(*b), Pic({"XXXX.", "X..X.", "X..X.", "XXXX."}));
    // Giving the clear brush a colour makes it paint again.
    b->Canvas->Brush->Color = clLime;
    EXPECT_EQ(b->Canvas->Brush->Style, bsSolid);
    b->Canvas->Brush->Style = bsClear;
    b->Canvas->Pen->Style = psSolid;
    b->Canvas->Brush->Color = clLime;
    b->Canvas->Rectangle(0, 0, 4, 4);
    EXPECT_EQ(Map(*b), Pic({"XXXX.", "XooX.", "XooX.", "XXXX."}));

    // FillRect and FrameRect use the brush as a plain copy, whatever the pen mode.
    b = Bitmap(5, 4);
    b->Canvas->Pen->Mode = pmXor;
    b->Canvas->Brush->Color = clRed;
    b->Canvas->FrameRect(Rect(0, 0, 4, 4));
    b->Canvas->Brush->Color = clLime;
    b->Canvas->FillRect(Rect(1, 1, 3, 3));
    EXPECT_EQ(Map(*b), Pic({"XXXX.", "XooX.", "XooX.", "XXXX."}));

    // Polygon: closed outline over the fill; Polyline: open.
    b = Bitmap(5, 5);
    b->Canvas->Pen->Color = clRed;
    b->Canvas->Brush->Color = clLime;
    b->Canvas->Polygon({Point(0, 0), Point(4, 0), Point(4, 4), Point(0, 4)});
    EXPECT_EQ(Map(*b), Pic({"XXXXX", "XoooX", "XoooX", "XoooX", "XXXXX"}));
    b = Bitmap(5, 3);
    b->Canvas->Pen->Color = clRed;
    const TPoint pts[] = {Point(0, 0), Point(4, 0), Point(4, 2)};
    b->Canvas->Polyline(pts, 2);
    EXPECT_EQ(Map(*b), Pic({"XXXXX", "....X", "....."}));
}

TEST(Canvas, SystemColoursAreResolvedWhenDrawn)
{
    auto b = Bitmap(2, 1);
    b->Canvas->Pen->Color = clBtnFace;
    b->Canvas->MoveTo(0, 0);
    b->Canvas->LineTo(1, 0);
    EXPECT_EQ(b->Canvas->Pixels[0][0], 0xC0C0C0);
    b->Canvas->Pixels[1][0] = clBtnFace;
    EXPECT_EQ(b->Canvas->Pixels[1][0], 0xC0C0C0);
}

TEST(Canvas, XorShapesDrawnTwiceRestoreThePicture)
{
    auto b = Bitmap(9, 7, kBack);
    for (int i = 0; i < 7; ++i) b->Canvas->Pixels[i][i] = static_cast<TColor>(0x010203 * i);
    const QImage before = b->Image().copy();
    TCanvas* c = b->Canvas;
    c->Pen->Mode = pmXor;
    c->Pen->Color = kPenC;
    c->Brush->Color = 0x0F0F0F;
    for (int wide : {1, 3}) {
        c->Pen->Width = wide;
        c->Rectangle(1, 1, 8, 6);
        EXPECT_NE(b->Image(), before);
        c->Rectangle(1, 1, 8, 6);
        EXPECT_EQ(b->Image(), before) << "width " << wide;
        c->Ellipse(0, 0, 9, 7);
        c->Ellipse(0, 0, 9, 7);
        c->RoundRect(0, 0, 9, 7, 4, 4);
        c->RoundRect(0, 0, 9, 7, 4, 4);
        EXPECT_EQ(b->Image(), before) << "width " << wide;
    }
}

TEST(Canvas, PixelsReadWriteAndOutside)
{
    auto b = Bitmap(3, 2, kBack);
    TCanvas* c = b->Canvas;
    c->Pen->Mode = pmXor; // writes ignore it
    c->Pixels[2][1] = clRed;
    EXPECT_EQ(c->Pixels[2][1], clRed);
    EXPECT_EQ(c->Pixels[1][1], kBack);
    c->Pixels[0][0] = c->Pixels[2][1];
    EXPECT_EQ(c->Pixels[0][0], clRed);
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {INT_MIN, INT_MAX}}) {
        EXPECT_EQ(static_cast<uint32_t>(static_cast<TColor>(c->Pixels[x][y])), 0xFFFFFFFFu);
        c->Pixels[x][y] = clLime; // nothing happens
    }
    EXPECT_EQ(Colors(*b), (std::set<TColor>{kBack, clRed}));
}

TEST(Canvas, BlitsApplyCopyModeWithTheBrushAsPattern)
{
    // A 2 x 2 source stretched to 4 x 4: each source pixel becomes a 2 x 2 block.
    const TColor S[2][2] = {{0x0000FF, 0x00FF00}, {0xFF0000, 0x808080}}; // [y][x]
    const uint32_t D = kBack, P = 0x33CC55;
    const std::pair<int, std::function<uint32_t(uint32_t)>> cases[] = {
        {cmSrcCopy, [](uint32_t s) { return s; }},
        {cmSrcInvert, [&](uint32_t s) { return s ^ D; }},
        {cmNotSrcCopy, [](uint32_t s) { return ~s; }},
        {cmMergeCopy, [&](uint32_t s) { return s & P; }},
        {cmPatInvert, [&](uint32_t) { return P ^ D; }},
    };
    auto src = Bitmap(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) src->Canvas->Pixels[x][y] = S[y][x];
    for (const auto& [mode, f] : cases) {
        auto b = Bitmap(5, 5, kBack);
        b->Canvas->CopyMode = mode;
        b->Canvas->Brush->Color = static_cast<TColor>(P);
        b->Canvas->StretchDraw(Rect(0, 0, 4, 4), src.get());
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const uint32_t want = x < 4 && y < 4 ? Low24(f(static_cast<uint32_t>(S[y / 2][x / 2]))) : D;
                EXPECT_EQ(Low24(b->Canvas->Pixels[x][y]), want) << "mode " << std::hex << mode << " at " << x << "," << y;
            }
    }
}

TEST(Canvas, DrawAndCopyRectPlaceTheSource)
{
    auto src = Bitmap(4, 3);
    src->Canvas->Pixels[0][0] = clRed;
    src->Canvas->Pixels[3][2] = clLime;
    auto b = Bitmap(6, 5);
    b->Canvas->Draw(1, 2, src.get());
    EXPECT_EQ(Map(*b), Pic({"......", "......", ".X....", "......", "....o."}));

    // CopyRect takes part of another canvas; a mirrored destination flips it.
    b = Bitmap(3, 2);
    b->Canvas->CopyRect(Rect(0, 0, 2, 1), src->Canvas, Rect(2, 2, 4, 3));
    EXPECT_EQ(Map(*b), Pic({".o.", "..."}));
    b->Canvas->CopyRect(Rect(3, 1, 1, 2), src->Canvas, Rect(2, 2, 4, 3));
    EXPECT_EQ(Map(*b), Pic({".o.", ".o."}));

    // The canvas onto itself, and nothing for empty or missing sources.
    b->Canvas->CopyRect(Rect(0, 0, 3, 1), b->Canvas, Rect(0, 1, 3, 2));
    EXPECT_EQ(Map(*b), Pic({".o.", ".o."}));
    TBitmap empty;
    b->Canvas->Draw(0, 0, &empty);
    b->Canvas->Draw(0, 0, nullptr);
    b->Canvas->CopyRect(Rect(0, 0, 3, 2), nullptr, Rect(0, 0, 3, 2));
    EXPECT_EQ(Map(*b), Pic({".o.", ".o."}));
}

TEST(Canvas, TextHasOnlyTheTextAndBackgroundColours)
{
    for (bool opaque : {true, false}) {
        auto b = Bitmap(70, 30, clLime);
        TCanvas* c = b->Canvas;
        c->Font->Name = "ＭＳ Ｐゴシック";
        c->Font->Height = -16;
        c->Font->Color = clRed;
        c->Brush->Color = clWhite;
        c->Brush->Style = opaque ? bsSolid : bsClear;
        const TSize cell = c->TextExtent("Ag日本");
        ASSERT_GT(cell.cx, 10);
        c->TextOut(3, 4, "Ag日本");
        EXPECT_EQ(c->PenPos.get().x, 3 + cell.cx);
        std::set<TColor> inside, outside;
        for (int y = 0; y < b->Height; ++y)
            for (int x = 0; x < b->Width; ++x) {
                const bool in = x >= 3 && x < 3 + cell.cx && y >= 4 && y < 4 + cell.cy;
                (in ? inside : outside).insert(c->Pixels[x][y]);
            }
        EXPECT_EQ(outside, std::set<TColor>{clLime}) << "opaque " << opaque;
        if (opaque) EXPECT_EQ(inside, (std::set<TColor>{clRed, clWhite}));
        else EXPECT_EQ(inside, (std::set<TColor>{clRed, clLime}));
    }
}

TEST(Canvas, TextMeasuresGrowWithTextAndFontHeight)
{
    TBitmap b;
    TCanvas* c = b.Canvas; // measuring needs no pixels
    c->Font->Name = "ＭＳ Ｐゴシック";
    c->Font->Height = -12;
    const int h12 = c->TextHeight("A");
    EXPECT_GE(h12, 12);
    EXPECT_LE(h12, 16);
    EXPECT_LT(c->TextWidth("A"), c->TextWidth("AA"));
    EXPECT_LT(c->TextWidth("AA"), c->TextWidth("AAA"));
    EXPECT_EQ(c->TextWidth(""), 0);
    c->Font->Height = -24;
    EXPECT_GE(c->TextHeight("A"), 2 * h12 - 2);
}

TEST(Canvas, HandleFollowsTheBitmapsPixels)
{
    TBitmap b;
    win::HDC dc = b.Canvas->Handle;
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc, b.Canvas->Handle.get());
    b.Width = 4;
    b.Height = 3;
    ASSERT_EQ(win::DCImage(dc), b.Handle.get());
    EXPECT_EQ(win::DCImage(dc)->size(), QSize(4, 3));
    b.Canvas->Pixels[1][1] = clRed;
    EXPECT_EQ(gdi::GetPixel(*win::DCImage(dc), 1, 1), 0x0000FFu);
}

TEST(Bitmap, SizesZeroAndTooLarge)
{
    auto b = Bitmap(3, 3);
    b->Canvas->Pixels[2][2] = clRed;
    int changes = 0;
    b->OnChange = [&](TObject*) { ++changes; };
    b->Width = 4;
    EXPECT_EQ(b->Canvas->Pixels[2][2], clRed) << "pixels that stay keep their colour";
    EXPECT_EQ(b->Canvas->Pixels[3][0], clWhite);
    EXPECT_EQ(changes, 1);

    const std::pair<int, int> huge[] = {{1 << 15, 1 << 15}, {INT_MAX, 4}, {4, INT_MAX}, {INT_MAX, INT_MAX}};
    for (auto [w, h] : huge) {
        EXPECT_THROW({ b->Width = w; b->Height = h; }, EOutOfResources) << w << " x " << h;
        b->Width = 4;
        b->Height = 3;
        EXPECT_EQ(b->Canvas->Pixels[2][2], clRed) << "the old picture stays";
    }
    EXPECT_THROW(b->Width = -1, EInvalidGraphic);

    b->Width = 0;
    EXPECT_TRUE(b->Empty);
    EXPECT_EQ(b->Height, 3);
    EXPECT_EQ(static_cast<uint32_t>(static_cast<TColor>(b->Canvas->Pixels[0][0])), 0xFFFFFFFFu);
    b->Canvas->Rectangle(0, 0, 3, 3); // drawing on nothing is harmless
    b->Canvas->TextOut(0, 0, "x");
    b->Width = 2;
    EXPECT_FALSE(b->Empty);
    EXPECT_EQ(b->Canvas->Pixels[1][2], clWhite);
}

TEST(Bitmap, FilesAndStreamsRoundTrip)
{
    QTemporaryDir dir;
    const std::string pal8 = testsupport::DataFile("bmp/pal8.bmp");
    QFile f(QString::fromStdString(pal8));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QImage want;
    ASSERT_TRUE(gfx::DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), want));

    TBitmap b;
    b.LoadFromFile(pal8.c_str());
    EXPECT_EQ(b.PixelFormat, pf8bit);
    EXPECT_EQ(b.Image(), want);
    EXPECT_EQ(b.Width, want.width());

    const AnsiString saved = (dir.path() + "/saved.bmp").toStdString();
    b.SaveToFile(saved);
    TBitmap again;
    again.LoadFromFile(saved);
    EXPECT_EQ(again.Image(), want);
    EXPECT_EQ(again.PixelFormat, pf24bit);

    TMemoryStream m;
    again.SaveToStream(&m);
    m.Position = 0;
    TBitmap fromStream;
    fromStream.LoadFromStream(&m);
    EXPECT_EQ(fromStream.Image(), want);

    // An empty bitmap writes nothing and an empty stream reads as an empty bitmap.
    TMemoryStream none;
    TBitmap().SaveToStream(&none);
    EXPECT_EQ(none.Size, 0);
    fromStream.LoadFromStream(&none);
    EXPECT_TRUE(fromStream.Empty);
}

TEST(Bitmap, BadFilesRaiseAndKeepThePicture)
{
    QTemporaryDir dir;
    const std::pair<const char*, QByteArray> cases[] = {
        {"text", "not a bitmap at all"},
        {"truncated", QByteArray("BM\x46\0\0\0\0\0\0\0\x36\0\0\0", 14)},
    };
    auto b = Bitmap(2, 2);
    b->Canvas->Pixels[1][1] = clRed;
    for (const auto& [what, data] : cases) {
        const QString path = dir.path() + "/bad.bmp";
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(data);
        out.close();
        try {
            b->LoadFromFile(path.toStdString());
            ADD_FAILURE() << what << " loaded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message, "Bitmap image is not valid");
        }
        EXPECT_EQ(Map(*b), Pic({"..", ".X"})) << what;
    }
    EXPECT_THROW(b->LoadFromFile((dir.path() + "/missing.bmp").toStdString()), EFOpenError);
}

TEST(Bitmap, AssignCopiesAndStaysIndependent)
{
    auto a = Bitmap(3, 2);
    a->Canvas->Pixels[0][1] = clRed;
    TBitmap b;
    b.Assign(a.get());
    a->Canvas->Pixels[0][1] = clLime;
    EXPECT_EQ(Map(b), Pic({"...", "X.."}));
    b.Assign(nullptr);
    EXPECT_TRUE(b.Empty);
    EXPECT_EQ(b.Width, 0);
}

TEST(Bitmap, DibMatchesTheDibReader)
{
    auto b = Bitmap(3, 2);
    const TColor px[2][3] = {{0x010203, 0x040506, 0x070809}, {0x0A0B0C, 0x0D0E0F, 0x101112}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) b->Canvas->Pixels[x][y] = px[y][x];
    int header = 0, image = 0;
    GetDIBSizes(b->Handle, header, image);
    EXPECT_EQ(header, 40);
    EXPECT_EQ(image, 2 * 12); // 9 bytes a row, padded to 12

    std::vector<uint8_t> dib(size_t(header + image), 0xEE);
    ASSERT_TRUE(GetDIB(b->Handle, nullptr, dib.data(), dib.data() + header));
    win::BITMAPINFOHEADER h;
    std::memcpy(&h, dib.data(), sizeof h);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 3);
    EXPECT_EQ(h.biHeight, 2) << "bottom-up";
    EXPECT_EQ(h.biBitCount, 24);
    // The first row stored is the bottom one, blue first (0x0A0B0C is red 0x0C, blue 0x0A).
    EXPECT_EQ(dib[40], 0x0A);
    EXPECT_EQ(dib[42], 0x0C);
    QImage back;
    ASSERT_TRUE(gfx::DecodeDib(dib.data(), dib.size(), back));
    EXPECT_EQ(back, b->Image());

    TBitmap empty;
    GetDIBSizes(empty.Handle, header, image);
    EXPECT_EQ(image, 0);
    EXPECT_FALSE(GetDIB(empty.Handle, nullptr, dib.data(), dib.data() + 40));
}

TEST(Graphics, IconLoadsAndDrawsWithItsMask)
{
    const std::string path = testsupport::DataFile("icons/im16.ico");
    TIcon icon;
    icon.LoadFromFile(path.c_str());
    EXPECT_EQ(icon.Width, 16);
    EXPECT_EQ(icon.Height, 16);
    EXPECT_THROW(icon.Width = 8, EInvalidGraphic);

    auto b = Bitmap(40, 40, kBack);
    b->Canvas->StretchDraw(Rect(2, 3, 34, 35), &icon);
    QImage want(40, 40, QImage::Format_RGB32);
    want.fill(gdi::ToQRgb(kBack));
    gfx::DrawIconOver(want, 2, 3, 32, 32, icon.Image());
    EXPECT_EQ(b->Image(), want);

    TIcon copy(icon.Image());
    EXPECT_EQ(copy.Width, 16);
    QTemporaryDir dir;
    const QString bad = dir.path() + "/bad.ico";
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("\0\0\1\0\1\0", 6);
    out.close();
    EXPECT_THROW(icon.LoadFromFile(bad.toStdString()), EInvalidGraphic);
    EXPECT_EQ(icon.Width, 16);
}

namespace {

void Put16(QByteArray& b, int v) { b.append(char(v & 0xFF)).append(char(v >> 8 & 0xFF)); }
void Put32(QByteArray& b, uint32_t v) { Put16(b, int(v & 0xFFFF)); Put16(b, int(v >> 16)); }

// A placeable WMF of 20 x 10 pixels (96 units an inch) holding one Rectangle(2, 2, 18, 8).
QByteArray SmallWmf()
{
    QByteArray b;
    Put32(b, 0x9AC6CDD7u);
    for (int v : {0, 0, 0, 20, 10, 96, 0, 0}) Put16(b, v);
    uint16_t sum = 0;
    for (int i = 0; i < 20; i += 2) sum ^= uint16_t(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8);
    Put16(b, sum);
    const int records = 7 + 3; // Rectangle (3 + 4 words), end (3 words)
    for (int v : {1, 9, 0x0300}) Put16(b, v);
    Put32(b, uint32_t(9 + records));
    Put16(b, 0);
    Put32(b, 7);
    Put16(b, 0);
    Put32(b, 7);
    Put16(b, 0x041B);
    for (int v : {8, 18, 2, 2}) Put16(b, v); // bottom, right, top, left
    Put32(b, 3);
    Put16(b, 0);
    return b;
}

} // namespace

TEST(Graphics, MetafileLoadsSizesAndPlaysScaled)
{
    QTemporaryDir dir;
    const QByteArray wmf = SmallWmf();
    const QString path = dir.path() + "/small.wmf";
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(wmf);
    out.close();
    gfx::Metafile direct;
    ASSERT_TRUE(gfx::ReadMetafile(reinterpret_cast<const uint8_t*>(wmf.constData()), size_t(wmf.size()), direct));

    TMetafile m;
    m.LoadFromFile(path.toStdString());
    EXPECT_FALSE(m.Enhanced);
    EXPECT_EQ(m.Width, direct.width);
    EXPECT_EQ(m.Height, direct.height);
    m.Width = m.Width + 1; // the size is the caller's to change; drawing scales to the rectangle
    EXPECT_EQ(m.Width, direct.width + 1);

    auto b = Bitmap(45, 25, kBack);
    b->Canvas->StretchDraw(Rect(1, 2, 41, 22), &m);
    QImage want(45, 25, QImage::Format_RGB32);
    want.fill(gdi::ToQRgb(kBack));
    gfx::PlayMetafile(direct, want, QRect(1, 2, 40, 20));
    EXPECT_EQ(b->Image(), want);
    EXPECT_GT(Colors(*b).size(), 1u) << "the rectangle is drawn";

    TMetafile copy;
    copy.Assign(&m);
    EXPECT_EQ(copy.Width, m.Width);
    EXPECT_FALSE(copy.Empty);

    // A bad file raises and keeps what was loaded.
    const QString bad = dir.path() + "/bad.wmf";
    QFile junk(bad);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("garbage garbage garbage");
    junk.close();
    EXPECT_THROW(m.LoadFromFile(bad.toStdString()), EInvalidGraphic);
    EXPECT_FALSE(m.Empty);
    EXPECT_EQ(m.Width, direct.width + 1);
}

TEST(Graphics, PictureKeepsOneBitmapAndReportsChanges)
{
    TPicture pic;
    int changes = 0;
    pic.OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(pic.Graphic.get(), nullptr);
    TBitmap* held = pic.Bitmap;
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(pic.Graphic.get(), held);

    auto src = Bitmap(5, 4);
    src->Canvas->Pixels[4][3] = clRed;
    changes = 0;
    pic.Bitmap = src.get();
    EXPECT_EQ(pic.Bitmap.get(), held) << "assigning copies into the held bitmap";
    EXPECT_EQ(pic.Width, 5);
    EXPECT_EQ(held->Canvas->Pixels[4][3], clRed);
    EXPECT_GE(changes, 1);
    changes = 0;
    held->Canvas->Pixels[0][0] = clLime;
    EXPECT_EQ(changes, 1) << "drawing on the bitmap reports a change";

    TIcon icon;
    icon.LoadFromFile(testsupport::DataFile("icons/im16.ico").c_str());
    pic.Graphic = &icon;
    EXPECT_NE(dynamic_cast<TIcon*>(pic.Graphic.get()), nullptr);
    EXPECT_EQ(pic.Width, 16);
    TPicture other;
    other.Assign(&pic);
    EXPECT_EQ(other.Height, 16);
    EXPECT_TRUE(pic.Bitmap->Empty) << "asking for the bitmap of an icon picture gives a new bitmap";
    pic.Graphic = nullptr;
    EXPECT_EQ(pic.Width, 0);
}
