// The save command's two dialogs: the type dialog shown from the stored type, the properties
// dialog shown from the stored ratio and icon size, what its OK stores at once, and its
// two-digit ratio edit, driven by keys as the user types.
#include "FrameFixture.h"

#include "view/SaveFile.h"
#include "view/SaveOption.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <functional>

namespace {

std::string Str(const AnsiString& s) { return s.str(); }

void Keys(TControl* c, std::initializer_list<Qt::Key> keys)
{
    for (Qt::Key k : keys) QTest::keyClick(c->Widget(), k);
    testsupport::Settle();
}

void Type(TControl* c, const char* text)
{
    QTest::keyClicks(c->Widget(), text);
    testsupport::Settle();
}

// A key whose character is not ASCII, as some layouts give it.
void TypeWide(TControl* c, const char16_t* text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(text));
    QApplication::sendEvent(c->Widget(), &press);
    testsupport::Settle();
}

void Press(TControl* c)
{
    QTest::mouseClick(c->Widget(), Qt::LeftButton, {}, QPoint(4, 4));
    testsupport::Settle();
}

} // namespace

class SaveDialogTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Start();
        FrameForm->CfgJpegRatio = 75;
        FrameForm->CfgIconSize = 32;
    }
    // The type dialog up, its properties button pressed and the properties dialog driven by
    // `drive`, which presses a button; then `typeDialog` acts on the type dialog still open.
    void RunProperties(testsupport::ScriptedModals& modals, const std::function<void(TSaveOptionForm&)>& drive,
                       const std::function<void(TSaveFileForm&)>& typeDialog)
    {
        TSaveFileForm form(FrameForm);
        modals.Expect([&](ModalCall& call) {
            EXPECT_EQ(call.form, &form);
            const int owned = form.ComponentCount;
            Press(form.Button3);
            EXPECT_EQ(SaveOptionForm, nullptr) << "deleted at once";
            EXPECT_EQ(form.ComponentCount, owned);
            EXPECT_EQ(form.ModalResult, mrNone) << "the type dialog stays open";
            typeDialog(form);
            return 0;
        });
        modals.Expect([&](ModalCall& call) {
            auto* options = dynamic_cast<TSaveOptionForm*>(call.form);
            EXPECT_NE(options, nullptr);
            if (!options) return 0;
            EXPECT_EQ(options, SaveOptionForm);
            EXPECT_EQ(options->Owner, &form);
            drive(*options);
            return 0;
        });
        form.ShowModal();
        EXPECT_TRUE(modals.AllAnswered());
    }
};

TEST_F(SaveDialogTest, BothDialogsAreAsDesigned)
{
    TSaveFileForm type(FrameForm);
    TSaveOptionForm options(&type);
    const std::tuple<TForm*, const char*, int, int> forms[] = {
        {&type, "ﾌｧｲﾙの保存", 172, 217}, {&options, "ﾌｧｲﾙ保存のﾌﾟﾛﾊﾟﾃｨ", 172, 237}};
    for (auto [f, caption, width, height] : forms) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(f->Caption, caption);
        EXPECT_EQ(f->ClientWidth, width);
        EXPECT_EQ(f->ClientHeight, height);
        EXPECT_EQ(f->BorderStyle, bsDialog);
        EXPECT_EQ(f->Position, poScreenCenter);
        EXPECT_EQ(f->Font->Name, "ＭＳ Ｐゴシック");
        for (int i = 0; i < f->ControlCount(); ++i) {
            TControl* k = f->Controls(i);
            EXPECT_LE(k->Left + k->Width, width) << Str(k->Name);
            EXPECT_LE(k->Top + k->Height, height) << Str(k->Name);
        }
    }
    EXPECT_EQ(type.BorderIcons, TBorderIcons{biSystemMenu});
    EXPECT_EQ(type.Label1->Caption, "ﾌｧｲﾙの種類を選んで下さい。");
    ASSERT_EQ(type.RadioGroup1->Items->Count, 4);
    const char* items[] = {"Bitmap(* .bmp)", "JPEG( *.jpg)", "TIFF(* .tif)", "Icon(*.ico)"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*type.RadioGroup1->Items)[i], items[i]);
    EXPECT_EQ(type.Button3->Caption, "ﾌﾟﾛﾊﾟﾃｨ(&P)...");
    EXPECT_EQ(type.Button3->Hint, "ﾌｧｲﾙ保存のﾌﾟﾛﾊﾟﾃｨ");
    EXPECT_TRUE(type.Button3->ShowHint);
    // OK, Cancel and their keys; the properties dialog's Cancel answers no Escape.
    const std::tuple<TButton*, const char*, int, bool, bool> buttons[] = {
        {type.Button1, "OK", mrOk, true, false}, {type.Button2, "Cancel", mrCancel, false, true},
        {options.Button1, "OK", mrOk, true, false}, {options.Button2, "Cancel", mrCancel, false, false}};
    for (auto [b, caption, result, isDefault, isCancel] : buttons) {
        EXPECT_EQ(b->Caption, caption);
        EXPECT_EQ(b->ModalResult, result);
        EXPECT_EQ(b->Default, isDefault);
        EXPECT_EQ(b->Cancel, isCancel);
    }

    EXPECT_EQ(options.MaskEdit1->EditMask, "!99;1;_");
    EXPECT_EQ(options.MaskEdit1->MaxLength, 2);
    EXPECT_EQ(options.MaskEdit1->Text, "70");
    EXPECT_EQ(options.MaskEdit1->Parent.get(), options.Panel1);
    EXPECT_EQ(options.UpDown1->Associate, options.MaskEdit1);
    EXPECT_EQ(options.UpDown1->Min, 1);
    EXPECT_EQ(options.UpDown1->Max, 99);
    EXPECT_EQ(options.UpDown1->Position, 70);
    EXPECT_FALSE(options.UpDown1->Wrap);
    EXPECT_EQ(options.Label1->Caption, "JPEGの圧縮率");
    EXPECT_EQ(options.Label2->Caption, "%");
    EXPECT_EQ(options.Label3->Caption, "アイコンのサイズ");
    EXPECT_EQ(options.RadioButton1->Caption, "16×16 ﾋﾟｸｾﾙ");
    EXPECT_EQ(options.RadioButton2->Caption, "32×32 ﾋﾟｸｾﾙ");
    EXPECT_EQ(options.RadioButton3->Caption, "48×48 ﾋﾟｸｾﾙ");
    EXPECT_TRUE(options.RadioButton2->Checked);
    for (TRadioButton* r : {options.RadioButton1, options.RadioButton2, options.RadioButton3})
        EXPECT_EQ(r->Parent.get(), options.Panel2);
}

