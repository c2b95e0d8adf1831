// The slider, the radio buttons and the radio group of the class library stand-in.
#include "FormTesting.h"

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

using namespace vcl;

namespace {

class TChoiceForm : public TForm {
public:
    VCL_CLASS(TChoiceForm)
    explicit TChoiceForm(const std::string& body) : TForm(Application)
    {
        Bind("Changed", &TChoiceForm::Changed);
        InitFormText("object F: TChoiceForm\n" + body + "end\n", "choice.dfm");
    }
    void Changed(TObject* sender) { changes.push_back(sender); }
    template <class T>
    T* Get(const char* name) { return dynamic_cast<T*>(FindComponent(name)); }
    std::vector<TObject*> changes;
};

} // namespace

TEST(Controls, TrackBarKeepsItsPositionInRangeAndReportsEveryChange)
{
    TChoiceForm f("  object T: TTrackBar\n    Max = 10\n    Min = -10\n    Position = 3\n    OnChange = Changed\n  end\n");
    auto* t = f.Get<TTrackBar>("T");
    EXPECT_EQ(t->Position, 3);
    EXPECT_TRUE(f.changes.empty());
    // by code: clamped, and reported only when the position moves
    const std::function<void()> steps[] = {
        [&] { t->Position = 20; },  // 10
        [&] { t->Position = 10; },  // unchanged
        [&] { t->Max = 5; },        // 5
        [&] { t->Min = 8; },        // Max follows: 8 .. 8
        [&] { t->Max = -20; },      // Min follows: -20 .. -20
    };
    const int expected[][4] = {{10, -10, 10, 1}, {10, -10, 10, 1}, {5, -10, 5, 2}, {8, 8, 8, 3}, {-20, -20, -20, 4}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i]();
        EXPECT_EQ(t->Position, expected[i][0]) << i;
        EXPECT_EQ(t->Min, expected[i][1]) << i;
        EXPECT_EQ(t->Max, expected[i][2]) << i;
        EXPECT_EQ(f.changes.size(), static_cast<size_t>(expected[i][3])) << i;
    }

    // by keys: up and left toward Min by a line, Page Up by a page, Home and End to the ends
    t->Min = 0;
    t->Max = 10;
    t->Position = 5;
    t->LineSize = 2;
    t->PageSize = 3;
    f.changes.clear();
    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_Up, 3},     {Qt::Key_Down, 5}, {Qt::Key_Left, 3},
                                            {Qt::Key_PageUp, 0}, {Qt::Key_Left, 0}, {Qt::Key_PageDown, 3},
                                            {Qt::Key_End, 10},   {Qt::Key_Right, 10}, {Qt::Key_Home, 0}};
    for (auto [key, position] : keys) {
        QTest::keyClick(t->Widget(), key);
        EXPECT_EQ(t->Position, position) << key;
    }
    EXPECT_EQ(f.changes.size(), 7u) << "a key that moves nothing reports nothing";
}

TEST(Controls, RadioButtonsOfOneParentExcludeEachOther)
{
    TChoiceForm f("  object P: TPanel\n"
                  "    object A: TRadioButton\n      OnClick = Changed\n    end\n"
                  "    object B: TRadioButton\n      Top = 20\n      Checked = True\n      OnClick = Changed\n    end\n"
                  "  end\n"
                  "  object C: TRadioButton\n    Left = 150\n    Checked = True\n  end\n");
    auto *a = f.Get<TRadioButton>("A"), *b = f.Get<TRadioButton>("B"), *c = f.Get<TRadioButton>("C");
    EXPECT_TRUE(b->Checked);
    EXPECT_TRUE(f.changes.empty()) << "the resource's check is no click";
    a->Checked = true;
    EXPECT_FALSE(b->Checked);
    EXPECT_TRUE(c->Checked) << "another parent, another group";
    ASSERT_EQ(f.changes.size(), 1u);
    EXPECT_EQ(f.changes[0], a);
    // a click on the checked button changes nothing; one on the other checks it
    QTest::mouseClick(a->Widget(), Qt::LeftButton, {}, QPoint(5, a->Height / 2));
    EXPECT_EQ(f.changes.size(), 1u);
    QTest::mouseClick(b->Widget(), Qt::LeftButton, {}, QPoint(5, b->Height / 2));
    EXPECT_TRUE(b->Checked);
    EXPECT_FALSE(a->Checked);
    EXPECT_EQ(f.changes.back(), b);
    // code may leave none checked
    b->Checked = false;
    EXPECT_FALSE(a->Checked);
    EXPECT_FALSE(b->Checked);
    EXPECT_EQ(f.changes.size(), 2u);
}

TEST(Controls, RadioGroupMakesItsButtonsFromItsItems)
{
    TChoiceForm f("  object G: TRadioGroup\n    Width = 200\n    Height = 90\n    Caption = 'Side'\n    Columns = 2\n"
                  "    ItemIndex = 4\n    Items.Strings = (\n      'a'\n      'b'\n      'c'\n      'd'\n      'e')\n"
                  "    OnClick = Changed\n  end\n");
    f.Show();
    testsupport::Settle();
    auto* g = f.Get<TRadioGroup>("G");
    EXPECT_EQ(static_cast<QGroupBox*>(g->Widget())->title(), "Side");
    const QList<QRadioButton*> buttons = g->Widget()->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 5);
    // down the first column, then the next: a b c | d e
    EXPECT_EQ(buttons[3]->text(), "d");
    EXPECT_EQ(buttons[1]->x(), buttons[0]->x());
    EXPECT_GT(buttons[1]->y(), buttons[0]->y());
    EXPECT_GT(buttons[3]->x(), buttons[2]->x());
    EXPECT_EQ(buttons[3]->y(), buttons[0]->y());
    EXPECT_TRUE(buttons[4]->isChecked()) << "the index read before the items";
    EXPECT_TRUE(f.changes.empty());

    g->ItemIndex = 9;
    EXPECT_EQ(g->ItemIndex, 4) << "past the last item: the last one";
    g->ItemIndex = -5;
    EXPECT_EQ(g->ItemIndex, -1);
    for (QRadioButton* b : buttons) EXPECT_FALSE(b->isChecked());
    QTest::mouseClick(buttons[2], Qt::LeftButton, {}, QPoint(5, buttons[2]->height() / 2));
    EXPECT_EQ(g->ItemIndex, 2);
    EXPECT_EQ(f.changes.size(), 1u);

    // new items make new buttons; the index stays where it can
    g->Items->Clear();
    g->Items->Add("x");
    g->Items->Add("y");
    g->ItemIndex = 1;
    EXPECT_EQ(g->Widget()->findChildren<QRadioButton*>().size(), 2);
    EXPECT_EQ(g->ItemIndex, 1);
}
