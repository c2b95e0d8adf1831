// The class library stand-in: form resources, modal results, controls and menus.
#include "FormTesting.h"

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <array>

using namespace vcl;

namespace {

// A form built from resource text given by the test.
class TTestForm : public TForm {
public:
    VCL_CLASS(TTestForm)
    explicit TTestForm(const std::string& text, TComponent* owner = nullptr) : TForm(owner ? owner : Application)
    {
        Bind("Clicked", &TTestForm::Clicked);
        Bind("Raise", &TTestForm::Raise);
        Bind("KeepOpen", &TTestForm::KeepOpen);
        InitFormText(text, "test.dfm");
    }
    void Clicked(TObject*) { ++clicks; }
    void Raise(TObject*) { throw EConvertError("'x' is not a valid integer value"); }
    void KeepOpen(TObject*) { ModalResult = mrNone; }
    int clicks = 0;
};

std::string form(const std::string& body) { return "object F: TTestForm\n" + body + "end\n"; }

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

} // namespace

TEST(FormResources, BadResourcesFailAtCreation)
{
    const std::pair<const char*, std::string> cases[] = {
        {"unknown class", form("  object X: TNoSuchControl\n  end\n")},
        {"unknown property", form("  object B: TButton\n    Colour = 5\n  end\n")},
        {"unknown handler", form("  object B: TButton\n    OnClick = NoSuchHandler\n  end\n")},
        {"wrong signature", form("  OnCloseQuery = Clicked\n")},
        {"unknown reference", form("  Menu = NoMenu\n")},
        {"wrong value kind", form("  object B: TButton\n    Left = 'ten'\n  end\n")},
        {"syntax", form("  object B: TButton\n    Left = \n")},
        {"unterminated string", form("  Caption = 'abc\n")},
        {"character code beyond any", form("  Caption = #99999999999999999999\n")},
        {"lists nested deeper than the reader goes", form("  Hint = " + repeated("(", 100000) + "\n")},
        {"objects nested deeper than the reader goes", form(repeated("object P: TPanel\n", 20000))},
        {"odd number of hex digits", form("  object I: TImage\n    Picture.Data = {0A1}\n  end\n")},
        {"bad hex digit", form("  object I: TImage\n    Picture.Data = {0G}\n  end\n")},
        {"signed hex", form("  object I: TImage\n    Picture.Data = {-1}\n  end\n")},
    };
    for (const auto& [what, text] : cases) EXPECT_THROW(TTestForm f(text), EFormResourceError) << what;
    for (int again = 0; again < 2; ++again)
        EXPECT_THROW(ParsedFormResource("NoSuchForm"), EFormResourceError) << "a form that failed fails again";
}