TEST_F(SaveDialogTest, TypeDialogShowsTheStoredType)
{
    for (int type = 1; type <= 4; ++type) {
        FrameForm->CfgSaveFileType = type;
        TSaveFileForm form(FrameForm);
        testsupport::ScriptedModals modals;
        modals.Expect([&](ModalCall&) {
            EXPECT_EQ(form.RadioGroup1->ItemIndex, type - 1);
            return 0;
        });
        form.ShowModal();
    }
}

TEST_F(SaveDialogTest, PropertiesShowTheStoredRatioAsItIsAndTheIconSizeAs16_32Or48)
{
    // The ratio as stored, even outside the up-down's range; the raw text is the number itself.
    const std::tuple<int, int, const char*, const char*, TRadioButton* TSaveOptionForm::*> cases[] = {
        {75, 16, "75", "75", &TSaveOptionForm::RadioButton1},
        {5, 48, "5", " 5", &TSaveOptionForm::RadioButton3},
        {150, 32, "150", "150", &TSaveOptionForm::RadioButton2},
        {0, 24, "0", " 0", &TSaveOptionForm::RadioButton2},
    };
    for (auto [ratio, size, editText, text, selected] : cases) {
        SCOPED_TRACE(ratio);
        FrameForm->CfgJpegRatio = ratio;
        FrameForm->CfgIconSize = size;
        TSaveOptionForm form(FrameForm);
        testsupport::ScriptedModals modals;
        modals.Expect([&](ModalCall&) {
            EXPECT_EQ(form.MaskEdit1->EditText, editText);
            EXPECT_EQ(form.MaskEdit1->Text, text);
            for (TRadioButton* r : {form.RadioButton1, form.RadioButton2, form.RadioButton3})
                EXPECT_EQ(r->Checked, r == form.*selected) << Str(r->Name);
            return 0;
        });
        form.ShowModal();
    }
}

TEST_F(SaveDialogTest, PropertiesOkStoresTheRatioAsTypedAndTheIconSizeAtOnce)
{
    // Typed over the whole field: "0" and "00" store 0, one digit stores that digit.
    const std::tuple<const char*, int, TRadioButton* TSaveOptionForm::*, int> cases[] = {
        {"0", 0, &TSaveOptionForm::RadioButton3, 48},
        {"00", 0, &TSaveOptionForm::RadioButton1, 16},
        {"7", 7, &TSaveOptionForm::RadioButton2, 32},
        {"42", 42, &TSaveOptionForm::RadioButton3, 48},
    };
    for (auto [typed, ratio, pick, size] : cases) {
        SCOPED_TRACE(typed);
        FrameForm->CfgJpegRatio = 75;
        FrameForm->CfgIconSize = 24;
        testsupport::ScriptedModals modals;
        RunProperties(
            modals,
            [&](TSaveOptionForm& f) {
                f.MaskEdit1->SelectAll();
                Type(f.MaskEdit1, typed);
                Press(f.*pick);
                Press(f.Button1);
            },
            [&](TSaveFileForm& f) {
                EXPECT_EQ(FrameForm->CfgJpegRatio, ratio) << "stored before the type dialog ends";
                EXPECT_EQ(FrameForm->CfgIconSize, size);
                Press(f.Button2);
            });
        EXPECT_EQ(FrameForm->CfgJpegRatio, ratio) << "kept when the type dialog is cancelled";
        EXPECT_EQ(FrameForm->CfgIconSize, size);
    }
}

