// The metafile reader and player on metafiles built here record by record, damaged ones,
// and one file another EMF writer made.
#include "graphics/GdiRaster.h"
#include "graphics/Metafile.h"

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00A000, kBlue = 0xFF0000, kBlack = 0, kWhite = 0xFFFFFF,
                   kBack = 0x808000; // the target's colour before playing

void Put16(Bytes& b, int v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); }
void Put32(Bytes& b, int64_t v) { Put16(b, int(v & 0xFFFF)), Put16(b, int(v >> 16 & 0xFFFF)); }

// WMF records: 16-bit parameter words, in the file's (reversed) order.
class Wmf {
public:
    Wmf& Rec(uint16_t fn, std::vector<int> words)
    {
        Put32(body_, 3 + int64_t(words.size()));
        Put16(body_, fn);
        for (int w : words) Put16(body_, w);
        return *this;
    }
    static std::vector<int> Color(uint32_t c) { return {int(c & 0xFFFF), int(c >> 16)}; }
    Wmf& Brush(uint32_t c) { return Rec(0x02FC, {0, int(c & 0xFFFF), int(c >> 16), 0}); }
    Wmf& Pen(uint32_t c, int width = 0) { return Rec(0x02FA, {0, width, 0, int(c & 0xFFFF), int(c >> 16)}); }
    Wmf& Select(int slot) { return Rec(0x012D, {slot}); }
    Wmf& Rect(int l, int t, int r, int b) { return Rec(0x041B, {b, r, t, l}); }

    // inch == 0: a plain file.
    Bytes Build(int inch = 0, int l = 0, int t = 0, int r = 0, int b = 0) const
    {
        Bytes out;
        if (inch) {
            Put32(out, 0x9AC6CDD7u);
            for (int v : {0, l, t, r, b, inch, 0, 0, 0}) Put16(out, v);
        }
        Bytes rest = body_;
        Put32(rest, 3), Put16(rest, 0); // EOF
        for (int v : {1, 9, 0x300}) Put16(out, v);
        Put32(out, int64_t(9 + rest.size() / 2));
        Put16(out, 8);
        Put32(out, 64);
        Put16(out, 0);
        out.insert(out.end(), rest.begin(), rest.end());
        return out;
    }

private:
    Bytes body_;
};

// EMF records: 32-bit parameters after type and size.
class Emf {
public:
    Emf& Rec(uint32_t type, std::vector<int64_t> params, const Bytes& tail = {})
    {
        Bytes r;
        Put32(r, type);
        Put32(r, 8 + 4 * int64_t(params.size()) + int64_t(tail.size()));
        for (int64_t p : params) Put32(r, p);
        r.insert(r.end(), tail.begin(), tail.end());
        records_.insert(records_.end(), r.begin(), r.end());
        ++count_;
        return *this;
    }
    Emf& Brush(int ih, uint32_t c) { return Rec(39, {ih, 0, c, 0}); }
    Emf& Pen(int ih, uint32_t c, int width = 0) { return Rec(38, {ih, 0, width, 0, c}); }
    Emf& Select(int64_t ih) { return Rec(37, {ih}); }
    Emf& Text(int x, int y, const std::u16string& s)
    {
        Bytes str;
        for (char16_t ch : s) Put16(str, ch);
        while (str.size() % 4) str.push_back(0);
        return Rec(84, {0, 0, 0, 0, 1, 0, 0, x, y, int64_t(s.size()), 76, 0, 0, 0, 0, 0, 0}, str);
    }
    Emf& Font(int ih, int height)
    {
        Bytes face(64, 0);
        return Rec(82, {ih, height, 0, 0, 0, 400, 0, 0}, face);
    }

    // Frame in 0.01 mm; the recording device is 96 pixels per inch.
    Bytes Build(int fl, int ft, int fr, int fb, int bl = 0, int bt = 0, int br = -1, int bb = -1) const
    {
        Bytes out;
        Bytes rest = records_;
        for (int64_t v : {14, 20, 0, 16, 20}) Put32(rest, v);
        for (int64_t v : {int64_t(1), int64_t(88), int64_t(bl), int64_t(bt), int64_t(br), int64_t(bb),
                          int64_t(fl), int64_t(ft), int64_t(fr), int64_t(fb), int64_t(0x464D4520),
                          int64_t(0x10000), int64_t(88 + rest.size()), int64_t(count_ + 2), int64_t(8), int64_t(0),
                          int64_t(0), int64_t(0), int64_t(960), int64_t(480), int64_t(254), int64_t(127)})
            Put32(out, v);
        out.insert(out.end(), rest.begin(), rest.end());
        return out;
    }

private:
    Bytes records_;
    int count_ = 0;
};

