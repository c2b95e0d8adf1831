// TImage: auto size, stretched and plain painting, mouse events in the control's coordinates.
#include "vcl/ExtImage.h"
#include "vcl/FormReader.h"
#include "vcl/Forms.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// A form that holds the image under test; built from resource text when given one.
class TImageHost : public TForm {
public:
    VCL_CLASS(TImageHost)
    explicit TImageHost(const std::string& text = {}) : TForm(Application)
    {
        if (!text.empty()) {
            InitFormText(text, "image.dfm");
            image = dynamic_cast<TImage*>(FindComponent("Image1"));
        } else {
            image = new TImage(this);
            image->Parent = this;
        }
    }
    TImage* image = nullptr;
};

// A w x h bitmap whose pixel (x, y) is colours[y * w + x].
std::unique_ptr<TBitmap> Pattern(int w, int h, const std::vector<TColor>& colours)
{
    auto b = std::make_unique<TBitmap>();
    b->Width = w;
    b->Height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->Canvas->Pixels[x][y] = colours[size_t(y * w + x)];
    return b;
}

TColor At(const QImage& img, int x, int y)
{
    const QColor c = img.pixelColor(x, y);
    return static_cast<TColor>(RGB(c.red(), c.green(), c.blue()));
}

// The rectangles of the paint events a widget gets.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* w) { w->installEventFilter(this); }
    std::vector<QRect> rects;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(e)->rect());
        return false;
    }
};

// What the screen shows of the control.
QImage OnScreen(TImage* im)
{
    QWidget* top = im->Widget()->window();
    const QPoint at = im->Widget()->mapTo(top, QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(top->winId(), at.x(), at.y(), im->Width, im->Height).toImage();
}

} // namespace

TEST(Image, AutoSizeFollowsThePicture)
{
    TImageHost host;
    TImage* im = host.image;
    im->SetBounds(3, 4, 24, 24);
    im->AutoSize = true;
    EXPECT_EQ(im->Width, 24) << "an empty picture leaves the size alone";
    auto b = Pattern(7, 5, std::vector<TColor>(35, clRed));
    im->Picture->Bitmap = b.get();
    EXPECT_EQ(im->Width, 7);
    EXPECT_EQ(im->Height, 5);
    EXPECT_EQ(im->Left, 3);
    im->Picture->Bitmap->Width = 9;
    EXPECT_EQ(im->Width, 9);

    im->AutoSize = false;
    im->Picture->Bitmap->Height = 20;
    EXPECT_EQ(im->Height, 5);
    im->AutoSize = true;
    EXPECT_EQ(im->Height, 20);
    EXPECT_EQ(im->Canvas.get(), im->Picture->Bitmap->Canvas);
}

TEST(Image, CanvasOfAnEmptyImageIsABitmapOfTheControlsSize)
{
    TImageHost host;
    TImage* im = host.image;
    im->SetBounds(0, 0, 6, 4);
    im->Canvas->Pixels[5][3] = clRed;
    EXPECT_EQ(im->Picture->Bitmap->Width, 6);
    EXPECT_EQ(im->Picture->Bitmap->Height, 4);
    EXPECT_EQ(im->Picture->Bitmap->Canvas->Pixels[0][0], clWhite);
    EXPECT_EQ(im->Picture->Bitmap->Canvas->Pixels[5][3], clRed);

    TIcon icon(gfx::IconImage{QImage(2, 2, QImage::Format_RGB32), QImage(2, 2, QImage::Format_Mono)});
    im->Picture->Graphic = &icon;
    EXPECT_THROW(im->Canvas->Pixels[0][0] = clRed, EInvalidOperation);
}

TEST(Image, PaintsStretchedOrAtItsOwnSize)
{
    TImageHost host;
    TImage* im = host.image;
    auto b = Pattern(2, 2, {clRed, clLime, clBlue, clYellow});
    im->Picture->Bitmap = b.get();
    im->SetBounds(0, 0, 4, 6);

    im->Stretch = true;
    QImage shot = im->Widget()->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(4, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(shot, x, y), (y < 3 ? (x < 2 ? clRed : clLime) : (x < 2 ? clBlue : clYellow)))
                << x << "," << y;

    im->Stretch = false;
    shot = im->Widget()->grab().toImage();
    EXPECT_EQ(At(shot, 0, 0), clRed);
    EXPECT_EQ(At(shot, 1, 0), clLime);
    EXPECT_EQ(At(shot, 1, 1), clYellow);
    EXPECT_NE(At(shot, 2, 0), clLime) << "no stretching without Stretch";

    // Drawing on the canvas shows at the next paint.
    im->Canvas->Pixels[0][0] = clAqua;
    shot = im->Widget()->grab().toImage();
    EXPECT_EQ(At(shot, 0, 0), clAqua);
}

