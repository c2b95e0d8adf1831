#include "Dialogs.h"

#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/QtBridge.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

namespace vcl {

namespace {
QWidget* dialogParent() { return QApplication::activeWindow(); }

// The extension a name typed without one gets: that of the filter finally chosen when it names
// exactly one ("*.jpg"), so the name says what the file holds; else DefaultExt.
AnsiString DefaultExtension(const AnsiString& filter, int index, const AnsiString& defaultExt)
{
    const QStringList parts = ToQ(filter).split('|');
    const qsizetype at = 2 * qsizetype(index - 1) + 1;
    if (index >= 1 && at < parts.size()) {
        const QString pattern = parts[at].trimmed();
        const QString ext = pattern.mid(2);
        if (pattern.startsWith("*.") && !ext.isEmpty() && !ext.contains(QRegularExpression("[*?;. ]")))
            return FromQ(ext);
    }
    return defaultExt;
}
} // namespace

void ShowMessage(const AnsiString& text)
{
    ModalCall call;
    call.kind = ModalCall::Message;
    call.text = text;
    call.caption = Application ? Application->Title : AnsiString();
    int r = 0;
    if (RespondModal(call, r)) return;
    QMessageBox::information(dialogParent(), ToQ(call.caption), ToQ(text));
}

int MessageDlg(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    static const char* captions[] = {"Warning", "Error", "Information", "Confirm", ""};
    ModalCall call;
    call.kind = ModalCall::MessageDlg;
    call.text = text;
    call.caption = captions[type];
    call.dialogType = type;
    call.buttons = static_cast<int>(buttons.ToInt());
    int r = 0;
    if (RespondModal(call, r)) return r;

    static const std::pair<TMsgDlgBtn, std::pair<QMessageBox::StandardButton, int>> map[] = {
        {mbYes, {QMessageBox::Yes, mrYes}}, {mbNo, {QMessageBox::No, mrNo}}, {mbOK, {QMessageBox::Ok, mrOk}},
        {mbCancel, {QMessageBox::Cancel, mrCancel}}, {mbAbort, {QMessageBox::Abort, mrAbort}},
        {mbRetry, {QMessageBox::Retry, mrRetry}}, {mbIgnore, {QMessageBox::Ignore, mrIgnore}},
        {mbAll, {QMessageBox::YesToAll, mrAll}}, {mbHelp, {QMessageBox::Help, mrNone}}};
    QMessageBox::StandardButtons qb;
    for (auto& [b, q] : map)
        if (buttons.Contains(b)) qb |= q.first;
    QMessageBox::Icon icon = type == mtWarning ? QMessageBox::Warning : type == mtError ? QMessageBox::Critical
                             : type == mtInformation ? QMessageBox::Information : type == mtConfirmation ? QMessageBox::Question
                             : QMessageBox::NoIcon;
    QMessageBox box(icon, ToQ(call.caption), ToQ(text), qb, dialogParent());
    int pressed = box.exec();
    for (auto& [b, q] : map)
        if (pressed == q.first) return q.second;
    return mrCancel;
}

bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value)
{
    ModalCall call;
    call.kind = ModalCall::InputQuery;
    call.caption = caption;
    call.text = prompt;
    AnsiString edited = value;
    call.value = &edited;
    int r = 0;
    if (RespondModal(call, r)) {
        if (r) value = edited;
        return r != 0;
    }
    bool ok = false;
    QString text = QInputDialog::getText(dialogParent(), ToQ(caption), ToQ(prompt), QLineEdit::Normal, ToQ(value), &ok);
    if (ok) value = FromQ(text);
    return ok;
}

QStringList FilterToNameFilters(const AnsiString& filter)
{
    QStringList parts = ToQ(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << parts[i] + " (" + patterns.simplified() + ")";
    }
    return out;
}