TEST(FormResources, ValuesOfEveryKindAreRead)
{
    TTestForm f(form("  Caption = 'It''s ' + #26085#26412\n"
                     "  Tag = -7\n"
                     "  Color = $00FF8000\n"
                     "  Font.Style = [fsBold, fsUnderline]\n"
                     "  object S: TStatusBar\n    Panels = <\n      item\n        Width = 33\n        Text = 'a'\n      end>\n  end\n"
                     "  object G: TSpeedButton\n    Glyph.Data = {0400000000000000}\n  end\n"));
    EXPECT_EQ(f.Caption, "It's 日本");
    EXPECT_EQ(f.Tag, -7);
    EXPECT_EQ(f.Color, 0x00FF8000);
    EXPECT_EQ(f.Font->Style, (TFontStyles{fsBold, fsUnderline}));
    auto* s = dynamic_cast<TStatusBar*>(f.FindComponent("S"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Panels->Items(0)->Width, 33);
    EXPECT_EQ(s->Parent.get(), &f);
    DfmObject again = ParseDfm(WriteDfm(ParseDfm(form("  Caption = 'x'#10'y'\n"), "a")), "b");
    EXPECT_EQ(again.props[0].value.s, "x\ny");
}

TEST(ModalForms, ButtonModalResultTakesEffectAfterItsHandler)
{
    TTestForm f(form("  object Ok: TButton\n    ModalResult = mrOk\n    OnClick = Clicked\n  end\n"
                     "  object Stay: TButton\n    ModalResult = mrOk\n    OnClick = KeepOpen\n  end\n"));
    testsupport::ScriptedModals modals;
    modals.Expect([&](ModalCall& call) {
        EXPECT_EQ(call.form, &f);
        dynamic_cast<TButton*>(f.FindComponent("Stay"))->Click();
        EXPECT_EQ(f.ModalResult, mrNone) << "the handler took the result back";
        QTest::mouseClick(dynamic_cast<TButton*>(f.FindComponent("Ok"))->Widget(), Qt::LeftButton);
        EXPECT_EQ(f.ModalResult, mrOk);
        return 0;
    });
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_EQ(f.clicks, 1);
    modals.Expect([&](ModalCall&) { return 0; });
    EXPECT_EQ(f.ShowModal(), mrCancel) << "a form left open by the responder counts as cancelled";
}

TEST(ModalForms, AnExceptionInAHandlerIsShownAndTheProgramGoesOn)
{
    TTestForm f(form("  object B: TButton\n    OnClick = Raise\n  end\n"));
    testsupport::ScriptedModals modals;
    modals.Expect(testsupport::AnswerOfKind(ModalCall::ExceptionBox, 0));
    dynamic_cast<TButton*>(f.FindComponent("B"))->Click();
    ASSERT_EQ(modals.Shown().size(), 1u);
    EXPECT_EQ(modals.Shown()[0], "'x' is not a valid integer value");
}

TEST(Controls, UpDownLimitsOnlyItsArrows)
{
    TTestForm f(form("  object E: TEdit\n    Left = 10\n    Width = 30\n  end\n"
                     "  object U: TUpDown\n    Associate = E\n    Min = 2\n    Max = 5\n    Position = 4\n  end\n"));
    auto* e = dynamic_cast<TEdit*>(f.FindComponent("E"));
    auto* u = dynamic_cast<TUpDown*>(f.FindComponent("U"));
    EXPECT_EQ(e->Text, "4");
    EXPECT_EQ(u->Left, 40);
    u->Press(btNext);
    u->Press(btNext);
    EXPECT_EQ(e->Text, "5");
    e->Text = "900";
    EXPECT_EQ(e->Text, "900") << "typing is not limited";
    u->Press(btPrev);
    EXPECT_EQ(e->Text, "5") << "an arrow from a typed value stops at the limit";
}

// The keys in the edit step as its arrows do, unless the up-down is told otherwise.
TEST(Controls, UpDownStepsOnUpAndDownInItsEditAsItsArrowKeysSay)
{
    const struct {
        const char* property;
        std::vector<Qt::Key> keys;
        const char* text;
    } cases[] = {
        {"", {Qt::Key_Up}, "6"},
        {"", {Qt::Key_Up, Qt::Key_Up}, "6"},
        {"", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "2"},
        {"    ArrowKeys = True\n", {Qt::Key_Down}, "2"},
        {"    ArrowKeys = False\n", {Qt::Key_Up}, "4"},
        {"    ArrowKeys = False\n", {Qt::Key_Down}, "4"},
    };
    for (const auto& c : cases) {
        TTestForm f(form(std::string("  object E: TEdit\n  end\n"
                                     "  object U: TUpDown\n    Associate = E\n    Min = 2\n    Max = 6\n"
                                     "    Increment = 2\n    Position = 4\n") +
                         c.property + "  end\n"));
        auto* e = dynamic_cast<TEdit*>(f.FindComponent("E"));
        for (Qt::Key key : c.keys) QTest::keyClick(e->Widget(), key);
        EXPECT_EQ(AnsiString(e->Text).str(), c.text) << c.property << c.keys.size();
    }
}

TEST(Controls, SpeedButtonGroups)
{
    TTestForm f(form("  object A: TSpeedButton\n    GroupIndex = 1\n    Down = True\n    OnClick = Clicked\n  end\n"
                     "  object B: TSpeedButton\n    Left = 30\n    GroupIndex = 1\n    OnClick = Clicked\n  end\n"
                     "  object T: TSpeedButton\n    Left = 60\n    AllowAllUp = True\n    GroupIndex = 2\n    OnClick = Clicked\n  end\n"));
    auto* a = dynamic_cast<TSpeedButton*>(f.FindComponent("A"));
    auto* b = dynamic_cast<TSpeedButton*>(f.FindComponent("B"));
    auto* t = dynamic_cast<TSpeedButton*>(f.FindComponent("T"));
    f.Show();
    QTest::mouseClick(b->Widget(), Qt::LeftButton);
    EXPECT_TRUE(b->Down);
    EXPECT_FALSE(a->Down);
    QTest::mouseClick(b->Widget(), Qt::LeftButton);
    EXPECT_TRUE(b->Down) << "one of the group stays down";
    QTest::mouseClick(t->Widget(), Qt::LeftButton);
    QTest::mouseClick(t->Widget(), Qt::LeftButton);
    EXPECT_FALSE(t->Down) << "a group that allows all up toggles";
    EXPECT_EQ(f.clicks, 4);
    a->Down = true;
    EXPECT_EQ(f.clicks, 4) << "setting Down in code fires no click";
    EXPECT_FALSE(b->Down);
}

TEST(Controls, LabelSizesItselfAndProgressBarKeepsSixteenBits)
{
    TTestForm f(form("  object L: TLabel\n    Caption = 'ab'\n  end\n  object P: TProgressBar\n  end\n"));
    auto* l = dynamic_cast<TLabel*>(f.FindComponent("L"));
    int narrow = l->Width;
    l->Caption = "abababab";
    EXPECT_GT(l->Width, 3 * narrow);
    auto* p = dynamic_cast<TProgressBar*>(f.FindComponent("P"));
    p->Max = 70000;
    EXPECT_EQ(p->Max, 70000 - 65536);
    p->Max = 10;
    p->Step = 4;
    p->Position = 8;
    p->StepIt();
    EXPECT_EQ(p->Position, 2) << "past Max the bar starts over";
}

// Font and colour reach each widget once its resource object is read, inherited or its own,
// and follow the parent's later changes where they are the parent's.
TEST(FormResources, WidgetsShowTheFontsAndColoursOfTheResource)
{
    TTestForm f(form("  Color = clWhite\n"
                     "  Font.Color = clBlue\n  Font.Height = -20\n"
                     "  object P: TPanel\n    Color = clRed\n    Font.Color = clGreen\n    Font.Height = -9\n"
                     "    object Inner: TLabel\n      Caption = 'inner'\n    end\n  end\n"
                     "  object Plain: TLabel\n    Caption = 'plain'\n  end\n"
                     "  object B: TButton\n    ParentFont = False\n    Font.Height = -14\n  end\n"));
    const auto widget = [&](const char* name) { return dynamic_cast<TControl*>(f.FindComponent(name))->Widget(); };
    struct Case { const char* name; int pixels; QColor text, background; };
    const auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            QWidget* w = widget(c.name);
            EXPECT_EQ(w->font().pixelSize(), c.pixels) << c.name;
            EXPECT_EQ(w->palette().color(QPalette::WindowText), c.text) << c.name;
            EXPECT_EQ(w->palette().color(QPalette::Window), c.background) << c.name;
        }
    };
    const QColor green(0, 128, 0), maroon(128, 0, 0);
    check({{"P", 9, green, Qt::red}, {"Inner", 9, green, Qt::red}, {"Plain", 20, Qt::blue, Qt::white},
           {"B", 14, Qt::blue, Qt::white}});
    auto* plain = dynamic_cast<TLabel*>(f.FindComponent("Plain"));
    EXPECT_EQ(plain->Width, QFontMetrics(widget("Plain")->font()).horizontalAdvance("plain")) << "measured in its own font";
    f.Font->Height = -30;
    f.Font->Color = clMaroon;
    f.Color = clYellow;
    check({{"P", 9, green, Qt::red}, {"Inner", 9, green, Qt::red}, {"Plain", 30, maroon, Qt::yellow},
           {"B", 14, Qt::blue, Qt::yellow}});
    EXPECT_EQ(plain->Width, QFontMetrics(widget("Plain")->font()).horizontalAdvance("plain"));
}

