// A form's table of handlers: each row is bound under its name, whatever its signature;
// command rows do nothing while the main window is busy, and a name given twice keeps its last row.
#include "FrameFixture.h"

#include "frame/Command.h"
#include "vcl/StdCtrls.h"

namespace {

// A form with three buttons and a close query that counts which of its handlers ran, so the
// binding can be checked from outside.
class TTableForm : public TForm {
public:
    VCL_CLASS(TTableForm)
    explicit TTableForm(TComponent* owner) : TForm(owner)
    {
        // The two rows named Twice differ in kind as well as in method, so a click on Button3
        // shows which of them was kept.
        static const FormHandler<TTableForm> handlers[] = {
            Command("CommandClick", &TTableForm::CommandClick),
            Event("EventClick", &TTableForm::EventClick),
            Event("FormCloseQuery", &TTableForm::FormCloseQuery),
            Command("Twice", &TTableForm::CommandClick),
            Event("Twice", &TTableForm::EventClick),
        };
        // Handlers and fields are registered before the form text is loaded, because the text
        // refers to both by name.
        BindHandlers(Handlers(), this, handlers);
        Field("Button1", Button1);
        Field("Button2", Button2);
        Field("Button3", Button3);
        InitFormText("object F: TTableForm\n"
                     "  OnCloseQuery = FormCloseQuery\n"
                     "  object Button1: TButton\n    OnClick = CommandClick\n  end\n"
                     "  object Button2: TButton\n    OnClick = EventClick\n  end\n"
                     "  object Button3: TButton\n    OnClick = Twice\n  end\n"
                     "end\n",
                     "Table.dfm");
    }
    void CommandClick(TObject*) { ++commands; }
    void EventClick(TObject*) { ++events; }
    void FormCloseQuery(TObject*, bool& CanClose)
    {
        ++queries;
        // Refuses through the reference parameter, which makes CloseQuery return false.
        CanClose = false;
    }
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    int commands = 0, events = 0, queries = 0;
};

} // namespace

TEST_F(FrameTest, HandlerTableBindsEveryRowAndHoldsCommandsWhileBusy)
{
    Application->CreateForm(FrameForm);
    // On the stack although FrameForm is its owner: it is destroyed at the end of the test, before
    // TearDown resets the application.
    TTableForm form(FrameForm);

    // While busy, Button1 adds nothing, and Button2 and Button3 add one event each, which gives
    // the 2 expected below.
    FrameForm->Busy = true;
    form.Button1->Click();
    form.Button2->Click();
    form.Button3->Click();
    EXPECT_FALSE(form.CloseQuery());
    EXPECT_EQ(form.commands, 0) << "a command does nothing while busy";
    EXPECT_EQ(form.events, 2) << "events run while busy; the second row named Twice is the one bound";
    EXPECT_EQ(form.queries, 1) << "a handler of another signature is bound too";

    FrameForm->Busy = false;
    form.Button1->Click();
    EXPECT_EQ(form.commands, 1);
}
