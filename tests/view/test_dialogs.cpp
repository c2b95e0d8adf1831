// The five filter dialogs, driven through their own controls: sliders moved by keys and
// clicks, the contrast sliders pulling each other across 0, the settings loaded on show and
// stored only on OK, the frame effect's radio group and up-downs, and the single-colour
// dialog's chart, swatches, colour dialog, modes and read-out.
#include "FrameFixture.h"

#include "view/Bright.h"
#include "view/Contrast.h"
#include "view/Framing.h"
#include "view/MonoColor.h"
#include "view/RGB.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

constexpr TColor kButtonFace = static_cast<TColor>(0x8000000F);

void Keys(TControl* c, std::initializer_list<Qt::Key> keys)
{
    for (Qt::Key k : keys) QTest::keyClick(c->Widget(), k);
    testsupport::Settle();
}

// A click in the slider's groove near one end: a page toward that end.
void ClickBesideThumb(TTrackBar* t, bool right)
{
    QTest::mouseClick(t->Widget(), Qt::LeftButton, {}, QPoint(right ? t->Width - 4 : 4, t->Height / 2));
    testsupport::Settle();
}

void Press(TControl* c, QPoint at = QPoint(3, 3))
{
    QTest::mouseClick(c->Widget(), Qt::LeftButton, {}, at);
    testsupport::Settle();
}

// The pointer moving over a control of the dialog; sent to the control itself, since the
// headless platform hands a moved cursor to the main window beneath.
void Move(TControl* c, QPoint at)
{
    QMouseEvent e(QEvent::MouseMove, at, c->Widget()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c->Widget(), &e);
    testsupport::Settle();
}

std::string Text(TControl* c) { return c->Caption.get().str(); }

} // namespace

class DialogTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Start();
    }
    // Shows the dialog as its command does; `drive` acts while it is up and presses a button.
    template <class Form>
    static TModalResult Run(Form& form, const std::function<void(Form&)>& drive)
    {
        testsupport::ScriptedModals modals;
        modals.Expect([&](ModalCall& call) {
            EXPECT_EQ(call.form, &form);
            drive(form);
            return 0;
        });
        return form.ShowModal();
    }
    static void Ok(TButton* b) { QTest::mouseClick(b->Widget(), Qt::LeftButton); }
};

