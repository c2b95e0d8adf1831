// Every form of the program loads from its resource with no unknown class, property or handler.
#include "FrameFixture.h"

#include "frame/Err.h"
#include "frame/NewImage.h"
#include "frame/Timer.h"

// Builds the program's forms from their resources and compares what was loaded with the designed
// values. The main form is created through Application first in both tests, because the error and
// new-image forms take it as their owner. Forms made on the stack are destroyed when the test body
// ends.
TEST_F(FrameTest, EveryFormResourceLoads)
{
    Application->CreateForm(FrameForm);
    // Deleting inside the braces puts the destructor under the same check as the loading.
    EXPECT_NO_THROW({ delete new TTimerForm(Application); });
    EXPECT_NO_THROW({ delete new TErrForm(FrameForm); });
    EXPECT_NO_THROW({ delete new TNewImageForm(FrameForm); });
    TTimerForm timer(Application);
    EXPECT_EQ(timer.ClientWidth, 242);
    EXPECT_EQ(timer.ClientHeight, 62);
    EXPECT_EQ(timer.FormStyle, fsStayOnTop);
    EXPECT_TRUE(timer.BorderIcons.Empty());
    EXPECT_TRUE(timer.Button1->Cancel);
    EXPECT_EQ(timer.ProgressBar1->Width, 225);
    TErrForm err(FrameForm);
    EXPECT_TRUE(err.Button1->Default);
    EXPECT_EQ(err.Button1->ModalResult, mrOk);
    EXPECT_EQ(err.Font->Name, "ＭＳ Ｐゴシック");
}

TEST_F(FrameTest, NewImageFormIsAsDesigned)
{
    Application->CreateForm(FrameForm);
    TNewImageForm form(FrameForm);
    EXPECT_EQ(form.Caption, "イメージの新規作成");
    EXPECT_EQ(form.BorderStyle, bsDialog);
    EXPECT_EQ(form.Position, poScreenCenter);
    EXPECT_EQ(form.ClientWidth, 180);
    EXPECT_EQ(form.ClientHeight, 185);
    for (TLabel* label : {form.Label2, form.Label3, form.Label4}) {
        EXPECT_EQ(label->Font->Name, "ＭＳ Ｐ明朝");
        EXPECT_EQ(label->Font->Height, -12);
        EXPECT_TRUE(TFontStyles(label->Font->Style).Contains(fsBold));
    }
    EXPECT_EQ(form.Label2->Caption, "イメージの幅");
    EXPECT_EQ(form.Label3->Caption, "イメージの高さ");
    EXPECT_EQ(form.Label4->Caption, "背景色");
    // 300 and 400 are also the defaults of RNewImageWidth and RNewImageHeight in the settings
    // store.
    const std::tuple<TUpDown*, TEdit*, int> pairs[] = {{form.UpDown1, form.Edit1, 300}, {form.UpDown2, form.Edit2, 400}};
    for (auto [updown, edit, position] : pairs) {
        EXPECT_EQ(updown->Associate, edit);
        EXPECT_EQ(updown->Min, 24);
        EXPECT_EQ(updown->Max, 5000);
        EXPECT_EQ(updown->Position, position);
        EXPECT_FALSE(updown->Wrap);
        // The edit's text has to agree with the up-down's position, since Associate ties the two
        // controls together.
        EXPECT_EQ(edit->Text, IntToStr(position));
    }
    EXPECT_EQ(form.Panel1->Width, 57);
    EXPECT_EQ(form.Panel1->Height, 25);
    EXPECT_EQ(form.Panel1->BevelInner, bvLowered);
    EXPECT_EQ(form.Panel1->Color, clWhite);
    EXPECT_EQ(form.Button3->Caption, "...");
    EXPECT_TRUE(form.Button1->Default);
    // 1 and 2 are the values of mrOk and mrCancel, so the form closes with the usual OK and Cancel
    // results.
    EXPECT_EQ(form.Button1->ModalResult, 1);
    EXPECT_EQ(form.Button1->Caption, "OK");
    EXPECT_TRUE(form.Button2->Cancel);
    EXPECT_EQ(form.Button2->ModalResult, 2);
    EXPECT_EQ(form.Button2->Caption, "Cancel");
}
