// The menus and dialog filters carry the program's own texts, item for item.
#include "FrameFixture.h"

#include "view/MdiView.h"

namespace {

// One line per item, "  " per level: name, caption and, for the bar's menus, the group.
void Outline(TMenuItem* item, int level, std::vector<std::string>& lines)
{
    for (int i = 0; i < item->Count; ++i) {
        TMenuItem* child = item->Items(i);
        std::string line = std::string(2 * level, ' ') + child->Name.get().str() + " " + child->Caption.get().str();
        if (level == 0) line += " (" + std::to_string(child->GroupIndex) + ")";
        lines.push_back(line);
        Outline(child, level + 1, lines);
    }
}

std::vector<std::string> Outline(TMainMenu* menu)
{
    std::vector<std::string> lines;
    Outline(menu->Items, 0, lines);
    return lines;
}

} // namespace

TEST_F(FrameTest, MenusAndFiltersCarryTheProgramsTexts)
{
    Start();
    const std::vector<std::string> frame = {
        "File1 ﾌｧｲﾙ(&F) (0)",
        "  New1 新規作成(&N)...",
        "  Open1 開く(&O)...",
        "  List1 一覧(&L)",
        "    View1 表示(&V)",
        "    Size1 ｻｲｽﾞ指定(&S)",
        "  N4 -",
        "  Control1 ｺﾝﾄﾛｰﾙｾﾝﾀｰ(&E)",
        "  N1 -",
        "  Exit1 終了(&X)",
        "Window1 ｳｨﾝﾄﾞｳ(&W) (8)",
        "  Tile1 並べて表示(&T)",
        "  Cascade1 重ねて表示(&C)",
        "  Arrangeicons1 ｱｲｺﾝの整列(&A)",
        "  N3 -",
        "  Speed1 ﾒﾆｭｰｽﾋﾟｰﾄﾞﾊﾞｰ(&S)",
        "  Speed2 ﾄﾞﾛｰｽﾋﾟｰﾄﾞﾊﾞｰ(&R)",
        "  OverView1 ｵｰﾊﾞｰﾋﾞｭｰ(&O)",
        "  Histgram1 ﾋｽﾄｸﾞﾗﾑ(&H)",
        "  EnableUndo1 ｱﾝﾄﾞｳを有効に(&E)",
        "Help1 ﾍﾙﾌﾟ(&H) (9)",
        "  About1 概要(&A)",
        "  Operation1 操作方法(&O)",
        "  Technique1 ﾜﾝﾎﾟｲﾝﾄﾃｸﾆｯｸ(&T)",
        "  N2 -",
        "  Readme1 ﾘｰﾄﾞﾐｰﾌｧｲﾙ(&R)",
    };
    EXPECT_EQ(Outline(FrameForm->MainMenu1), frame);

    // The image window's File menu, as far as its commands exist.
    auto* view = new TViewForm(FrameForm);
    const std::map<std::string, std::string> viewFile = {
        {"New1", "新規作成(&N)..."}, {"Open1", "開く(&O)..."}, {"List1", "一覧(&L)"}, {"View1", "表示(&V)"},
        {"Size1", "ｻｲｽﾞ指定(&S)"}, {"Close1", "閉じる(&C)"}, {"Save1", "保存(&S)"}, {"Copy1", "ｺﾋﾟｰ(&Y)"},
        {"Move1", "移動(&M)"}, {"Rename1", "ﾌｧｲﾙ名変更(&R)"}, {"Delete1", "削除(&D)"}, {"Print1", "印刷(&P)..."},
        {"Print2", "印刷(&P)"}, {"Preview1", "ﾌﾟﾚﾋﾞｭｰ(&V)"}, {"Setup1", "設定(&S)"},
        {"Control1", "ｺﾝﾄﾛｰﾙｾﾝﾀｰ(&E)"}, {"Exit1", "終了(&X)"}};
    EXPECT_EQ(view->File1->Caption, "ﾌｧｲﾙ(&F)");
    EXPECT_EQ(view->File1->GroupIndex, 0);
    std::vector<std::string> items;
    Outline(view->File1, 1, items);
    EXPECT_EQ(items.back(), "  Exit1 終了(&X)");
    for (const std::string& line : items) {
        std::string name = line.substr(line.find_first_not_of(' '));
        std::string caption = name.substr(name.find(' ') + 1);
        name = name.substr(0, name.find(' '));
        if (caption == "-") continue;
        ASSERT_TRUE(viewFile.count(name)) << name;
        EXPECT_EQ(caption, viewFile.at(name)) << name;
    }

    const AnsiString openFilter =
        "Bitmap(*.bmp *.rle)|*.bmp; *.rle|JPEG(JFIF)(*.jpg)|*.jpg|TIFF(*.tif)|*.tif|Icon(*.ico)|*.ico|"
        "Cursor(*.cur)|*.cur|MetaFile(*.wmf *.emf)|*.wmf; *.emf|EXE DLL(*.exe *.dll)|*.exe; *.dll|(*.*)|*.*";
    const std::pair<TOpenDialog*, AnsiString> filters[] = {
        {FrameForm->OpenFileDialog, openFilter},
        {FrameForm->OpenListDialog, openFilter},
        {view->SaveFileDialog, "Bitmap(*.bmp)|*.bmp|JPEG(JFIF)(*.jpg)|*.jpg|TIFF(*.tif)|*.tif|Icon(*.ico)|*.ico"}};
    for (auto [dialog, filter] : filters) EXPECT_EQ(dialog->Filter, filter) << dialog->Name.get().str();
}