TEST_F(DialogTest, EveryDialogIsAsDesigned)
{
    TContrastForm contrast(FrameForm);
    TBrightForm bright(FrameForm);
    TRGBForm rgb(FrameForm);
    TFramingForm framing(FrameForm);
    TMonoColorForm mono(FrameForm);
    struct Case {
        TForm* form;
        const char* caption;
        int width, height;
        TButton *ok, *cancel;
        bool defaultAndCancel;
    };
    const Case cases[] = {
        {&contrast, "ｺﾝﾄﾗｽﾄ", 270, 200, contrast.Button1, contrast.Button2, true},
        {&bright, "明るさ", 270, 113, bright.Button1, bright.Button2, true},
        {&rgb, "RGB補正", 270, 261, rgb.Button1, rgb.Button2, true},
        {&framing, "額縁効果", 167, 197, framing.Button1, framing.Button2, false},
        {&mono, "単色表示", 152, 238, mono.Button2, mono.Button3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.form->Caption, c.caption);
        EXPECT_EQ(c.form->ClientWidth, c.width);
        EXPECT_EQ(c.form->ClientHeight, c.height);
        EXPECT_EQ(c.form->BorderStyle, bsDialog);
        EXPECT_EQ(c.form->Position, poScreenCenter);
        EXPECT_EQ(c.form->Font->Name, "ＭＳ Ｐゴシック");
        EXPECT_EQ(Text(c.ok), "OK");
        EXPECT_EQ(c.ok->ModalResult, mrOk);
        EXPECT_EQ(c.ok->Default, c.defaultAndCancel);
        EXPECT_FALSE(c.ok->Cancel);
        EXPECT_EQ(Text(c.cancel), "Cancel");
        EXPECT_EQ(c.cancel->ModalResult, mrCancel);
        EXPECT_EQ(c.cancel->Cancel, c.defaultAndCancel);
        EXPECT_FALSE(c.cancel->Default);
        // every control inside the client area
        for (int i = 0; i < c.form->ControlCount(); ++i) {
            TControl* k = c.form->Controls(i);
            EXPECT_GE(k->Left, 0) << k->Name.get().str();
            EXPECT_LE(k->Left + k->Width, c.width) << k->Name.get().str();
            EXPECT_LE(k->Top + k->Height, c.height) << k->Name.get().str();
        }
    }

    // The sliders as designed; labels above them and values beside them.
    const std::tuple<TTrackBar*, int, int, int> sliders[] = {
        {contrast.TrackBar1, 100, 10, 5}, {contrast.TrackBar2, 100, 10, 5}, {bright.TrackBar1, 100, 10, 5},
        {rgb.TrackBar1, 255, 15, 15}, {rgb.TrackBar2, 255, 15, 15}, {rgb.TrackBar3, 255, 15, 15}};
    for (auto [t, range, page, frequency] : sliders) {
        EXPECT_EQ(t->Min, -range);
        EXPECT_EQ(t->Max, range);
        EXPECT_EQ(t->Position, 0);
        EXPECT_EQ(t->LineSize, 5);
        EXPECT_EQ(t->PageSize, page);
        EXPECT_EQ(t->Frequency, frequency);
        EXPECT_EQ(t->TickMarks, tmBottomRight);
    }
    EXPECT_EQ(Text(contrast.Label1), "Brightness");
    EXPECT_EQ(Text(contrast.Label2), "Darkness");
    EXPECT_LT(contrast.Label1->Top, contrast.TrackBar1->Top);
    EXPECT_LT(contrast.Label2->Top, contrast.TrackBar2->Top);
    for (TPanel* p : {contrast.Panel1, contrast.Panel2}) {
        EXPECT_EQ(p->Width, 49);
        EXPECT_EQ(p->Height, 25);
        EXPECT_EQ(Text(p), "0");
        EXPECT_TRUE(TFontStyles(p->Font->Style).Contains(fsBold));
        EXPECT_GT(p->Left, contrast.TrackBar1->Left + contrast.TrackBar1->Width - 1);
    }
    for (TLabel* scale : {contrast.Label3, contrast.Label4}) {
        EXPECT_EQ(Text(scale).substr(0, 2), "LO");
        EXPECT_EQ(Text(scale).substr(Text(scale).size() - 2), "HI");
    }
    EXPECT_EQ(Text(rgb.Label1), "Red Element");
    EXPECT_EQ(Text(rgb.Label3), "Green Element");
    EXPECT_EQ(Text(rgb.Label5), "Blue Element");
    EXPECT_EQ(Text(rgb.Label2).substr(0, 4), "-255");

    EXPECT_EQ(framing.RadioGroup1->Items->Count, 2);
    EXPECT_EQ((*framing.RadioGroup1->Items)[0], "  右からの光  ");
    EXPECT_EQ((*framing.RadioGroup1->Items)[1], "  左からの光  ");
    EXPECT_EQ(framing.RadioGroup1->ItemIndex, 1);
    EXPECT_EQ(framing.UpDown1->Associate, framing.Edit1);
    EXPECT_EQ(framing.UpDown2->Associate, framing.Edit2);
    EXPECT_EQ(framing.UpDown2->Increment, 5);
    EXPECT_EQ(framing.Edit1->Text, "10");
    EXPECT_EQ(framing.Edit2->Text, "200");

    EXPECT_TRUE(mono.RadioButton2->Checked);
    EXPECT_FALSE(mono.RadioButton1->Checked);
    EXPECT_EQ(mono.RadioButton1->Parent.get(), mono.Panel1);
    EXPECT_EQ(mono.Panel4->Width, 20);
    EXPECT_EQ(mono.Panel5->Width, 25);
    EXPECT_EQ(mono.Panel5->Hint, "表示色");
    EXPECT_TRUE(mono.Panel5->ShowHint);
    EXPECT_EQ(mono.Label6->Caption, "255");
    // One chart for the dialog and the drawing bar.
    EXPECT_EQ(mono.Image1->Width, 45);
    EXPECT_EQ(mono.Image1->Height, 97);
    EXPECT_EQ(mono.Image1->Picture->Bitmap->Image(), FrameForm->Image2->Picture->Bitmap->Image());
}

