#include "DeRe.h"

#include "MdiView.h"
#include "frame/Command.h"
#include "frame/MdiFrame.h"
#include "win/Files.h"

#include <algorithm>

TDeReForm* DeReForm = nullptr;

AnsiString ReplaceFileName(const AnsiString& path, const AnsiString& name)
{
    return path.SubString(1, path.Length() - ExtractFileName(path).Length()) + name;
}

bool IsPlainFileName(const AnsiString& name)
{
    return name != "" && name != "." && name != ".." && name.Pos("/") == 0;
}

TDeReForm::TDeReForm(TComponent* Owner) : TForm(Owner)
{
    static const FormHandler<TDeReForm> handlers[] = {
        Event("Button1Click", &TDeReForm::Button1Click),
    };
    BindHandlers(Handlers(), this, handlers);
    Field("Label1", Label1);
    Field("Label5", Label5);
    Field("Label2", Label2);
    Field("Label3", Label3);
    Field("Edit1", Edit1);
    Field("Label4", Label4);
    Field("Button1", Button1);
    Field("Button2", Button2);
    InitForm("DeRe");
}

TDeReForm::~TDeReForm() { BeforeDestruction(); }

void TDeReForm::FitWidth() { ClientWidth = std::clamp(Label5->Width + 90, 320, 600); }

void TDeReForm::ShowNames(const AnsiString& path, const AnsiString& name)
{
    Path = path;
    Label5->Caption = path;
    Edit1->Text = name;
}

void TDeReForm::Button1Click(TObject*)
{
    if (Tag == 1) return;
    const AnsiString oldName = ExtractFileName(Path);
    AnsiString name = Edit1->Text;
    // The edit cannot hold bytes that are not UTF-8: its unchanged text is the old name.
    if (name == ShownText(oldName)) name = oldName;
    // A name that would leave the folder, or no name at all, is no rename.
    bool done = IsPlainFileName(name);
    if (done && ActiveView->HasFile()) done = win::MoveFileA(Path.str(), ReplaceFileName(Path, name).str());
    if (done) {
        ActiveView->Caption = name;
        return;
    }
    FrameForm->ShowErrorBox("ファイル名を変更できません。");
    ModalResult = mrNone;
    Edit1->Text = oldName;
}
