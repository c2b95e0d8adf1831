#include "StdCtrls.h"

#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/QtBridge.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace vcl {

bool AlignmentValue(const DfmValue& v, TAlignment& out)
{
    static const std::pair<const char*, TAlignment> names[] = {
        {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
    return IdentValue(v, names, out);
}

namespace {
Qt::Alignment qtAlign(TAlignment a)
{
    switch (a) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

// A label takes the presses on it: the control it stands on must not see them as well.
class LabelWidget : public QLabel {
protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
};
} // namespace

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner)
{
    auto* w = new LabelWidget;
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w->setTextFormat(Qt::PlainText);
    w->setContentsMargins(0, 0, 0, 0);
    SetWidget(w);
}

void TLabel::AdjustSize()
{
    if (!AutoSize || loading_) return;
    QFontMetrics fm(ToQFont(*Font));
    QString text = StripAccel(ToQ(Caption));
    int w = 0;
    const QStringList lines = text.split('\n');
    for (const QString& line : lines) w = std::max(w, fm.horizontalAdvance(line));
    SetBounds(Left, Top, w, fm.height() * static_cast<int>(lines.size()));
}

void TLabel::CaptionChanged()
{
    if (auto* w = static_cast<QLabel*>(Widget())) w->setText(StripAccel(ToQ(Caption)));
    AdjustSize();
}

void TLabel::ApplyFont()
{
    TControl::ApplyFont();
    AdjustSize();
}

void TLabel::ApplyColor()
{
    if (QWidget* w = Widget()) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, ToQColor(EffectiveColor()));
        w->setPalette(pal);
        w->setAutoFillBackground(!Transparent && !ParentColor);
    }
}

void TLabel::Loaded()
{
    if (auto* w = static_cast<QLabel*>(Widget())) w->setAlignment(qtAlign(Alignment));
    AdjustSize();
}

bool TLabel::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "AutoSize") AutoSize = v.AsBool();
    else if (n == "Alignment") return AlignmentValue(v, Alignment);
    else if (n == "Transparent") Transparent = v.AsBool();
    else if (n == "WordWrap" || n == "Layout" || n == "FocusControl") {
        if (n == "FocusControl") L.Reference(v, [](TComponent*) {});
    } else return TControl::SetProperty(n, v, L);
    return true;
}

// ---------------------------------------------------------------- TButton

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner)
{
    auto* w = new QPushButton;
    w->setAutoDefault(false);
    w->setFocusPolicy(Qt::StrongFocus);
    SetWidget(w);
    QObject::connect(w, &QPushButton::clicked, w, [this] { Click(); });
    TabStop = true;
}

void TButton::Click()
{
    // The modal result is set before the handler, which may take it back, and takes
    // effect after it.
    TForm* form = ParentForm();
    if (form && ModalResult != mrNone) form->StoreModalResult(ModalResult);
    TControl::Click();
    if (form && form->Modal() && form->ModalResult != mrNone) form->ModalResult = form->ModalResult.get();
}

void TButton::CaptionChanged()
{
    if (auto* w = static_cast<QPushButton*>(Widget())) w->setText(ToQ(Caption));
}

bool TButton::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Default") Default = v.AsBool();
    else if (n == "Cancel") Cancel = v.AsBool();
    else if (n == "ModalResult") {
        if (v.kind == DfmValue::Integer) ModalResult = v.AsInt();
        else {
            static const std::pair<const char*, int> names[] = {
                {"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel}, {"mrAbort", mrAbort},
                {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore}, {"mrYes", mrYes}, {"mrNo", mrNo}, {"mrAll", mrAll}};
            if (!IdentValue(v, names, ModalResult)) return false;
        }
    } else return TWinControl::SetProperty(n, v, L);
    return true;
}

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    auto* w = new QLineEdit;
    SetWidget(w);
    QObject::connect(w, &QLineEdit::textChanged, w, [this] {
        if (OnChange) SafeCall([&] { OnChange(this); });
    });
    TabStop = true;
    Color = clWindow;
}

AnsiString TEdit::GetCaption() const
{
    auto* w = static_cast<QLineEdit*>(Widget());
    return w ? FromQ(w->text()) : AnsiString();
}

void TEdit::CaptionChanged()
{
    auto* w = static_cast<QLineEdit*>(Widget());
    QString text = ToQ(TControl::GetCaption());
    if (w && w->text() != text) w->setText(text);
}

void TEdit::ApplyColor()
{
    if (QWidget* w = Widget()) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, ToQColor(EffectiveColor()));
        w->setPalette(pal);
    }
}

int TEdit::GetMaxLength() const
{
    auto* w = static_cast<QLineEdit*>(Widget());
    return w && w->maxLength() != 32767 ? w->maxLength() : 0;
}

void TEdit::SetMaxLength(int v)
{
    if (auto* w = static_cast<QLineEdit*>(Widget())) w->setMaxLength(v > 0 ? v : 32767);
}

bool TEdit::GetReadOnly() const
{
    auto* w = static_cast<QLineEdit*>(Widget());
    return w && w->isReadOnly();
}

void TEdit::SetReadOnly(bool v)
{
    if (auto* w = static_cast<QLineEdit*>(Widget())) w->setReadOnly(v);
}

void TEdit::SelectAll()
{
    if (auto* w = static_cast<QLineEdit*>(Widget())) w->selectAll();
}

bool TEdit::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "MaxLength") MaxLength = v.AsInt();
    else if (n == "ReadOnly") ReadOnly = v.AsBool();
    else if (n == "AutoSelect" || n == "AutoSize") v.AsBool();
    else if (n == "OnChange") OnChange = L.Handler<TNotifyEvent>(v);
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

// ---------------------------------------------------------------- TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner)
{
    auto* w = new QRadioButton;
    w->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(w, &QRadioButton::toggled, w, [this](bool on) {
        if (on) Click();
    });
    SetWidget(w);
    TabStop = true;
    Width = 113;
    Height = 17;
}

bool TRadioButton::GetChecked() const
{
    auto* w = static_cast<QRadioButton*>(Widget());
    return w && w->isChecked();
}

void TRadioButton::SetChecked(bool v)
{
    auto* w = static_cast<QRadioButton*>(Widget());
    if (!w || w->isChecked() == v) return;
    // Qt keeps the one checked button of a group checked; code may leave none.
    w->setAutoExclusive(v);
    w->setChecked(v);
    w->setAutoExclusive(true);
}

void TRadioButton::CaptionChanged()
{
    if (auto* w = static_cast<QRadioButton*>(Widget())) w->setText(ToQ(Caption));
}

bool TRadioButton::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Checked") Checked = v.AsBool();
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

} // namespace vcl