TEST(Controls, ProgressBarFillsFromTheLeftAsFarAsItsPosition)
{
    TTestForm f(form("  object P: TProgressBar\n    Left = 8\n    Top = 8\n    Width = 225\n    Height = 17\n  end\n"));
    auto* p = dynamic_cast<TProgressBar*>(f.FindComponent("P"));
    // The middle row at a tenth, a third and nine tenths of the bar.
    auto row = [&] {
        const QImage shot = p->Widget()->grab().toImage();
        const int y = shot.height() / 2;
        return std::array<QRgb, 3>{shot.pixel(shot.width() / 10, y), shot.pixel(shot.width() / 3, y),
                                   shot.pixel(shot.width() * 9 / 10, y)};
    };
    const auto empty = row();
    EXPECT_EQ(empty[0], empty[2]);
    p->Position = 50;
    const auto half = row();
    EXPECT_NE(half[0], empty[0]) << "the done part is filled";
    EXPECT_EQ(half[0], half[1]) << "across its width";
    EXPECT_EQ(half[2], empty[2]) << "and the rest is not";
    p->Position = 100;
    const auto full = row();
    EXPECT_EQ(full[2], half[0]);
}

// A long operation steps the bar between its units: a step is painted at once, not left to the
// message loop, which would then run in full after the next unit.
TEST(Controls, AShownProgressBarPaintsAStepAtOnce)
{
    TTestForm f(form("  object P: TProgressBar\n    Width = 225\n    Height = 17\n  end\n"));
    f.Show();
    testsupport::Settle();
    auto* p = dynamic_cast<TProgressBar*>(f.FindComponent("P"));
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++count;
            return false;
        }
    } paints;
    p->Widget()->installEventFilter(&paints);
    p->Position = 50;
    EXPECT_EQ(paints.count, 1);
    p->Position = 50;
    EXPECT_EQ(paints.count, 1) << "a bar that did not move is not painted again";
    p->Widget()->removeEventFilter(&paints);
}