TEST(Image, UpdateRepaintsWhatABlitOrAFillDrewAndNoMore)
{
    // Where the picture's part (4, 6)-(14, 12) of a 40 x 30 picture shows on the control.
    struct Case {
        const char* name;
        bool stretch, center;
        QSize control;
        QRect shown;
    };
    const Case cases[] = {
        {"own size", false, false, {60, 50}, QRect(4, 6, 10, 6)},
        {"centred", false, true, {60, 50}, QRect(14, 16, 10, 6)},
        {"stretched", true, false, {80, 60}, QRect(8, 12, 20, 12)},
    };
    for (const Case& c : cases)
        for (const bool blit : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (blit ? ", blit" : ", fill"));
            TImageHost host;
            TImage* im = host.image;
            im->SetBounds(0, 0, c.control.width(), c.control.height());
            im->Stretch = c.stretch;
            im->Center = c.center;
            TBitmap white;
            white.Width = 40;
            white.Height = 30;
            im->Picture->Bitmap = &white;
            host.Show();
            QCoreApplication::processEvents();

            PaintLog log(im->Widget());
            TCanvas* canvas = im->Canvas;
            canvas->Brush->Color = clRed;
            if (blit) {
                TBitmap red;
                red.Width = 10;
                red.Height = 6;
                red.Canvas->Brush->Color = clRed;
                red.Canvas->FillRect(Rect(0, 0, 10, 6));
                canvas->CopyRect(Rect(4, 6, 14, 12), red.Canvas, Rect(0, 0, 10, 6));
            } else {
                canvas->FillRect(Rect(4, 6, 14, 12));
            }
            im->Update();
            ASSERT_EQ(log.rects.size(), 1u) << "one paint, at once";
            EXPECT_TRUE(log.rects[0].contains(c.shown));
            EXPECT_TRUE(c.shown.adjusted(-2, -2, 2, 2).contains(log.rects[0]))
                << "painted " << log.rects[0].width() << " x " << log.rects[0].height() << " of the control";
            const QImage screen = OnScreen(im);
            EXPECT_EQ(At(screen, c.shown.left(), c.shown.top()), clRed);
            EXPECT_EQ(At(screen, c.shown.right(), c.shown.bottom()), clRed);
            EXPECT_EQ(At(screen, c.shown.right() + 1, c.shown.bottom() + 1), clWhite);

            // A change the canvas cannot place repaints the whole control.
            canvas->Pixels[0][0] = clRed;
            im->Update();
            ASSERT_EQ(log.rects.size(), 2u);
            EXPECT_EQ(log.rects[1], QRect(QPoint(0, 0), c.control));
        }
}

TEST(Image, MouseEventsUseTheControlsCoordinates)
{
    TImageHost host;
    TImage* im = host.image;
    im->SetBounds(10, 20, 50, 40);
    host.Show();
    std::vector<std::string> log;
    im->OnMouseDown = [&](TObject* s, TMouseButton b, TShiftState, int x, int y) {
        EXPECT_EQ(s, im);
        log.push_back("down " + std::to_string(b == mbLeft) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    im->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    im->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    im->OnClick = [&](TObject*) { log.push_back("click"); };
    im->OnDblClick = [&](TObject*) { log.push_back("dblclick"); };

    QWidget* w = im->Widget();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseMove(w, QPoint(6, 7));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(6, 7));
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 3,4", "move 6,7", "click", "up 6,7"}));

    log.clear();
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(8, 9));
    EXPECT_NE(std::find(log.begin(), log.end(), "dblclick"), log.end());
}

TEST(Image, FormResourcesSetItsProperties)
{
    TImageHost host("object F: TImageHost\n"
                    "  object Image1: TImage\n"
                    "    Left = 8\n    Top = 8\n    Width = 81\n    Height = 49\n"
                    "    AutoSize = False\n    Stretch = True\n    Center = False\n"
                    "    Transparent = True\n    IncrementalDisplay = True\n"
                    "  end\n"
                    "end\n");
    ASSERT_NE(host.image, nullptr);
    EXPECT_TRUE(host.image->Stretch);
    EXPECT_FALSE(host.image->AutoSize);
    EXPECT_TRUE(host.image->Transparent);
    EXPECT_EQ(host.image->Width, 81);
    EXPECT_EQ(host.image->Parent.get(), &host);
}
