// The colour-count reduction: its dialog and settings, what the kit is handed, the picture
// drawn back (zoomed or with a selection), the undo step, and a missing kit.
#include "ViewFixture.h"

#include "frame/ImagingKit.h"
#include "graphics/BmpCodec.h"
#include "imgkit/Quantize.h"
#include "view/Reduce.h"
#include "win/Memory.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Answer = testsupport::ScriptedModals::Answer;

// What the command handed the kit, recorded on the way to the real kit.
struct KitCall {
    int bits, fixed, dither;
    std::string title, text;
    QImage picture;
};
std::vector<KitCall> calls;
ImgKitConvertColorProc realConvert = nullptr;

uint32_t Recording(win::HGLOBAL dib, int bits, int fixed, int dither, const char* title, const char* text)
{
    KitCall call{bits, fixed, dither, title, text, {}};
    const auto* data = static_cast<const uint8_t*>(win::GlobalLock(dib));
    gfx::DecodeDib(data, win::GlobalSize(dib), call.picture);
    win::GlobalUnlock(dib);
    calls.push_back(call);
    return realConvert ? realConvert(dib, bits, fixed, dither, title, text) : 0;
}

// The dialog as the user leaves it: `set` acts on its controls, then OK or Cancel.
Answer Dialog(TModalResult button, std::function<void(TReduceForm&)> set = {})
{
    return [button, set](ModalCall& c) {
        auto* d = dynamic_cast<TReduceForm*>(c.form);
        if (!d) {
            ADD_FAILURE() << "not the reduction dialog: " << c.text.str();
            return 0;
        }
        EXPECT_EQ(d, ReduceForm);
        if (set) set(*d);
        c.form->ModalResult = button;
        return int(button);
    };
}

std::set<QRgb> Colours(const QImage& image)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y) & 0xFFFFFF);
    return seen;
}

const std::set<QRgb> kBlackWhite = {0x000000, 0xFFFFFF};

class ReduceTest : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        calls.clear();
        realConvert = pImgKitConvertColor;
        ASSERT_NE(realConvert, nullptr) << "the imaging kit did not load";
        pImgKitConvertColor = Recording;
    }
    void TearDown() override
    {
        pImgKitConvertColor = realConvert;
        UndoFixture::TearDown();
    }
    // Grey ramps from black to white, 8 columns each, left to right.
    TViewForm* Ramp(int w, int h)
    {
        TViewForm* v = NewPicture(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int g = x % 8 * 255 / 7;
                v->Image1->Canvas->Pixels[x][y] = TColor(g | g << 8 | g << 16);
            }
        v->UpdateImageState(true);
        return v;
    }
    static void Reduce(TViewForm* v, Answer answer)
    {
        testsupport::ScriptedModals modals;
        modals.Expect(std::move(answer));
        v->Reduce1Click(v);
        EXPECT_TRUE(modals.AllAnswered());
        EXPECT_EQ(modals.Shown().size(), 1u) << "a message after the dialog";
    }
};

} // namespace