// ---------------------------------------------------------------- contrast

TEST_F(DialogTest, ContrastShowsStoredValuesAsTheyAreAndStoresOnlyOnOk)
{
    // Opposite signs come only from the settings; loading them pulls nothing. Outside the
    // range the slider stands at its end and the panel shows the stored value.
    FrameForm->CfgContrastMax = 50;
    FrameForm->CfgContrastMin = -130;
    for (bool ok : {false, true}) {
        TContrastForm form(FrameForm);
        const TModalResult result = Run<TContrastForm>(form, [&](TContrastForm& f) {
            EXPECT_EQ(f.TrackBar1->Position, 50);
            EXPECT_EQ(f.TrackBar2->Position, -100);
            EXPECT_EQ(Text(f.Panel1), "50");
            EXPECT_EQ(Text(f.Panel2), "-130");
            Keys(f.TrackBar1, {Qt::Key_Right});
            EXPECT_EQ(Text(f.Panel1), "55");
            Ok(ok ? f.Button1 : f.Button2);
        });
        EXPECT_EQ(result, ok ? mrOk : mrCancel);
        // the moved slider pulled the other one over to its side
        EXPECT_EQ(FrameForm->CfgContrastMax, ok ? 55 : 50);
        EXPECT_EQ(FrameForm->CfgContrastMin, ok ? 55 : -130);
        FrameForm->CfgContrastMax = 50;
        FrameForm->CfgContrastMin = -130;
    }
}

