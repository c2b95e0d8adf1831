// The installer's window: its layout, the weekday picture fitted into its panel, the folder
// browser.
#include "SetupFixture.h"

#include <QImage>
#include <QLocale>

namespace {

struct Bounds {
    int left, top, width, height;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};
Bounds Of(TControl* c) { return {c->Left, c->Top, c->Width, c->Height}; }
void PrintTo(const Bounds& b, std::ostream* os) { *os << b.left << "," << b.top << " " << b.width << "x" << b.height; }

using Window = SetupTest;

TEST_F(Window, PanelsShareTheClientAndSmallSizesGiveNoNegativeOnes)
{
    Create();
    struct Case {
        int w, h;
        Bounds p1, p2, p3, p4;
        int edit;
    } cases[] = {
        {1024, 768, {0, 0, 614, 120}, {0, 120, 614, 620}, {614, 0, 410, 540}, {614, 540, 410, 200}, 378},
        {100, 60, {0, 0, 60, 120}, {0, 120, 60, 0}, {60, 0, 40, 0}, {60, 0, 40, 200}, 8},
    };
    for (const Case& c : cases) {
        FrameForm->ClientWidth = c.w;
        FrameForm->ClientHeight = c.h;
        FrameForm->ArrangePanels();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(Of(FrameForm->Panel1), c.p1);
        EXPECT_EQ(Of(FrameForm->Panel2), c.p2);
        EXPECT_EQ(Of(FrameForm->Panel3), c.p3);
        EXPECT_EQ(Of(FrameForm->Panel4), c.p4);
        EXPECT_EQ(FrameForm->Edit1->Width, c.edit);
    }
}

TEST_F(Window, APictureIsFittedIntoItsPanelNeverEnlarged)
{
    Create();
    const std::string big = Home() + "/big.bmp", small = Home() + "/small.bmp";
    ASSERT_TRUE(QImage(1000, 500, QImage::Format_RGB32).save(QString::fromStdString(big), "BMP"));
    ASSERT_TRUE(QImage(50, 40, QImage::Format_RGB32).save(QString::fromStdString(small), "BMP"));
    const Bounds before{8, 8, 81, 49};
    struct Case {
        const char* what;
        std::string file;
        int panelW, panelH;
        Bounds image;
    } cases[] = {
        {"larger than the panel", big, 400, 300, {8, 54, 384, 192}},
        {"smaller, centred at its own size", small, 400, 300, {175, 130, 50, 40}},
        {"a panel of no size", big, 0, 0, before},
        {"a panel narrower than its margins", big, 10, 300, before},
        {"no such file", Home() + "/none.bmp", 400, 300, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameForm->Image1->SetBounds(before.left, before.top, before.width, before.height);
        FrameForm->Panel2->SetBounds(0, 120, c.panelW, c.panelH);
        FrameForm->LoadPicture(c.file.c_str());
        EXPECT_EQ(Of(FrameForm->Image1), c.image);
    }
}

// The day's picture, by the locale's long day names; the kit reads the JPEG files.
TEST_F(Window, TheDaysPictureFollowsTheJapaneseDayNames)
{
    // Each day's picture of its own width: 10 + the day's number.
    for (int day = 0; day < 7; ++day)
        ASSERT_TRUE(QImage(10 + day, 20, QImage::Format_RGB32)
                        .save(QString::fromStdString(Source() + "Image" + std::to_string(day) + ".jpg"), "JPEG"));
    struct Case {
        QLocale::Language language;
        int y, m, d;
        int width; // of the picture shown; 0 for none
    } cases[] = {
        {QLocale::Japanese, 2026, 12, 27, 10}, // Sunday
        {QLocale::Japanese, 2026, 12, 30, 13}, // Wednesday
        {QLocale::Japanese, 2027, 1, 2, 16},   // Saturday
        {QLocale::English, 2026, 12, 27, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        QLocale::setDefault(QLocale(c.language));
        SetTodayForTesting(c.y, c.m, c.d);
        Create();
        FrameForm->ClientWidth = 800;
        FrameForm->ClientHeight = 600;
        FrameForm->FormResize(nullptr);
        const int shown = FrameForm->Image1->Picture->Bitmap->Width;
        EXPECT_EQ(shown, c.width);
        testsupport::ResetApplication();
        FrameForm = nullptr;
    }
    QLocale::setDefault(QLocale::system());
    SetTodayForTesting(0, 0, 0);
    for (int day = 0; day < 7; ++day) fs::remove(Source() + "Image" + std::to_string(day) + ".jpg");
}

TEST_F(Window, TheFolderBrowserSetsTheFolderOnlyWhenOneWithAPathIsChosen)
{
    Create();
    struct Case {
        const char* what;
        int accepted;
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"chosen", 1, "/srv/pictures", "/srv/pictures"},
        {"cancelled", 0, "/elsewhere", "/srv/pictures"},
        {"a virtual folder", 1, "", "/srv/pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScriptedModals modals;
        modals.Expect([&](vcl::ModalCall& call) {
            EXPECT_EQ(call.kind, vcl::ModalCall::FolderBrowser);
            EXPECT_EQ(call.text, "フォルダを選択して下さい。");
            *call.value = c.chosen;
            return c.accepted;
        });
        FrameForm->Button3Click(nullptr);
        EXPECT_EQ(FrameForm->Edit1->Text, c.expected);
        EXPECT_TRUE(modals.AllAnswered());
    }
}

} // namespace
