// The grid and its cells: geometry, the frame and the mark, where pictures go and how they scale.
#include "ListFixture.h"

#include "TestSupport.h"
#include "win/PlatformDir.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>


namespace {

constexpr QRgb kFace = 0xFFC0C0C0;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kBlue = 0xFF0000FF;

// A picture whose every pixel tells where it is, so a scaled copy shows which pixels it took.
QImage Pattern(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4 | (y >> 8)) & 0x7F));
    return image;
}

// A 16 x 16 icon of one bit per pixel, all black and opaque, padded to `bytes`.
QByteArray BlackIcon(int bytes)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(1);
    out << quint8(16) << quint8(16) << quint8(2) << quint8(0) << quint16(1) << quint16(1) << quint32(176) << quint32(22);
    out << quint32(40) << qint32(16) << qint32(32) << quint16(1) << quint16(1) << quint32(0) << quint32(128)
        << qint32(0) << qint32(0) << quint32(2) << quint32(0);
    out << quint32(0) << quint32(0x00FFFFFF);
    for (int i = 0; i < 128; ++i) out << quint8(0);
    data.append(QByteArray(bytes - data.size(), '\0'));
    return data;
}

// A placeable metafile of w x h pixels that draws nothing.
QByteArray EmptyWmf(int w, int h)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint16 head[10] = {0xCDD7, 0x9AC6, 0, 0, 0, quint16(w), quint16(h), 96, 0, 0};
    quint16 sum = 0;
    for (quint16 v : head) {
        out << v;
        sum ^= v;
    }
    out << sum;
    out << quint16(1) << quint16(9) << quint16(0x300) << quint32(9 + 3) << quint16(0) << quint32(3) << quint16(0);
    out << quint32(3) << quint16(0);
    return data;
}

} // namespace