TEST_F(DialogTest, ContrastSlidersPullEachOtherAcrossZero)
{
    struct Case {
        const char* what;
        int max, min;
        bool first;
        std::initializer_list<Qt::Key> keys;
        int expectMax, expectMin;
    };
    // Each key is one move of the slider.
    const Case cases[] = {
        {"+5 against -30 pulls it to +5", 0, -30, true, {Qt::Key_Right}, 5, 5},
        {"the other follows only across 0", 0, -30, true, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, 15, 5},
        {"End against -30 pulls it to the end", 0, -30, true, {Qt::Key_End}, 100, 100},
        {"to 0 leaves the other", 5, -30, true, {Qt::Key_Left}, 0, -30},
        {"the mirror: Darkness pulls Brightness", 30, 0, false, {Qt::Key_Left}, -5, -5},
        {"the same side pulls nothing", 30, 10, false, {Qt::Key_PageDown}, 30, 20},
        {"Home pulls to the other end", 40, 0, false, {Qt::Key_Home}, -100, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameForm->CfgContrastMax = c.max;
        FrameForm->CfgContrastMin = c.min;
        TContrastForm form(FrameForm);
        Run<TContrastForm>(form, [&](TContrastForm& f) {
            Keys(c.first ? f.TrackBar1 : f.TrackBar2, c.keys);
            EXPECT_EQ(f.TrackBar1->Position, c.expectMax);
            EXPECT_EQ(f.TrackBar2->Position, c.expectMin);
            EXPECT_EQ(Text(f.Panel1), std::to_string(c.expectMax));
            EXPECT_EQ(Text(f.Panel2), std::to_string(c.expectMin));
            EXPECT_EQ(f.Tag, 0);
            Ok(f.Button1);
        });
        EXPECT_EQ(FrameForm->CfgContrastMax, c.expectMax);
        EXPECT_EQ(FrameForm->CfgContrastMin, c.expectMin);
    }
}

// ---------------------------------------------------------------- one slider

TEST_F(DialogTest, BrightOffersEachKindsRangeAndStoresItsSetting)
{
    struct Case {
        int kind;
        int32_t TFrameForm::*setting;
        int stored, min, max, line, page, frequency;
        const char* caption;
        int shownPosition;
    };
    // Kinds 2 and 4 load values outside their ranges: the slider clamps, the panel does not.
    const Case cases[] = {
        {0, &TFrameForm::CfgBright, -40, -100, 100, 5, 10, 5, "明るさ", -40},
        {1, &TFrameForm::CfgEdge, 50, 0, 100, 5, 10, 5, "ｴｯｼﾞ強調", 50},
        {2, &TFrameForm::CfgMosaic, 1, 2, 50, 1, 2, 1, "ﾓｻﾞｲｸ", 2},
        {3, &TFrameForm::CfgMedian, 0, 0, 100, 5, 10, 5, "ﾉｲｽﾞ除去", 0},
        {4, &TFrameForm::CfgPoster, 9, 1, 7, 1, 1, 1, "ﾎﾟｽﾀﾘｾﾞｰｼｮﾝ", 7},
        {5, &TFrameForm::CfgSobel, 50, 0, 100, 5, 10, 5, "輪郭抽出", 50},
        {6, &TFrameForm::CfgPaintSobel, 100, 0, 100, 5, 10, 5, "輪郭描画", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        for (const Case& other : cases) FrameForm->*other.setting = other.stored;
        TBrightForm form(FrameForm);
        form.FilterKind = c.kind;
        int moved = 0;
        Run<TBrightForm>(form, [&](TBrightForm& f) {
            EXPECT_EQ(f.Caption, c.caption);
            EXPECT_EQ(f.TrackBar1->Min, c.min);
            EXPECT_EQ(f.TrackBar1->Max, c.max);
            EXPECT_EQ(f.TrackBar1->LineSize, c.line);
            EXPECT_EQ(f.TrackBar1->PageSize, c.page);
            EXPECT_EQ(f.TrackBar1->Frequency, c.frequency);
            EXPECT_EQ(f.TrackBar1->Position, c.shownPosition);
            EXPECT_EQ(Text(f.Panel1), std::to_string(c.stored));
            EXPECT_EQ(Text(f.Label1).find("LO"), 0u);
            // a line up, then a page by a click on the far side of the thumb
            Keys(f.TrackBar1, {Qt::Key_Right});
            const int up = std::min(c.max, c.shownPosition + c.line);
            const bool right = up < (c.min + c.max) / 2;
            ClickBesideThumb(f.TrackBar1, right);
            moved = right ? up + c.page : std::max(c.min, up - c.page);
            EXPECT_EQ(f.TrackBar1->Position, moved);
            EXPECT_EQ(Text(f.Panel1), std::to_string(moved));
            Ok(f.Button1);
        });
        for (const Case& other : cases)
            EXPECT_EQ(FrameForm->*other.setting, other.kind == c.kind ? moved : other.stored) << "kind " << other.kind;
    }
}

TEST_F(DialogTest, BrightStoresNothingOnCancelOrForAnUnknownKind)
{
    FrameForm->CfgBright = 30;
    {
        TBrightForm form(FrameForm);
        form.FilterKind = 0;
        EXPECT_EQ(Run<TBrightForm>(form, [](TBrightForm& f) {
                      Keys(f.TrackBar1, {Qt::Key_End});
                      EXPECT_EQ(Text(f.Panel1), "100");
                      Keys(f.TrackBar1, {Qt::Key_Escape});
                  }),
                  mrCancel);
        EXPECT_EQ(FrameForm->CfgBright, 30);
    }
    TBrightForm form(FrameForm);
    form.FilterKind = 7;
    Run<TBrightForm>(form, [](TBrightForm& f) {
        EXPECT_EQ(f.Caption, "明るさ");
        EXPECT_EQ(f.TrackBar1->Position, 0);
        EXPECT_EQ(Text(f.Panel1), "0");
        Keys(f.TrackBar1, {Qt::Key_PageDown});
        EXPECT_EQ(Text(f.Panel1), "10");
        Keys(f.TrackBar1, {Qt::Key_Return});
    });
    EXPECT_EQ(FrameForm->CfgBright, 30);
}

// ---------------------------------------------------------------- RGB

TEST_F(DialogTest, RgbSlidersShowTheirOwnValuesAndStoreOnOk)
{
    for (bool ok : {false, true}) {
        FrameForm->CfgRedElement = -255;
        FrameForm->CfgGreenElement = 300;
        FrameForm->CfgBlueElement = 0;
        TRGBForm form(FrameForm);
        Run<TRGBForm>(form, [&](TRGBForm& f) {
            EXPECT_EQ(f.TrackBar1->Position, -255);
            EXPECT_EQ(f.TrackBar2->Position, 255);
            EXPECT_EQ(Text(f.Panel2), "300");
            Keys(f.TrackBar1, {Qt::Key_Right});
            Keys(f.TrackBar2, {Qt::Key_PageUp});
            ClickBesideThumb(f.TrackBar3, true);
            EXPECT_EQ(Text(f.Panel1), "-250");
            EXPECT_EQ(Text(f.Panel2), "240");
            EXPECT_EQ(Text(f.Panel3), "15");
            Ok(ok ? f.Button1 : f.Button2);
        });
        EXPECT_EQ(FrameForm->CfgRedElement, ok ? -250 : -255);
        EXPECT_EQ(FrameForm->CfgGreenElement, ok ? 240 : 300);
        EXPECT_EQ(FrameForm->CfgBlueElement, ok ? 15 : 0);
    }
}

// ---------------------------------------------------------------- frame effect

TEST_F(DialogTest, FramingLoadsAndStoresTheLightWidthAndContrast)
{
    FrameForm->CfgFramingShape = false;
    FrameForm->CfgFramingWidth = 998;
    FrameForm->CfgFramingRatio = 150;
    TFramingForm form(FrameForm);
    Run<TFramingForm>(form, [](TFramingForm& f) {
        EXPECT_EQ(f.RadioGroup1->ItemIndex, 0);
        EXPECT_EQ(f.Edit1->Text, "998");
        EXPECT_EQ(f.Edit2->Text, "150");
        // the light from the left, the width up to its end, the contrast typed
        auto buttons = f.RadioGroup1->Widget()->findChildren<QRadioButton*>();
        ASSERT_EQ(buttons.size(), 2);
        QTest::mouseClick(buttons[1], Qt::LeftButton, {}, QPoint(4, buttons[1]->height() / 2));
        for (int i = 0; i < 3; ++i) QTest::mouseClick(f.UpDown1->Widget()->findChild<QToolButton*>("up"), Qt::LeftButton);
        f.Edit2->SetFocus();
        f.Edit2->SelectAll();
        QTest::keyClicks(f.Edit2->Widget(), "275");
        testsupport::Settle();
        EXPECT_EQ(f.RadioGroup1->ItemIndex, 1);
        EXPECT_EQ(f.Edit1->Text, "1000");
        Ok(f.Button1);
    });
    EXPECT_TRUE(FrameForm->CfgFramingShape);
    EXPECT_EQ(FrameForm->CfgFramingWidth, 1000);
    EXPECT_EQ(FrameForm->CfgFramingRatio, 275);

    // Cancel keeps the settings; the light from the left shows as item 1.
    TFramingForm again(FrameForm);
    Run<TFramingForm>(again, [](TFramingForm& f) {
        EXPECT_EQ(f.RadioGroup1->ItemIndex, 1);
        f.RadioGroup1->ItemIndex = 0;
        QTest::mouseClick(f.UpDown2->Widget()->findChild<QToolButton*>("down"), Qt::LeftButton);
        EXPECT_EQ(f.Edit2->Text, "270");
        Ok(f.Button2);
    });
    EXPECT_TRUE(FrameForm->CfgFramingShape);
    EXPECT_EQ(FrameForm->CfgFramingRatio, 275);
}

// Stored values outside the up-downs' ranges show as they are; OK gives values inside them,
// so the filter never divides by a width or contrast of 0.
TEST_F(DialogTest, FramingOutOfRangeSettingsShowAsTheyAreAndComeBackInRange)
{
    struct Case {
        int width, ratio;
        const char *typedWidth, *typedRatio;
        int storedWidth, storedRatio;
    };
    const Case cases[] = {
        {0, 0, nullptr, nullptr, 1, 105},
        {5000, -7, nullptr, nullptr, 1000, 105},
        {10, 200, "0", "abc", 10, 200},
        {10, 200, "1001", "104", 10, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.ratio));
        FrameForm->CfgFramingWidth = c.width;
        FrameForm->CfgFramingRatio = c.ratio;
        TFramingForm form(FrameForm);
        Run<TFramingForm>(form, [&](TFramingForm& f) {
            EXPECT_EQ(f.Edit1->Text, IntToStr(c.width));
            EXPECT_EQ(f.Edit2->Text, IntToStr(c.ratio));
            if (c.typedWidth) f.Edit1->Text = c.typedWidth;
            if (c.typedRatio) f.Edit2->Text = c.typedRatio;
            Ok(f.Button1);
        });
        EXPECT_EQ(FrameForm->CfgFramingWidth, c.storedWidth);
        EXPECT_EQ(FrameForm->CfgFramingRatio, c.storedRatio);
    }
}

// ---------------------------------------------------------------- single colour

class MonoColorTest : public DialogTest {
protected:
    static std::vector<std::string> ReadOut(TMonoColorForm& f) { return {Text(f.Label4), Text(f.Label5), Text(f.Label6)}; }
    static TColor Chart(TMonoColorForm& f, QPoint at) { return f.Image1->Picture->Bitmap->Canvas->Pixels[at.x()][at.y()]; }
    const QPoint onBlue{22, 32}, onRed{22, 0};
};

TEST_F(MonoColorTest, ShowsTheStoredModeAndColour)
{
    FrameForm->CfgMonoColor = 0x0A80FF;
    FrameForm->CfgMonochrome = false;
    TMonoColorForm tinted(FrameForm);
    Run<TMonoColorForm>(tinted, [&](TMonoColorForm& f) {
        EXPECT_TRUE(f.RadioButton2->Checked);
        EXPECT_FALSE(f.MonochromeMode);
        EXPECT_FALSE(f.ShowHex);
        EXPECT_EQ(f.ChosenColor, 0x0A80FF);
        EXPECT_EQ(f.Panel5->Color, 0x0A80FF);
        EXPECT_EQ(f.Panel4->Color, 0x0A80FF);
        EXPECT_EQ(ReadOut(f), (std::vector<std::string>{"255", "128", "10"}));
        Ok(f.Button3);
    });

    FrameForm->CfgMonochrome = true;
    TMonoColorForm grey(FrameForm);
    Run<TMonoColorForm>(grey, [&](TMonoColorForm& f) {
        EXPECT_TRUE(f.RadioButton1->Checked);
        EXPECT_FALSE(f.RadioButton2->Checked);
        EXPECT_TRUE(f.MonochromeMode);
        EXPECT_EQ(f.ChosenColor, 0x0A80FF);
        EXPECT_EQ(f.Panel5->Color, kButtonFace);
        EXPECT_EQ(f.Panel4->Color, kButtonFace);
        EXPECT_EQ(ReadOut(f), (std::vector<std::string>{"", "", ""}));
        // back to the tint: the stored colour returns
        Press(f.RadioButton2, QPoint(4, 8));
        EXPECT_FALSE(f.MonochromeMode);
        EXPECT_EQ(f.Panel5->Color, 0x0A80FF);
        EXPECT_EQ(f.Panel4->Color, 0x0A80FF);
        Ok(f.Button3);
    });
    EXPECT_TRUE(FrameForm->CfgMonochrome) << "Cancel stores nothing";
}

TEST_F(MonoColorTest, ChartSwatchesAndColourDialogChooseTheColour)
{
    FrameForm->CfgMonoColor = clBlue;
    FrameForm->CfgMonochrome = false;
    TMonoColorForm form(FrameForm);
    testsupport::ScriptedModals modals;
    modals.Expect([&](ModalCall& call) {
        TMonoColorForm& f = form;
        // Over the chart only the preview and the read-out follow.
        Move(f.Image1, onRed);
        EXPECT_EQ(f.Panel4->Color, Chart(f, onRed));
        EXPECT_EQ(f.Panel5->Color, clBlue);
        EXPECT_EQ(f.ChosenColor, clBlue);
        EXPECT_EQ(ReadOut(f), (std::vector<std::string>{"255", "0", "0"}));
        // A click chooses; passing over the chosen swatch brings the preview back to it.
        Press(f.Image1, QPoint(10, 70));
        const TColor picked = Chart(f, QPoint(10, 70));
        EXPECT_EQ(f.Panel5->Color, picked);
        EXPECT_EQ(f.ChosenColor, picked);
        Move(f.Image1, onBlue);
        EXPECT_EQ(f.Panel4->Color, clBlue);
        Move(f.Panel5, QPoint(5, 5));
        EXPECT_EQ(f.Panel4->Color, picked);
        // The colour dialog starts on the chosen colour; Cancel in it changes nothing.
        Press(f.Button1);
        EXPECT_EQ(f.ChosenColor, picked);
        Press(f.Button1);
        EXPECT_EQ(f.ChosenColor, 0x123456);
        EXPECT_EQ(f.Panel5->Color, 0x123456);
        EXPECT_EQ(f.Panel4->Color, 0x123456);
        EXPECT_EQ(ReadOut(f), (std::vector<std::string>{"86", "52", "18"}));
        Ok(f.Button2);
        return 0;
    });
    for (bool accept : {false, true})
        modals.Expect([&, accept](ModalCall& call) {
            EXPECT_EQ(call.kind, ModalCall::ColorDialog);
            EXPECT_EQ(call.dialog, form.ColorDialog1);
            EXPECT_EQ(form.ColorDialog1->Color, form.Panel5->Color.get());
            form.ColorDialog1->Color = accept ? 0x123456 : clYellow;
            return accept ? 1 : 0;
        });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(modals.AllAnswered());
    EXPECT_EQ(FrameForm->CfgMonoColor, 0x123456);
    EXPECT_FALSE(FrameForm->CfgMonochrome);
}

TEST_F(MonoColorTest, ReadOutSwitchesBetweenDecimalAndHex)
{
    FrameForm->CfgMonoColor = 0x0A00FF;
    FrameForm->CfgMonochrome = false;
    TMonoColorForm form(FrameForm);
    Run<TMonoColorForm>(form, [&](TMonoColorForm& f) {
        // anywhere on the read-out: its panel or any of its labels
        Press(f.Panel3, QPoint(50, 34));
        EXPECT_TRUE(f.ShowHex);
        EXPECT_EQ(ReadOut(f), (std::vector<std::string>{"FFH", "00H", "0AH"}));
        for (TLabel* l : {f.Label1, f.Label2, f.Label3, f.Label4, f.Label5, f.Label6}) {
            const bool before = f.ShowHex;
            Press(l, QPoint(1, 1));
            EXPECT_NE(f.ShowHex, before) << l->Name.get().str();
        }
        EXPECT_EQ(ReadOut(f), (std::vector<std::string>{"FFH", "00H", "0AH"}));
        Press(f.Label2, QPoint(1, 1));
        EXPECT_EQ(ReadOut(f), (std::vector<std::string>{"255", "0", "10"}));
        Press(f.Label2, QPoint(1, 1));
        Move(f.Image1, onBlue);
        EXPECT_EQ(ReadOut(f), (std::vector<std::string>{"00H", "00H", "FFH"})) << "the preview keeps the style";
        Ok(f.Button3);
    });
}

TEST_F(MonoColorTest, MonochromeIgnoresTheMouseAndKeepsTheChosenColour)
{
    FrameForm->CfgMonoColor = clRed;
    FrameForm->CfgMonochrome = false;
    TMonoColorForm form(FrameForm);
    Run<TMonoColorForm>(form, [&](TMonoColorForm& f) {
        Press(f.Image1, onBlue);
        Press(f.RadioButton1, QPoint(4, 8));
        EXPECT_TRUE(f.MonochromeMode);
        EXPECT_EQ(f.Panel5->Color, kButtonFace);
        EXPECT_EQ(f.Panel4->Color, kButtonFace);
        EXPECT_EQ(ReadOut(f), (std::vector<std::string>{"", "", ""}));
        // chart, swatch, "..." (no colour dialog is expected) and read-out do nothing
        Move(f.Image1, onRed);
        Press(f.Image1, onRed);
        Move(f.Panel5, QPoint(5, 5));
        Press(f.Button1);
        Press(f.Panel3, QPoint(50, 34));
        Press(f.Label4, QPoint(1, 1));
        EXPECT_FALSE(f.ShowHex);
        EXPECT_EQ(f.ChosenColor, clBlue);
        EXPECT_EQ(f.Panel5->Color, kButtonFace);
        EXPECT_EQ(f.Panel4->Color, kButtonFace);
        EXPECT_EQ(ReadOut(f), (std::vector<std::string>{"", "", ""}));
        // a click on the checked button changes nothing
        Press(f.RadioButton1, QPoint(4, 8));
        EXPECT_TRUE(f.MonochromeMode);
        Ok(f.Button2);
    });
    EXPECT_TRUE(FrameForm->CfgMonochrome);
    EXPECT_EQ(FrameForm->CfgMonoColor, clBlue) << "the last chosen colour";
}