// The toolkit's own dialogs and buttons speak the program's language, whatever the locale.
TEST(Application, TheToolkitsOwnTextsAreJapanese)
{
    const QFileDialog open;
    EXPECT_EQ(open.windowTitle().toStdString(), "開く");
    const QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().toStdString(), "はい(&Y)");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "キャンセル");
}

TEST(Menus, ChildMenusMergeByGroupIndex)
{
    TTestForm frame(form("  FormStyle = fsMDIForm\n  Menu = M\n  object M: TMainMenu\n"
                         "    object FileA: TMenuItem\n      Caption = 'File'\n      object X: TMenuItem\n        Caption = 'x'\n      end\n    end\n"
                         "    object Win: TMenuItem\n      Caption = 'Window'\n      GroupIndex = 8\n      object Y: TMenuItem\n        Caption = 'y'\n      end\n    end\n"
                         "  end\n"));
    std::vector<TMenuItem*> own = frame.Menu->MergedItems(nullptr);
    ASSERT_EQ(own.size(), 2u);

    TTestForm child(form("  Menu = M\n  object M: TMainMenu\n"
                         "    object FileB: TMenuItem\n      Caption = 'Own file'\n      object Z: TMenuItem\n        Caption = 'z'\n      end\n    end\n"
                         "    object Edit: TMenuItem\n      Caption = 'Edit'\n      GroupIndex = 5\n      object W: TMenuItem\n        Caption = 'w'\n      end\n    end\n"
                         "  end\n"));
    std::vector<TMenuItem*> merged = frame.Menu->MergedItems(child.Menu);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0]->Caption, "Own file");
    EXPECT_EQ(merged[1]->Caption, "Edit");
    EXPECT_EQ(merged[2]->Caption, "Window");
}

// A letter that two menus of the bar share opens the first of them in the bar's order, whether
// Alt is held with it or was pressed and released before it.
TEST(Menus, ALetterThatMenusShareOpensTheFirstWithAltHeldOrPressedBefore)
{
    const std::string item = "      object {}: TMenuItem\n        Caption = 'x'\n      end\n";
    auto menu = [&](const char* name, const char* caption) {
        std::string sub = item;
        sub.replace(sub.find("{}"), 2, std::string(name) + "x");
        return std::string("    object ") + name + ": TMenuItem\n      Caption = '" + caption + "'\n" + sub + "    end\n";
    };
    TTestForm frame(form("  Menu = M\n  object M: TMainMenu\n" + menu("FileA", "File(&F)") + menu("EditA", "Edit(&E)") +
                         menu("EffectA", "Effect(&F)") + "  end\n"));
    frame.Show();
    QMenuBar* bar = frame.Window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QApplication::setActiveWindow(frame.Window());
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(menus.size(), 3);
    auto opened = [&] {
        for (QAction* a : menus)
            if (a->menu() && a->menu()->isVisible()) return a->text().toStdString();
        return std::string();
    };
    auto closeAll = [&] {
        for (QAction* a : menus)
            if (a->menu()) a->menu()->hide();
        QTest::keyClick(bar, Qt::Key_Escape);
        QApplication::processEvents();
    };

    QTest::keyClick(frame.ClientWidget(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(opened(), "File(&F)") << "Alt+F";
    closeAll();

    // As the window system reports the key: Alt held while it goes down, and up again.
    QTest::keyPress(frame.ClientWidget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(frame.ClientWidget(), Qt::Key_Alt);
    // The bar has the keyboard now (it takes the focus in a window that has it).
    QTest::keyClick(bar, Qt::Key_F);
    EXPECT_EQ(opened(), "File(&F)") << "Alt, then F";
    closeAll();
}