TEST_F(ListTest, GridOfSevenColumnsAndItsClientWithinFourFifthsOfTheScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_EQ(screen, QSize(800, 800)) << "the cases below are worked out for this screen";
    struct Case {
        int files, size, width;
        QSize grid, client;
    } cases[] = {
        {15, 80, 700, {630, 315}, {630, 315}},
        {140, 80, 700, {630, 2100}, {630, 630}},  // 20 rows: 640 holds 6 of 105
        {1, 700, 710, {710, 725}, {450, 425}},    // one cell wider and higher than four fifths
        {0, 80, 700, {630, 105}, {630, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        QTemporaryDir folder;
        for (int i = 0; i < c.files; ++i) QFile(folder.filePath(QString("f%1.bmp").arg(i, 3, 10, QChar('0')))).open(QIODevice::WriteOnly);
        FrameForm->CfgListSize = c.size;
        FrameForm->CfgMaxImageWidth = c.width;
        testsupport::ScriptedModals modals;
        modals.Expect([&](vcl::ModalCall& call) {
            auto* d = dynamic_cast<TOpenDialog*>(call.dialog);
            d->FileName = folder.filePath("x").toStdString().c_str();
            d->FilterIndex = 1;
            return 1;
        });
        FrameForm->View1->Click();
        testsupport::Settle();
        ASSERT_TRUE(ListForm);
        EXPECT_EQ(Grid().size(), c.grid);
        EXPECT_EQ(QSize(ListForm->Image1->Width, ListForm->Image1->Height), c.grid);
        EXPECT_EQ(QSize(ListForm->ClientWidth, ListForm->ClientHeight), c.client);
        FrameForm->View1->Click(); // closes it
        testsupport::Settle();
        EXPECT_FALSE(FrameForm->ListOpen);
    }
}

TEST_F(ListTest, AStoredSizePairWithoutAColumnIsClampedOnOpening)
{
    Bytes("a.bmp", 1);
    FrameForm->CfgListSize = 300;
    FrameForm->CfgMaxImageWidth = 100;
    OpenList(1);
    ASSERT_TRUE(ListForm);
    EXPECT_EQ(ListForm->MaxGridWidth, 310);
    EXPECT_EQ(ListForm->Columns, 1);
}

TEST_F(ListTest, AnEmptyCellHasItsFrameBackgroundAndCaptionAndTheMarkOnlyAroundTheBox)
{
    Bytes("photo.jpg", 2000); // no reader takes it: an empty cell
    OpenList(2);
    ASSERT_TRUE(ListForm);
    const int s = 80;
    QImage cell = Cell(0);
    const std::pair<QPoint, QRgb> frame[] = {
        {{0, 0}, kWhite},         {{1, 1}, kWhite},          {{0, 50}, kWhite},        {{50, 1}, kWhite},
        {{s + 8, 50}, kBlack},    {{s + 7, 50}, kBlack},     {{50, s + 23}, kBlack},   {{50, s + 22}, kBlack},
        {{0, s + 23}, kBlack},    {{s + 8, 1}, kBlack},      {{s + 8, 0}, kWhite},      {{2, 2}, kFace},          {{40, 40}, kFace},
    };
    for (auto [p, colour] : frame) EXPECT_EQ(cell.pixel(p), colour) << p.x() << "," << p.y();
    EXPECT_EQ(Grid().pixel(s + 9, 10), kFace) << "the gutter keeps the background";
    EXPECT_EQ(Grid().pixel(10, s + 24), kFace);
    EXPECT_EQ(ListForm->SizeList->Strings[0], "  2KB");
    // The caption is drawn: some pixel of the caption band is not background.
    bool text = false;
    for (int y = s + 7; y < s + 22; ++y)
        for (int x = 5; x < s + 5; ++x) text = text || cell.pixel(x, y) != kFace;
    EXPECT_TRUE(text);

    Click(0);
    cell = Cell(0);
    const std::pair<QPoint, QRgb> marked[] = {
        {{2, 2}, kBlue},      {{s + 6, 4}, kBlue},  {{3, 50}, kBlue},      {{s + 6, 50}, kBlue},
        {{s + 5, 5}, kBlue},  {{2, s + 21}, kBlue}, {{40, 40}, kFace},     {{5, 5}, kFace},
        {{s + 4, s + 4}, kFace}, {{1, 1}, kWhite}, {{s + 7, 50}, kBlack}, {{50, s + 22}, kBlack},
    };
    for (auto [p, colour] : marked) EXPECT_EQ(cell.pixel(p), colour) << p.x() << "," << p.y();
    Click(0, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Cell(0).pixel(3, 50), kFace) << "unselected: the mark in the background colour";
}

// Each dot of a caption stands clear of the letter after it: ".JPG" does not read "JPG".
TEST_F(ListTest, CaptionsShowTheDotsOfTheirNames)
{
    const std::vector<std::string> names = {"DSC_1234.JPG", "IMG_0001.JPG", "my.photo.jpg"};
    for (const std::string& n : names) Bytes(n, 2000);
    OpenList(8);
    ASSERT_TRUE(ListForm);
    ASSERT_EQ(Names(), names);
    const int s = ListForm->ThumbSize;
    // The ink of a text drawn alone where the caption starts, in the caption's font.
    const auto alone = [&](const std::string& text) {
        TBitmap b;
        b.Width = s + 9;
        b.Height = s + 24;
        b.Canvas->Font->Assign(*ListForm->FontDialog1->Font);
        b.Canvas->TextOut(5, s + 7, text.c_str());
        return b.Image().copy();
    };
    const auto ink = [](const QImage& image, QPoint p) { return image.rect().contains(p) && image.pixel(p) == kBlack; };
    for (size_t i = 0; i < names.size(); ++i) {
        const QImage cell = Cell(static_cast<int>(i));
        for (size_t dot = names[i].find('.'); dot != std::string::npos; dot = names[i].find('.', dot + 1)) {
            SCOPED_TRACE(names[i] + " at " + std::to_string(dot));
            const QImage before = alone(names[i].substr(0, dot)), with = alone(names[i].substr(0, dot + 1));
            int pixels = 0;
            for (int y = 0; y < cell.height(); ++y)
                for (int x = 0; x < cell.width(); ++x) {
                    if (!ink(with, {x, y}) || ink(before, {x, y})) continue;
                    ++pixels; // of the dot
                    EXPECT_TRUE(ink(cell, {x, y})) << "the dot is drawn at " << x << "," << y;
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy) {
                            const QPoint n(x + dx, y + dy);
                            EXPECT_FALSE(ink(cell, n) && !ink(with, n)) << "the next letter touches the dot at " << n.x() << "," << n.y();
                        }
                }
            EXPECT_GT(pixels, 0) << "the dot has ink of its own";
        }
    }
}

TEST_F(ListTest, PicturesAreScaledAndCroppedIntoTheBoxByNearestNeighbour)
{
    struct Case {
        const char* name;
        int w, h, mode;
        QRect dest, source;
    } cases[] = {
        {"a.bmp", 60, 40, 0, {15, 25, 60, 40}, {0, 0, 60, 40}},
        {"b.bmp", 200, 100, 0, {5, 25, 80, 40}, {0, 0, 200, 100}},
        {"c.bmp", 100, 200, 0, {25, 5, 40, 80}, {0, 0, 100, 200}},
        {"d.bmp", 200, 50, 1, {20, 20, 50, 50}, {75, 0, 50, 50}},
        {"e.bmp", 300, 200, 1, {5, 5, 80, 80}, {50, 0, 200, 200}},
        {"f.bmp", 50, 70, 1, {20, 10, 50, 70}, {0, 0, 50, 70}},
        {"g.bmp", 90, 300, 1, {5, 5, 80, 80}, {0, 105, 90, 90}},
        {"h.bmp", 200, 100, 2, {}, {}},
    };
    for (const Case& c : cases) Picture(c.name, Pattern(c.w, c.h));
    for (int mode : {0, 1, 2}) {
        FrameForm->CfgListSquare = mode;
        OpenList(1);
        ASSERT_TRUE(ListForm);
        for (int i = 0; i < ListForm->FileCount; ++i) {
            const Case& c = cases[i];
            if (c.mode != mode) continue;
            SCOPED_TRACE(c.name);
            const QImage cell = Cell(i), source = Pattern(c.w, c.h);
            int wrong = 0;
            for (int y = 5; y < 85; ++y)
                for (int x = 5; x < 85; ++x) {
                    QRgb expected = kFace;
                    if (c.dest.contains(x, y)) {
                        const int sx = c.source.x() + (x - c.dest.x()) * c.source.width() / c.dest.width();
                        const int sy = c.source.y() + (y - c.dest.y()) * c.source.height() / c.dest.height();
                        expected = source.pixel(sx, sy);
                    }
                    wrong += cell.pixel(x, y) != expected;
                }
            EXPECT_EQ(wrong, 0);
        }
        EXPECT_EQ(ListForm->Square1->Checked, mode == 1);
        FrameForm->View1->Click();
        testsupport::Settle();
    }
}

TEST_F(ListTest, IconSidesFollowTheFileSizeAndCursorsAre32)
{
    const std::pair<const char*, int> icons[] = {{"a.ico", 318}, {"b.ico", 766}, {"c.ico", 767}};
    for (auto [name, bytes] : icons) {
        QFile f(QString::fromStdString(Folder() + name));
        f.open(QIODevice::WriteOnly);
        f.write(BlackIcon(bytes));
    }
    OpenList(4);
    ASSERT_TRUE(ListForm);
    ASSERT_EQ(ListForm->FileCount, 3);
    const int sides[] = {16, 32, 48};
    for (int i = 0; i < 3; ++i) {
        const int side = sides[i], at = 5 + (80 - side) / 2;
        const QImage cell = Cell(i);
        EXPECT_EQ(cell.pixel(at, at), kBlack) << side;
        EXPECT_EQ(cell.pixel(at + side - 1, at + side - 1), kBlack) << side;
        EXPECT_EQ(cell.pixel(at - 1, at), kFace) << side;
        EXPECT_EQ(cell.pixel(at + side, at), kFace) << side;
    }
}

TEST_F(ListTest, TwoMetafilesDrawEachOnItsOwnBackground)
{
    ASSERT_TRUE(QFile::copy(QString::fromStdString(testsupport::DataFile("metafile/libemf-shapes.emf")),
                            QString::fromStdString(Folder() + "a.emf")));
    QFile f(QString::fromStdString(Folder() + "b.wmf"));
    f.open(QIODevice::WriteOnly);
    f.write(EmptyWmf(40, 20));
    f.close();
    OpenList(6);
    ASSERT_TRUE(ListForm);
    ASSERT_EQ(ListForm->FileCount, 2);
    int drawn = 0, leftOver = 0;
    const QImage first = Cell(0), second = Cell(1);
    for (int y = 5; y < 85; ++y)
        for (int x = 5; x < 85; ++x) {
            drawn += first.pixel(x, y) != kFace;
            leftOver += second.pixel(x, y) != kFace;
        }
    EXPECT_GT(drawn, 100) << "the shapes of the first";
    EXPECT_EQ(leftOver, 0) << "nothing of the first in the second";
}

TEST_F(ListTest, AJpgThatOnlyAPluginReadsStillGetsItsThumbnail)
{
    const QString built = QCoreApplication::applicationDirPath() + "/plugins/reader.spi";
    ASSERT_TRUE(QFile::copy(built, QString::fromStdString(win::WindowsFolder() + "/System/a.spi")));
    FrameForm->FindPlugins();
    QFile f(QString::fromStdString(Folder() + "p.jpg"));
    f.open(QIODevice::WriteOnly);
    f.write("ZTST and not a JPEG at all");
    f.close();
    OpenList(2);
    ASSERT_TRUE(ListForm);
    // The plug-in's 3 x 2 picture, 1:1 in the middle of the box: red, green, 0x102030 on top.
    const QImage cell = Cell(0);
    EXPECT_EQ(cell.pixel(5 + 38, 5 + 39), 0xFFFF0000u);
    EXPECT_EQ(cell.pixel(5 + 39, 5 + 39), 0xFF00FF00u);
    EXPECT_EQ(cell.pixel(5 + 40, 5 + 40), 0xFF000000u);
}