// 2 x 2, 24-bit, bottom-up: top row red, blue; bottom row green, white.
Bytes Dib2x2()
{
    Bytes d;
    for (int64_t v : {40, 2, 2}) Put32(d, v);
    Put16(d, 1), Put16(d, 24);
    for (int i = 0; i < 6; ++i) Put32(d, 0);
    for (auto row : {std::pair{kGreen, kWhite}, std::pair{kRed, kBlue}}) {
        for (uint32_t c : {row.first, row.second})
            d.push_back(uint8_t(c >> 16)), d.push_back(uint8_t(c >> 8)), d.push_back(uint8_t(c));
        Put16(d, 0); // rows end on 4 bytes
    }
    return d;
}

gfx::Metafile Read(const Bytes& b)
{
    gfx::Metafile mf;
    std::string error;
    EXPECT_TRUE(gfx::ReadMetafile(b.data(), b.size(), mf, &error)) << error;
    return mf;
}

QImage Play(const gfx::Metafile& mf, int w, int h, QRect dest = {})
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(gdi::ToQRgb(kBack));
    gfx::PlayMetafile(mf, img, dest.isNull() ? QRect(0, 0, w, h) : dest);
    return img;
}

uint32_t Px(const QImage& img, int x, int y) { return gdi::GetPixel(img, x, y); }

struct Probe {
    int x, y;
    uint32_t want;
};
void ExpectPixels(const QImage& img, std::initializer_list<Probe> probes, const char* what)
{
    for (const Probe& p : probes)
        EXPECT_EQ(Px(img, p.x, p.y), p.want) << what << " at (" << p.x << "," << p.y << ")";
}

// A 100 x 50 placeable file in twips: a red rectangle at (10,10)-(60,40) px with the default
// black pen and a blue line along y = 45 px.
Bytes PlaceableSample()
{
    Wmf w;
    w.Brush(kRed).Select(0).Rect(150, 150, 900, 600);
    w.Pen(kBlue).Select(1).Rec(0x0214, {675, 0}).Rec(0x0213, {675, 1485});
    return w.Build(1440, 0, 0, 1500, 750);
}

TEST(Metafile, SizesOfTheThreeForms)
{
    Wmf plain;
    plain.Rec(0x020B, {0, 0}).Rec(0x020C, {50, 100}).Rec(0x020C, {7, 7});
    Emf emf;
    emf.Rec(43, {0, 0, 10, 10});
    struct Case {
        const char* name;
        Bytes bytes;
        bool enhanced;
        int w, h, mmW, mmH;
    } cases[] = {
        {"placeable, twips", PlaceableSample(), false, 100, 50, 2646, 1323},
        {"placeable, 96 per inch, box not at 0", Wmf().Build(96, -20, 10, 80, 60), false, 100, 50, 2646, 1323},
        {"plain: first SetWindowExt", plain.Build(), false, 100, 50, 2646, 1323},
        {"EMF frame", emf.Build(0, 0, 2646, 1323), true, 100, 50, 2646, 1323},
        {"EMF frame not at 0", emf.Build(1000, 500, 3646, 1823), true, 100, 50, 2646, 1323},
        {"EMF empty frame: inclusive bounds", emf.Build(0, 0, 0, 0, 5, 5, 104, 54), true, 100, 50, 2646, 1323},
    };
    for (const Case& c : cases) {
        const gfx::Metafile mf = Read(c.bytes);
        EXPECT_EQ(mf.enhanced, c.enhanced) << c.name;
        EXPECT_EQ(mf.width, c.w) << c.name;
        EXPECT_EQ(mf.height, c.h) << c.name;
        EXPECT_EQ(mf.mmWidth, c.mmW) << c.name;
        EXPECT_EQ(mf.mmHeight, c.mmH) << c.name;
    }
}