TEST_F(SaveDialogTest, PropertiesCancelStoresNothing)
{
    testsupport::ScriptedModals modals;
    RunProperties(
        modals,
        [](TSaveOptionForm& f) {
            f.MaskEdit1->SelectAll();
            Type(f.MaskEdit1, "33");
            Press(f.RadioButton1);
            Press(f.Button2);
        },
        [](TSaveFileForm& f) { Press(f.Button1); });
    EXPECT_EQ(FrameForm->CfgJpegRatio, 75);
    EXPECT_EQ(FrameForm->CfgIconSize, 32);
}

TEST_F(SaveDialogTest, AnEmptyRatioRaisesTheConversionErrorAndStoresNothing)
{
    testsupport::ScriptedModals modals;
    RunProperties(
        modals,
        [&](TSaveOptionForm& f) {
            f.MaskEdit1->SelectAll();
            Keys(f.MaskEdit1, {Qt::Key_Delete});
            EXPECT_EQ(f.MaskEdit1->EditText, "__");
            Press(f.RadioButton3);
            modals.Expect(testsupport::AnswerOfKind(ModalCall::ExceptionBox, 0));
            Press(f.Button1);
        },
        [](TSaveFileForm& f) {
            EXPECT_EQ(FrameForm->CfgJpegRatio, 75);
            EXPECT_EQ(FrameForm->CfgIconSize, 32);
            Press(f.Button1);
            EXPECT_EQ(f.ModalResult, mrOk) << "the type dialog still answers";
        });
    ASSERT_EQ(modals.Shown().size(), 3u);
    EXPECT_EQ(modals.Shown()[2], "'' is not a valid integer value");
    EXPECT_EQ(FrameForm->CfgJpegRatio, 75);
    EXPECT_EQ(FrameForm->CfgIconSize, 32);
}

// The ratio edit: two digit places, the caret on one of them, blanks shown as '_' and
// dropped from the front of Text.
TEST_F(SaveDialogTest, RatioEditKeepsToItsTwoDigitPlaces)
{
    struct Case {
        const char* what;
        std::function<void(TMaskEdit*)> keys;
        const char* editText;
        const char* text;
    };
    const Case cases[] = {
        {"a digit over the caret's", [](TMaskEdit* e) { Type(e, "5"); }, "55", "55"},
        {"letters and signs refused", [](TMaskEdit* e) { Type(e, "a-+ "); }, "75", "75"},
        {"full-width digits refused", [](TMaskEdit* e) { TypeWide(e, u"５"); }, "75", "75"},
        {"no third digit", [](TMaskEdit* e) { Type(e, "123"); }, "12", "12"},
        {"Delete blanks the caret's", [](TMaskEdit* e) { Keys(e, {Qt::Key_Delete}); }, "_5", " 5"},
        {"Backspace blanks the one before",
         [](TMaskEdit* e) { Keys(e, {Qt::Key_End, Qt::Key_Backspace}); }, "7_", "7 "},
        {"a digit after Right", [](TMaskEdit* e) { Keys(e, {Qt::Key_Right}); Type(e, "0"); }, "70", "70"},
        {"Backspace at the start does nothing", [](TMaskEdit* e) { Keys(e, {Qt::Key_Backspace}); }, "75", "75"},
        {"everything selected and deleted",
         [](TMaskEdit* e) { e->SelectAll(); Keys(e, {Qt::Key_Delete}); }, "__", "  "},
        {"Up steps the ratio as its arrow does", [](TMaskEdit* e) { Keys(e, {Qt::Key_Up}); }, "76", "76"},
        {"Down steps it back", [](TMaskEdit* e) { Keys(e, {Qt::Key_Down}); }, "74", "74"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSaveOptionForm form(FrameForm);
        testsupport::ScriptedModals modals;
        modals.Expect([&](ModalCall&) {
            form.MaskEdit1->Widget()->setFocus();
            Keys(form.MaskEdit1, {Qt::Key_Home});
            c.keys(form.MaskEdit1);
            EXPECT_EQ(form.MaskEdit1->EditText, c.editText);
            EXPECT_EQ(form.MaskEdit1->Text, c.text);
            TEdit* plain = form.MaskEdit1;
            EXPECT_EQ(plain->Text, c.editText) << "a plain edit's text is the raw text";
            return 0;
        });
        form.ShowModal();
    }
}