namespace {

// The names of a filter's file types as the program writes them.
QStringList FilterNames(const AnsiString& filter)
{
    const QStringList parts = ToQ(filter).split('|');
    QStringList names;
    for (int i = 0; i + 1 < parts.size(); i += 2) names << parts[i];
    return names;
}

// The toolkit's file dialog, with one difference: unless the options ask for files that
// exist, the names typed into it reach the program even when nothing has such a name, and the
// program says what it cannot open.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& caption, bool mustExist)
        : QFileDialog(parent, caption), mustExist_(mustExist)
    {
    }
    // The files chosen: the names typed, when they were let through, else the dialog's choice.
    QStringList Chosen() const { return typed_.isEmpty() ? selectedFiles() : typed_; }

protected:
    void accept() override
    {
        typed_ = mustExist_ || acceptMode() != AcceptOpen ? QStringList() : MissingTypedNames();
        if (typed_.isEmpty()) QFileDialog::accept();
        else QDialog::accept();
    }

private:
    // The typed names, when some of them do not exist and none is a folder (which the dialog
    // enters); else none.
    QStringList MissingTypedNames() const
    {
        const QStringList names = TypedNames();
        if (names.size() > 1 && fileMode() != ExistingFiles) return {};
        bool missing = false;
        for (const QString& name : names) {
            const QFileInfo info(name);
            if (info.isDir()) return {};
            missing = missing || !info.exists();
        }
        return missing ? names : QStringList();
    }
    // The names in the name field, in the dialog's folder: one, or several each in double
    // quotes, as the dialog writes a choice of several.
    QStringList TypedNames() const
    {
        auto* field = findChild<QLineEdit*>("fileNameEdit");
        const QString text = field ? field->text().trimmed() : QString();
        QStringList names;
        if (text.startsWith('"')) {
            for (const QString& part : text.split('"'))
                if (!part.trimmed().isEmpty()) names << part;
        } else if (!text.isEmpty()) {
            names << text;
        }
        for (QString& name : names) name = directory().absoluteFilePath(name);
        return names;
    }

    bool mustExist_;
    QStringList typed_;
};

} // namespace

// ---------------------------------------------------------------- file dialogs

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner), Files(new TStringList) {}
TOpenDialog::~TOpenDialog() { delete Files; }

bool TOpenDialog::Execute()
{
    ModalCall call;
    call.kind = saving_ ? ModalCall::SaveDialog : ModalCall::OpenDialog;
    call.dialog = this;
    call.caption = Title;
    int r = 0;
    if (RespondModal(call, r)) {
        if (!r) return false;
        AddDefaultExt();
        if (Files->Count() == 0 && !FileName.IsEmpty()) Files->Add(FileName);
        return true;
    }
    FileDialog dlg(dialogParent(), ToQ(Title), Options.Contains(ofFileMustExist));
    // One dialog on every desktop: a desktop's own would refuse a name that does not exist.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(saving_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(saving_ ? QFileDialog::AnyFile
                            : Options.Contains(ofAllowMultiSelect) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // Each type shows its name alone; the patterns after it only filter.
    dlg.setOption(QFileDialog::HideNameFilterDetails, true);
    const QStringList filters = FilterToNameFilters(Filter), names = FilterNames(Filter);
    // The dialog names a type by its name as shown or by its whole filter.
    auto indexOf = [&](const QString& type) {
        const qsizetype i = names.indexOf(type);
        return static_cast<int>(i >= 0 ? i : filters.indexOf(type)) + 1;
    };
    dlg.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size()) dlg.selectNameFilter(filters[FilterIndex - 1]);
    AnsiString dir = InitialDir.IsEmpty() ? ExtractFilePath(FileName) : InitialDir;
    if (!dir.IsEmpty()) dlg.setDirectory(ToQ(dir));
    if (!FileName.IsEmpty()) dlg.selectFile(ToQ(ExtractFileName(FileName)));
    if (!DefaultExt.IsEmpty()) {
        auto follow = [&](int index) { dlg.setDefaultSuffix(ToQ(DefaultExtension(Filter, index, DefaultExt))); };
        follow(FilterIndex);
        // The overwrite question must see the name the file will get.
        QObject::connect(&dlg, &QFileDialog::filterSelected, [&](const QString& f) { follow(indexOf(f)); });
    }
    if (!Options.Contains(ofOverwritePrompt)) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dlg.exec() != QDialog::Accepted) return false;
    Files->Clear();
    for (const QString& f : dlg.Chosen()) Files->Add(FromQ(f));
    FileName = Files->Count() ? Files->Strings[0] : AnsiString();
    FilterIndex = indexOf(dlg.selectedNameFilter());
    AddDefaultExt();
    return true;
}

