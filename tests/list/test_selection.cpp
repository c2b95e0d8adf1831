// Selecting thumbnails with the mouse and Ctrl keys, and opening them.
#include "ListFixture.h"

namespace {

struct Step {
    int item;
    Qt::MouseButton button;
    Qt::KeyboardModifiers mods;
};

} // namespace

class ListSelectionTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        for (int i = 0; i < 10; ++i) Picture("p" + std::to_string(i) + ".bmp", {8, 6}, 0x00FF00);
        OpenList(1);
        ASSERT_TRUE(ListForm);
    }
};

TEST_F(ListSelectionTest, MouseAndKeysSelectAsTheUserExpects)
{
    const auto L = Qt::LeftButton, R = Qt::RightButton;
    const auto none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> selected;
        int current;
    } cases[] = {
        {"plain click selects one alone", {{2, L, none}, {3, L, ctrl}, {5, L, ctrl}, {3, L, none}}, {3}, 3},
        {"shift ranges from the anchor", {{2, L, none}, {3, L, ctrl}, {5, L, shift}}, {2, 3, 4, 5}, 5},
        {"ctrl unselects and anchors", {{2, L, none}, {4, L, ctrl}, {4, L, ctrl}, {6, L, shift}}, {2, 4, 5, 6}, 6},
        {"shift with ctrl still ranges", {{6, L, none}, {3, L, shift | ctrl}}, {3, 4, 5, 6}, 3},
        {"right click adds", {{1, L, none}, {4, R, none}}, {1, 4}, 4},
        {"right click on a selected one keeps it", {{1, L, none}, {1, R, none}}, {1}, 1},
        {"a click beside the last item changes nothing", {{1, L, none}, {12, L, none}}, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListForm->Clear1Click(ListForm);
        ListForm->CurrentIndex = 0;
        for (const Step& s : c.steps) {
            Click(s.item, s.button, s.mods);
            // The popup that a right click opens is not part of the case.
            if (s.button == R) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        }
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(ListForm->SelectedCount, static_cast<int>(c.selected.size()));
        EXPECT_EQ(ListForm->CurrentIndex, c.current);
    }
    EXPECT_EQ(ListForm->LastClickIndex, 12) << "kept even beside the items";
}

TEST_F(ListSelectionTest, CtrlKeysSelectAllReverseAndClear)
{
    Click(0);
    Click(1, Qt::LeftButton, Qt::ControlModifier);
    Click(2, Qt::LeftButton, Qt::ControlModifier);
    QWidget* w = ListForm->ClientWidget();
    QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(ListForm->SelectedCount, 7);
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Selected().empty());
    QTest::keyClick(w, Qt::Key_A);
    EXPECT_TRUE(Selected().empty()) << "no Ctrl, no command";
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ListForm->SelectedCount, 10);
    EXPECT_EQ(Cell(9).pixel(3, 40), Rgb(kSelectedMark));
}

TEST_F(ListSelectionTest, ADoubleClickOpensOneWindowAndItsSecondPressChangesNothing)
{
    Click(3, Qt::LeftButton, Qt::ControlModifier);
    const int before = FrameForm->MDIChildCount();
    // The first click of the double-click, then its second press (with Ctrl, which would
    // unselect the item if it counted).
    Click(5);
    QTest::mouseDClick(ListForm->Image1->Widget(), Qt::LeftButton, Qt::ControlModifier, CellCentre(5));
    testsupport::Settle();
    EXPECT_EQ(FrameForm->MDIChildCount(), before + 1);
    ASSERT_TRUE(ActiveView);
    EXPECT_EQ(ActiveView->FilePath.str(), Folder() + "p5.bmp");
    EXPECT_TRUE(ActiveView->FromList);
    EXPECT_EQ(Selected(), std::vector<int>{5}) << "selected alone, and still selected";
    EXPECT_EQ(ListForm->Tag, 1) << "the press after the double-click was the one ignored";
    Click(7);
    EXPECT_EQ(Selected(), std::vector<int>{7}) << "the next click counts again";
}

TEST_F(ListSelectionTest, ADoubleClickBesideTheItemsOpensNothing)
{
    Click(2);
    const int before = FrameForm->MDIChildCount();
    Click(13);
    QTest::mouseDClick(ListForm->Image1->Widget(), Qt::LeftButton, Qt::NoModifier, CellCentre(13));
    testsupport::Settle();
    EXPECT_EQ(FrameForm->MDIChildCount(), before);
    EXPECT_EQ(Selected(), std::vector<int>{2});
}

TEST_F(ListSelectionTest, OpenOpensEverySelectedFileInItsOwnWindow)
{
    Click(1);
    Click(4, Qt::LeftButton, Qt::ControlModifier);
    Click(8, Qt::LeftButton, Qt::ControlModifier);
    ListForm->Open1->Click();
    testsupport::Settle();
    std::vector<std::string> opened;
    for (int i = 0; i < FrameForm->MDIChildCount(); ++i)
        if (auto* v = dynamic_cast<TViewForm*>(FrameForm->MDIChildren(i))) opened.push_back(ExtractFileName(v->FilePath).str());
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"p1.bmp", "p4.bmp", "p8.bmp"}));
    EXPECT_EQ(ExtractFileName(ActiveView->FilePath), "p8.bmp");
}

TEST_F(ListTest, CtrlAOnAnEmptyListSelectsNothing)
{
    OpenList(1);
    ASSERT_TRUE(ListForm);
    QTest::keyClick(ListForm->ClientWidget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ListForm->SelectedCount, 0);
}

// The list's popup menu opens from the keyboard too, at the top-left of what the window shows,
// and not while its automatic popup is off (a long operation runs).
TEST_F(ListSelectionTest, ShiftF10AndTheMenuKeyOpenThePopupMenu)
{
    QMenu* popup = ListForm->PopupMenu1->Items->Action()->menu();
    ASSERT_NE(popup, nullptr);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}};
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        ListForm->PopupMenu1->PopupComponent = nullptr;
        QTest::keyClick(ListForm->ClientWidget(), key, modifiers);
        ASSERT_TRUE(popup->isVisible());
        EXPECT_EQ(ListForm->PopupMenu1->PopupComponent, ListForm->Image1);
        const QPoint corner = ListForm->ClientWidget()->parentWidget()->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(popup->pos(), corner);
        popup->hide();
        EXPECT_EQ(Selected(), std::vector<int>{}) << "the keys select nothing";
    }
    QTest::keyClick(ListForm->ClientWidget(), Qt::Key_F10);
    EXPECT_FALSE(popup->isVisible()) << "F10 alone";

    ListForm->PopupMenu1->AutoPopup = false;
    QTest::keyClick(ListForm->ClientWidget(), Qt::Key_Menu);
    EXPECT_FALSE(popup->isVisible());
    ListForm->PopupMenu1->AutoPopup = true;
}