TEST_F(ReduceTest, TheDialogIsAsDesigned)
{
    TReduceForm d(FrameForm);
    EXPECT_EQ(d.Caption, "色数の変更");
    EXPECT_EQ(d.ClientWidth, 248);
    EXPECT_EQ(d.ClientHeight, 261);
    EXPECT_EQ(d.BorderStyle, bsDialog);
    EXPECT_EQ(d.Position, poScreenCenter);
    const struct {
        TControl* control;
        const char* caption;
        int left, top, width, height;
    } controls[] = {
        {d.Label1, "ピクセル当たりのビット数", 8, 8, -1, -1}, // sized to their text
        {d.Panel1, nullptr, 8, 24, 233, 105},
        {d.RadioButton1, "１ビット  （白黒２値）", 8, 8, -1, 17},
        {d.RadioButton2, "4ビット  （１６色カラー）", 8, 32, -1, 17},
        {d.RadioButton3, "8ビット  （25６色カラー）", 8, 56, -1, 17},
        {d.RadioButton4, "24ビット （１６70万色カラー）", 8, 80, -1, 17},
        {d.Label2, "オプション", 8, 136, -1, -1},
        {d.Panel2, nullptr, 8, 152, 233, 56},
        {d.CheckBox1, "固定パレットを使用する。", 8, 8, 161, 17},
        {d.CheckBox2, "ディザリング（誤差拡散法）を行なう。", 8, 32, 217, 17},
        {d.Button1, "OK", 24, 224, 57, 25},
        {d.Button2, "Cancel", 120, 224, 57, 25},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control->Name.get().str());
        if (c.caption) {
            EXPECT_EQ(c.control->Caption.get(), c.caption);
        }
        EXPECT_EQ(c.control->Left, c.left);
        EXPECT_EQ(c.control->Top, c.top);
        if (c.width >= 0) {
            EXPECT_EQ(c.control->Width, c.width);
        }
        if (c.height >= 0) {
            EXPECT_EQ(c.control->Height, c.height);
        }
    }
    for (TControl* radio : {d.RadioButton1, d.RadioButton2, d.RadioButton3, d.RadioButton4})
        EXPECT_EQ(radio->Parent.get(), d.Panel1);
    EXPECT_EQ(d.CheckBox1->Parent.get(), d.Panel2);
    EXPECT_TRUE(d.Button1->Default);
    EXPECT_EQ(d.Button1->ModalResult, mrOk);
    EXPECT_TRUE(d.Button2->Cancel);
    EXPECT_EQ(d.Button2->ModalResult, mrCancel);
}

TEST_F(ReduceTest, TheSettingsShowAndTheKitGetsTheChosenDepth)
{
    TViewForm* v = Ramp(40, 30);
    const struct Case {
        int32_t stored;
        bool pallet, dither;
        TModalResult button;
        int checked;    // radio button 1..4 checked on show
        int32_t after;  // CfgReduceColor afterwards
        const char* text; // handed to the kit; null: no call
    } cases[] = {
        {1, false, false, mrOk, 1, 1, "白黒2値"},       // the defaults
        {24, true, true, mrOk, 4, 24, "1670万色カラー"},
        {4, true, false, mrOk, 2, 4, "16色カラー"},
        {8, false, true, mrOk, 3, 8, "256色カラー"},
        {2, false, false, mrCancel, 1, 1, nullptr},     // unknown depths become 1, even on Cancel
        {8, true, true, mrCancel, 3, 8, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", button " << c.button);
        FrameForm->CfgReduceColor = c.stored;
        FrameForm->CfgReducePallet = c.pallet;
        FrameForm->CfgReduceDither = c.dither;
        calls.clear();
        Reduce(v, Dialog(c.button, [&](TReduceForm& d) {
                   TRadioButton* radios[] = {d.RadioButton1, d.RadioButton2, d.RadioButton3, d.RadioButton4};
                   for (int i = 0; i < 4; ++i) EXPECT_EQ(radios[i]->Checked, i + 1 == c.checked) << i + 1;
                   EXPECT_EQ(d.CheckBox1->Checked, c.pallet);
                   EXPECT_EQ(d.CheckBox2->Checked, c.dither);
               }));
        EXPECT_EQ(FrameForm->CfgReduceColor, c.after);
        EXPECT_EQ(FrameForm->CfgReducePallet, c.pallet);
        EXPECT_EQ(FrameForm->CfgReduceDither, c.dither);
        EXPECT_EQ(ReduceForm, nullptr);
        if (!c.text) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].bits, c.after);
        EXPECT_EQ(calls[0].fixed, c.pallet ? 1 : 0);
        EXPECT_EQ(calls[0].dither, c.dither ? 1 : 0);
        EXPECT_EQ(calls[0].title, "色数の変更");
        EXPECT_EQ(calls[0].text, c.text);
    }

    // Choices made in the dialog are stored on OK and shown next time.
    Reduce(v, Dialog(mrOk, [](TReduceForm& d) {
               d.RadioButton4->Checked = true;
               d.CheckBox1->Checked = false;
               d.CheckBox2->Checked = true;
           }));
    EXPECT_EQ(FrameForm->CfgReduceColor, 24);
    EXPECT_FALSE(FrameForm->CfgReducePallet);
    EXPECT_TRUE(FrameForm->CfgReduceDither);
    Reduce(v, Dialog(mrCancel, [](TReduceForm& d) { EXPECT_TRUE(d.RadioButton4->Checked); }));
}