void TOpenDialog::AddDefaultExt()
{
    if (DefaultExt.IsEmpty() || FileName.IsEmpty() || !ExtractFileExt(FileName).IsEmpty()) return;
    const AnsiString old = FileName;
    FileName = FileName + "." + DefaultExtension(Filter, FilterIndex, DefaultExt);
    for (int i = 0; i < Files->Count(); ++i)
        if (Files->Strings[i] == old) Files->Strings[i] = FileName;
}

bool TOpenDialog::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Filter") Filter = v.AsString();
    else if (n == "FilterIndex") FilterIndex = v.AsInt();
    else if (n == "FileName") FileName = v.AsString();
    else if (n == "InitialDir") InitialDir = v.AsString();
    else if (n == "Title") Title = v.AsString();
    else if (n == "DefaultExt") DefaultExt = v.AsString();
    else if (n == "FileEditStyle") v.AsIdent();
    else if (n == "Options") {
        if (v.kind != DfmValue::SetOf) return false;
        TOpenOptions o;
        static const std::pair<const char*, TOpenOption> names[] = {
            {"ofReadOnly", ofReadOnly}, {"ofOverwritePrompt", ofOverwritePrompt}, {"ofHideReadOnly", ofHideReadOnly},
            {"ofAllowMultiSelect", ofAllowMultiSelect}, {"ofPathMustExist", ofPathMustExist},
            {"ofFileMustExist", ofFileMustExist}, {"ofNoChangeDir", ofNoChangeDir}};
        for (const auto& name : v.names) {
            bool found = false;
            for (auto& [text, opt] : names)
                if (name == text) { o << opt; found = true; }
            if (!found) return false;
        }
        Options = o;
    } else return TComponent::SetProperty(n, v, L);
    return true;
}

// ---------------------------------------------------------------- colour and font

bool TColorDialog::Execute()
{
    ModalCall call;
    call.kind = ModalCall::ColorDialog;
    call.dialog = this;
    int r = 0;
    if (RespondModal(call, r)) return r != 0;
    QColor c = QColorDialog::getColor(ToQColor(Color), dialogParent());
    if (!c.isValid()) return false;
    Color = FromQColor(c);
    return true;
}

bool TColorDialog::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Ctl3D") v.AsBool();
    else if (n == "Color") Color = v.AsInt();
    else return TComponent::SetProperty(n, v, L);
    return true;
}

TFontDialog::TFontDialog(TComponent* AOwner) : TComponent(AOwner), Font(new TFont) {}
TFontDialog::~TFontDialog() { delete Font; }

bool TFontDialog::Execute()
{
    ModalCall call;
    call.kind = ModalCall::FontDialog;
    call.dialog = this;
    int r = 0;
    if (RespondModal(call, r)) return r != 0;
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, ToQFont(*Font), dialogParent());
    if (!ok) return false;
    FromQFont(chosen, *Font);
    return true;
}

bool TFontDialog::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n.Pos("Font.") == 1) return SetFontProperty(*Font, n.SubString(6, n.Length()), v);
    if (n == "MinFontSize") MinFontSize = v.AsInt();
    else if (n == "MaxFontSize") MaxFontSize = v.AsInt();
    else if (n == "Options") { if (v.kind != DfmValue::SetOf) return false; }
    else return TComponent::SetProperty(n, v, L);
    return true;
}

void TFontDialog::GetStreamedProperties(std::vector<std::pair<AnsiString, DfmValue>>& out) const
{
    TComponent::GetStreamedProperties(out);
    GetFontProperties(*Font, "Font.", out);
    out.emplace_back("MinFontSize", DfmValue::Int(MinFontSize));
    out.emplace_back("MaxFontSize", DfmValue::Int(MaxFontSize));
}

} // namespace vcl