TEST(Metafile, DamagedInputFails)
{
    Bytes place = PlaceableSample();
    Bytes runsPast = place;
    runsPast[22 + 18] = 0xF0; // the first record's size
    Bytes zeroSize = place;
    zeroSize[22 + 18] = 0, zeroSize[22 + 19] = 0;
    Bytes noUnits = place;
    noUnits[14] = noUnits[15] = 0;
    Bytes emf = Emf().Rec(43, {0, 0, 10, 10}).Build(0, 0, 2646, 1323);
    Bytes emfRunsPast = emf;
    emfRunsPast[88 + 4] = 0x40;
    Bytes emfHeaderPast = emf;
    emfHeaderPast[5] = 0x10;
    Bytes emfOdd = emf;
    emfOdd[88 + 4] = 22;
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not a metafile", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"placeable header only", Bytes(place.begin(), place.begin() + 22)},
        {"record runs past the end", runsPast},
        {"record of size 0", zeroSize},
        {"cut inside a record", Bytes(place.begin(), place.begin() + 22 + 18 + 9)},
        {"placeable without units", noUnits},
        {"plain without SetWindowExt", Wmf().Rect(0, 0, 5, 5).Build()},
        {"placeable of no size", Wmf().Build(96, 0, 0, 0, 50)},
        {"EMF record runs past the end", emfRunsPast},
        {"EMF header past the end", emfHeaderPast},
        {"EMF record size not a multiple of 4", emfOdd},
        {"EMF of no size", Emf().Build(0, 0, 0, 0)},
        {"EMF too large", Emf().Build(0, 0, 100000000, 1000)},
    };
    for (const Case& c : cases) {
        gfx::Metafile mf;
        std::string error;
        EXPECT_FALSE(gfx::ReadMetafile(c.bytes.data(), c.bytes.size(), mf, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(Metafile, PlaceableWmfFillsDest)
{
    const gfx::Metafile mf = Read(PlaceableSample());
    ExpectPixels(Play(mf, 100, 50),
                 {{30, 25, kRed}, {10, 10, kBlack}, {59, 39, kBlack}, {58, 38, kRed}, {60, 25, kBack},
                  {30, 40, kBack}, {9, 9, kBack}, {0, 45, kBlue}, {98, 45, kBlue}, {99, 45, kBack}, {50, 44, kBack}},
                 "1:1");
    // Twice the size at an offset: the rectangle covers 25..124 x 24..83.
    ExpectPixels(Play(mf, 220, 120, QRect(5, 4, 200, 100)),
                 {{60, 50, kRed}, {25, 24, kBlack}, {124, 83, kBlack}, {125, 50, kBack}, {60, 84, kBack},
                  {24, 50, kBack}, {100, 94, kBlue}},
                 "2:1 at (5,4)");
}

TEST(Metafile, PlainWmfMapsItsWindow)
{
    // A window at (50,20) of 100 x 50 units is the picture; in the second file 200 x 100
    // units played into 100 x 50 px.
    Wmf w;
    w.Rec(0x020B, {20, 50}).Rec(0x020C, {50, 100}).Brush(kGreen).Select(0).Rect(60, 30, 110, 60);
    const gfx::Metafile mf = Read(w.Build());
    ExpectPixels(Play(mf, 100, 50), {{30, 25, kGreen}, {10, 10, kBlack}, {60, 25, kBack}, {9, 25, kBack}}, "plain");

    Wmf scaled;
    scaled.Rec(0x020B, {0, 0}).Rec(0x020C, {100, 200}).Brush(kGreen).Select(0).Rec(0x0106, {2});
    scaled.Rec(0x0324, {4, 20, 20, 120, 20, 120, 80, 20, 80}); // polygon: 10,10 .. 60,40 px
    ExpectPixels(Play(Read(scaled.Build()), 100, 50), {{30, 25, kGreen}, {10, 10, kBlack}, {61, 25, kBack}},
                 "polygon at half scale");
}

TEST(Metafile, EmfShapesAndText)
{
    Emf e;
    e.Brush(1, kGreen).Select(1).Rec(43, {10, 10, 60, 40});         // rectangle
    e.Brush(2, kBlue).Select(2).Rec(42, {70, 5, 96, 31});           // ellipse
    e.Font(3, -12).Select(3).Rec(24, {kRed}).Rec(18, {1}).Text(4, 36, u"HH");
    const gfx::Metafile mf = Read(e.Build(0, 0, 2646, 1323));
    const QImage img = Play(mf, 100, 50);
    ExpectPixels(img,
                 {{30, 25, kGreen}, {10, 10, kBlack}, {59, 39, kBlack}, {60, 25, kBack}, {83, 18, kBlue},
                  {70, 5, kBack}, {95, 30, kBack}, {83, 5, kBlack}},
                 "shapes");
    int red = 0;
    for (int y = 36; y < 50; ++y)
        for (int x = 4; x < 40; ++x) red += Px(img, x, y) == kRed;
    EXPECT_GT(red, 8) << "text drawn";
    for (int x = 0; x < 100; ++x) EXPECT_NE(Px(img, x, 35), kRed) << "text above its top at " << x;

    // Centred on its reference point, on an opaque white background.
    Emf c;
    c.Font(1, -12).Select(1).Rec(24, {kRed}).Rec(22, {6}).Text(50, 30, u"HH");
    const QImage centred = Play(Read(c.Build(0, 0, 2646, 1323)), 100, 50);
    int minX = 100, maxX = -1;
    for (int y = 30; y < 45; ++y)
        for (int x = 0; x < 100; ++x)
            if (Px(centred, x, y) != kBack) minX = std::min(minX, x), maxX = std::max(maxX, x);
    ASSERT_GE(maxX, 0);
    EXPECT_NEAR((minX + maxX + 1) / 2.0, 50, 1.5);
    EXPECT_EQ(Px(centred, minX, 30), kWhite);
}

TEST(Metafile, SaveDcRestoresThePen)
{
    Emf e;
    e.Pen(1, kRed).Pen(2, kBlue).Select(1).Rec(33, {}).Select(2);
    e.Rec(27, {0, 10}).Rec(54, {100, 10});  // blue
    e.Rec(34, {-1}).Rec(27, {0, 20}).Rec(54, {100, 20});  // red again
    e.Rec(33, {}).Select(2).Rec(33, {}).Rec(34, {1}).Rec(27, {0, 30}).Rec(54, {100, 30});  // level 1: red
    e.Rec(34, {-5}).Rec(27, {0, 40}).Rec(54, {100, 40});  // nothing to restore: stays red
    ExpectPixels(Play(Read(e.Build(0, 0, 2646, 1323)), 100, 50),
                 {{50, 10, kBlue}, {50, 20, kRed}, {50, 30, kRed}, {50, 40, kRed}}, "pens");
}

TEST(Metafile, StockObjects)
{
    Emf e;
    e.Select(0x80000000u | 8).Select(0x80000000u | 2).Rec(43, {10, 10, 30, 30});  // null pen, gray brush
    e.Select(0x80000000u | 6).Select(0x80000000u | 5).Rec(43, {40, 10, 60, 30});  // white pen, null brush
    e.Select(0x80000000u | 7).Select(0x80000000u | 4).Rec(43, {70, 10, 90, 30});  // black pen and brush
    ExpectPixels(Play(Read(e.Build(0, 0, 2646, 1323)), 100, 50),
                 {{10, 10, 0x808080}, {28, 28, 0x808080}, {29, 29, kBack}, {40, 10, kWhite}, {50, 20, kBack},
                  {59, 29, kWhite}, {80, 20, kBlack}},
                 "stock");
}

TEST(Metafile, DibBlitsKeepTheirOrientation)
{
    const Bytes dib = Dib2x2();
    Bytes bits(dib.begin() + 40, dib.end());
    Bytes bmi(dib.begin(), dib.begin() + 40);
    Bytes tail = bmi;
    tail.insert(tail.end(), bits.begin(), bits.end());
    Emf e;
    // STRETCHDIBITS: whole 2 x 2 source onto (10,10) 20 x 20; then its top row alone (a
    // bottom-up source counts y from the last row) onto (50,10) 20 x 10.
    e.Rec(81, {0, 0, 0, 0, 10, 10, 0, 0, 2, 2, 80, 40, 120, int64_t(bits.size()), 0, gdi::SRCCOPY, 20, 20}, tail);
    e.Rec(81, {0, 0, 0, 0, 50, 10, 0, 1, 2, 1, 80, 40, 120, int64_t(bits.size()), 0, gdi::SRCCOPY, 20, 10}, tail);
    ExpectPixels(Play(Read(e.Build(0, 0, 2646, 1323)), 100, 50),
                 {{10, 10, kRed}, {29, 10, kBlue}, {10, 29, kGreen}, {29, 29, kWhite}, {30, 30, kBack},
                  {50, 10, kRed}, {69, 19, kBlue}, {50, 20, kBack}},
                 "EMF");

    Wmf w;
    std::vector<int> words = {int(gdi::SRCCOPY & 0xFFFF), int(gdi::SRCCOPY >> 16), 0, 2, 2, 0, 0, 20, 20, 10, 10};
    for (size_t i = 0; i < dib.size(); i += 2) words.push_back(dib[i] | dib[i + 1] << 8);
    w.Rec(0x0F43, words);  // STRETCHDIB
    words[5] = 1, words[3] = 1, words[7] = 10, words[9] = 10, words[10] = 50;  // the top row only
    w.Rec(0x0F43, words);
    ExpectPixels(Play(Read(w.Build(96, 0, 0, 100, 50)), 100, 50),
                 {{10, 10, kRed}, {29, 10, kBlue}, {10, 29, kGreen}, {29, 29, kWhite}, {50, 10, kRed},
                  {69, 19, kBlue}, {50, 20, kBack}},
                 "WMF");
}

TEST(Metafile, FileWrittenByLibEmf)
{
    const std::string path = testsupport::DataPath("metafile/libemf-shapes.emf");
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    const QByteArray b = f.readAll();
    const gfx::Metafile mf = Read(Bytes(b.begin(), b.end()));
    EXPECT_TRUE(mf.enhanced);
    EXPECT_EQ(mf.width, 80);
    EXPECT_EQ(mf.height, 40);
    // Its device has 3.2 px per mm, so its frame is 67.7 px wide mapped onto 80: x * 1.18.
    const QImage img = Play(mf, mf.width, mf.height);
    ExpectPixels(img,
                 {{20, 18, kRed}, {6, 6, kBlue}, {0, 0, kBack}, {56, 21, kGreen}, {41, 6, kBack}, {79, 39, kBack}},
                 "libEMF");
}

} // namespace