TEST_F(ReduceTest, OneBitMakesTheZoomedPictureBlackAndWhiteAndUndoBringsItBack)
{
    TViewForm* v = Ramp(40, 30);
    v->Zoom(true, false);
    const auto zoomed = Shown(v);
    ASSERT_NE(zoomed, std::make_pair(40, 30));
    const QImage before = Pixels(v).copy();
    const QStringList stepsBefore = StepFiles();
    FrameForm->CfgReduceColor = 1;
    Reduce(v, Dialog(mrOk));

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].picture.size(), QSize(40, 30)) << "converted at its own size";
    EXPECT_EQ(Colours(calls[0].picture), Colours(before));
    EXPECT_EQ(Pixels(v).size(), QSize(40, 30));
    EXPECT_EQ(Shown(v), zoomed) << "still zoomed";
    EXPECT_EQ(Colours(Pixels(v)), kBlackWhite);
    EXPECT_EQ(Pixels(v).pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixels(v).pixel(39, 29) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(v->Modified);
    EXPECT_EQ(StepFiles().size(), stepsBefore.size() + 1);
    EXPECT_TRUE(v->Undo1->Enabled);

    v->Undo1Click(v);
    EXPECT_EQ(Pixels(v), before);
    EXPECT_EQ(Shown(v), zoomed);
}

TEST_F(ReduceTest, InAreaModeTheFrameIsLeftOutAndComesBackAroundTheNewPixels)
{
    TViewForm* v = Ramp(40, 30);
    FrameForm->AreaWidth = 20;
    FrameForm->AreaHeight = 10;
    v->Areasetting1Click(v);
    ASSERT_TRUE(v->AreaFrameShown);
    const QRgb frame = QColor(Qt::red).rgb() & 0xFFFFFF;
    FrameForm->AreaColor = clRed;
    v->DrawSelectionOutline();
    ASSERT_TRUE(Colours(Pixels(v)).count(frame));

    FrameForm->CfgReduceColor = 1;
    Reduce(v, Dialog(mrOk));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(Colours(calls[0].picture).count(frame)) << "the frame went to the kit";
    EXPECT_TRUE(FrameForm->AreaMode);
    EXPECT_TRUE(v->AreaFrameShown);
    std::set<QRgb> expected = kBlackWhite;
    expected.insert(frame);
    EXPECT_EQ(Colours(Pixels(v)), expected);
    EXPECT_EQ(Colours(FrameForm->WorkBitmap->Image()), kBlackWhite) << "the selection holds the converted pixels";
}

TEST_F(ReduceTest, WithoutTheKitTheDialogRunsAndNothingChanges)
{
    TViewForm* v = Ramp(40, 30);
    const QImage before = Pixels(v).copy();
    const QStringList stepsBefore = StepFiles();
    const ImgKitConvertColorProc kit = realConvert;
    for (bool recordingOnly : {true, false}) {
        // The recording fake with no kit behind it answers 0; no entry point at all is the same.
        realConvert = nullptr;
        if (!recordingOnly) pImgKitConvertColor = nullptr;
        FrameForm->CfgReduceColor = 4;
        Reduce(v, Dialog(mrOk, [](TReduceForm& d) { d.RadioButton3->Checked = true; }));
        EXPECT_EQ(FrameForm->CfgReduceColor, 8);
        EXPECT_EQ(Pixels(v), before);
        EXPECT_FALSE(v->Modified);
        EXPECT_EQ(StepFiles(), stepsBefore);
    }
    EXPECT_EQ(calls.size(), 1u);
    realConvert = kit;
}

TEST_F(ReduceTest, TheMenuDoesNothingWhileBusy)
{
    TViewForm* v = Ramp(8, 8);
    testsupport::ScriptedModals modals;
    FrameForm->Busy = true;
    v->Reduce1->Click();
    FrameForm->Busy = false;
    EXPECT_TRUE(modals.Shown().empty());
}

TEST_F(ReduceTest, TheKitsFrameColoursAreTheSelectionFramesColours)
{
    TViewForm* v = Ramp(8, 8);
    FrameForm->AreaColorIndex = 15;
    for (uint32_t rgb : imgkit::kFrameColors) {
        v->Areacolor1Click(v);
        const TColor c = FrameForm->AreaColor;
        EXPECT_EQ((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF), rgb);
    }
}
