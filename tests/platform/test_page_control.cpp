// The page control and its tab sheets of the class library stand-in.
#include "FormTesting.h"

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vcl;

namespace {

class TPagesForm : public TForm {
public:
    VCL_CLASS(TPagesForm)
    TPagesForm() : TForm(Application)
    {
        InitFormText("object F: TPagesForm\n  ClientWidth = 300\n  ClientHeight = 200\n"
                     "  object P: TPageControl\n    Width = 300\n    Height = 160\n    ActivePage = S2\n    Align = alTop\n"
                     "    object S1: TTabSheet\n      Caption = 'ｱﾝﾄﾞｳ'\n"
                     "      object E: TEdit\n        Left = 10\n        Top = 12\n        Text = 'one'\n      end\n    end\n"
                     "    object S2: TTabSheet\n      Caption = '描画ﾓｰﾄﾞ'\n"
                     "      object B: TButton\n        Left = 20\n        Top = 30\n        Caption = 'two'\n      end\n    end\n"
                     "  end\nend\n",
                     "pages.dfm");
    }
    template <class T>
    T* Get(const char* name) { return dynamic_cast<T*>(FindComponent(name)); }
};

} // namespace

TEST(PageControl, SheetsAreTabsWithTheirOwnControls)
{
    TPagesForm f;
    f.Show();
    testsupport::Settle();
    auto* p = f.Get<TPageControl>("P");
    auto *s1 = f.Get<TTabSheet>("S1"), *s2 = f.Get<TTabSheet>("S2");
    auto* tabs = static_cast<QTabWidget*>(p->Widget());
    ASSERT_EQ(p->PageCount(), 2);
    EXPECT_EQ(p->Pages(0), s1);
    EXPECT_EQ(p->Pages(1), s2);
    EXPECT_EQ(s2->PageIndex(), 1);
    EXPECT_EQ(tabs->tabText(0), "ｱﾝﾄﾞｳ");
    EXPECT_EQ(tabs->tabText(1), "描画ﾓｰﾄﾞ");
    EXPECT_EQ(p->ActivePage, s2) << "the resource's active page";
    EXPECT_EQ(f.Get<TEdit>("E")->GetParent(), s1);
    EXPECT_FALSE(f.Get<TEdit>("E")->Widget()->isVisible()) << "only the active page shows";
    EXPECT_TRUE(f.Get<TButton>("B")->Widget()->isVisible());

    // a click on a tab turns the page
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(p->ActivePage, s1);
    EXPECT_TRUE(f.Get<TEdit>("E")->Widget()->isVisible());

    p->ActivePage = s2;
    EXPECT_EQ(tabs->currentIndex(), 1);
    s2->Caption = "ﾍﾟｰｽﾄﾓｰﾄﾞ";
    EXPECT_EQ(tabs->tabText(1), "ﾍﾟｰｽﾄﾓｰﾄﾞ");

    // a sheet that leaves takes its tab with it
    s1->PageControl = nullptr;
    EXPECT_EQ(p->PageCount(), 1);
    EXPECT_EQ(s1->PageIndex(), -1);
    s1->PageControl = p;
    EXPECT_EQ(p->Pages(1), s1);
}
