#include "StdCtrls.h"

#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/QtBridge.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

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

namespace {
// The size of a caption in a font. The dialogs' labels come back with the same texts every
// time a dialog is made, and shaping a text costs more than the rest of a label.
QSize TextExtent(const TFont& font, const AnsiString& caption)
{
    using Key = std::tuple<std::string, int, int, std::string>;
    static std::map<Key, QSize> known;
    Key key{font.GetName().str(), font.GetHeight(), static_cast<int>(font.GetStyle().ToInt()), caption.str()};
    if (auto it = known.find(key); it != known.end()) return it->second;
    QFontMetrics fm(ToQFont(font));
    const QStringList lines = StripAccel(ToQ(caption)).split('\n');
    int w = 0;
    for (const QString& line : lines) w = std::max(w, fm.horizontalAdvance(line));
    if (known.size() >= 1024) known.clear(); // captions set at run time come and go
    return known[key] = QSize(w, fm.height() * static_cast<int>(lines.size()));
}
} // namespace

void TLabel::AdjustSize()
{
    if (!AutoSize || reading_) return;
    const QSize size = TextExtent(*Font, Caption);
    SetBounds(Left, Top, size.width(), size.height());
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
    SetPaletteColors({{QPalette::Window, ToQColor(EffectiveColor())}});
    if (QWidget* w = Widget()) w->setAutoFillBackground(!Transparent && !ParentColor);
}

void TLabel::Loaded()
{
    if (auto* w = static_cast<QLabel*>(Widget())) w->setAlignment(qtAlign(Alignment));
    TControl::Loaded();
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
    SetPaletteColors({{QPalette::Base, ToQColor(EffectiveColor())}});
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

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner)
{
    auto* w = new QCheckBox;
    w->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(w, &QCheckBox::toggled, w, [this] { Click(); });
    SetWidget(w);
    TabStop = true;
    Width = 97;
    Height = 17;
}

bool TCheckBox::GetChecked() const
{
    auto* w = static_cast<QCheckBox*>(Widget());
    return w && w->isChecked();
}

void TCheckBox::SetChecked(bool v)
{
    if (auto* w = static_cast<QCheckBox*>(Widget())) w->setChecked(v);
}

void TCheckBox::CaptionChanged()
{
    if (auto* w = static_cast<QCheckBox*>(Widget())) w->setText(ToQ(Caption));
}

bool TCheckBox::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Checked") Checked = v.AsBool();
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

// ---------------------------------------------------------------- TMaskEdit

TMaskEdit::TMaskEdit(TComponent* AOwner) : TEdit(AOwner) {}

namespace {
QLineEdit* lineOf(const TControl* c) { return static_cast<QLineEdit*>(c->Widget()); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

void TMaskEdit::SetEditMask(AnsiString v)
{
    if (v == editMask_) return;
    // "mask;save;blank": a "0" save field keeps the places only, the last field is the blank.
    const QStringList fields = ToQ(v).split(u';');
    QString mask = fields.value(0);
    const bool reverse = mask.startsWith(u'!');
    if (reverse) mask.remove(0, 1);
    if (mask.count(u'9') != mask.size()) throw Exception("edit mask '" + v + "' is not supported");
    // The text keeps its characters across the change, laid out on the new places.
    const QString old = Unformatted(ToQ(GetEditText()));
    editMask_ = v;
    places_ = static_cast<int>(mask.size());
    reverse_ = reverse;
    saveLiterals_ = fields.size() < 2 || fields[1] != u"0";
    blank_ = fields.size() >= 3 && !fields[2].isEmpty() ? fields[2][0] : QChar(u'_');
    if (QLineEdit* w = lineOf(this)) {
        // The places limit typing only: text set by code is kept whole, as the platform's edit keeps it.
        w->setMaxLength(32767);
        w->setAttribute(Qt::WA_InputMethodEnabled, !Masked());
        w->setAcceptDrops(!Masked());
    }
    SetEditText(FromQ(Masked() ? Formatted(old, blank_) : old));
}

// Blanks at the mask's open end go; the others become spaces.
QString TMaskEdit::Unformatted(const QString& edit) const
{
    QString r = edit;
    if (reverse_) {
        qsizetype n = 0;
        while (n < r.size() && r[n] == blank_) ++n;
        r.remove(0, n);
    } else {
        while (!r.isEmpty() && r.back() == blank_) r.chop(1);
    }
    return r.replace(blank_, u' ');
}

// Short text filled up to the places with `blank`, at the front with '!'; long text stays.
QString TMaskEdit::Formatted(QString value, QChar blank) const
{
    const qsizetype missing = places_ - value.size();
    if (missing <= 0) return value;
    return reverse_ ? QString(missing, blank) + value : value + QString(missing, blank);
}

// Text assigned as Text: cut or filled to the places, spaces shown as blanks.
QString TMaskEdit::Padded(QString value) const
{
    if (value.size() > places_) value = reverse_ ? value.right(places_) : value.left(places_);
    return Formatted(value, blank_).replace(u' ', blank_);
}

AnsiString TMaskEdit::GetEditText() const { return TEdit::GetCaption(); }

void TMaskEdit::SetEditText(AnsiString v)
{
    if (GetEditText() == v) return;
    TControl::SetCaption(v);
    if (Masked()) SetCursor(0);
}

AnsiString TMaskEdit::GetText() const
{
    if (!Masked()) return GetEditText();
    const QString r = Unformatted(ToQ(GetEditText()));
    return FromQ(saveLiterals_ ? Formatted(r, u' ') : r);
}

void TMaskEdit::SetText(AnsiString v)
{
    if (!Masked()) TControl::SetCaption(v);
    else SetEditText(FromQ(saveLiterals_ ? Padded(ToQ(v)) : Formatted(ToQ(v), blank_)));
}

int TMaskEdit::GetMaxLength() const { return Masked() ? places_ : TEdit::GetMaxLength(); }

void TMaskEdit::SetMaxLength(int v)
{
    if (!Masked()) TEdit::SetMaxLength(v);
}

void TMaskEdit::GetSel(int& start, int& stop) const
{
    QLineEdit* w = lineOf(this);
    start = stop = w->cursorPosition();
    if (w->hasSelectedText()) {
        start = static_cast<int>(w->selectionStart());
        stop = static_cast<int>(w->selectionEnd());
    }
}

// The character at `pos` is selected with the caret before it; past the places the caret
// stands alone.
void TMaskEdit::SetCursor(int pos)
{
    QLineEdit* w = lineOf(this);
    const int start = std::clamp(pos, 0, places_);
    if (start < places_ && start < w->text().size()) w->setSelection(start + 1, -1);
    else w->setCursorPosition(std::min(start, static_cast<int>(w->text().size())));
}

void TMaskEdit::CheckCursor()
{
    if (Masked() && !lineOf(this)->hasSelectedText()) SetCursor(lineOf(this)->cursorPosition());
}

int TMaskEdit::PutChars(int start, const QString& chars)
{
    QString text = lineOf(this)->text();
    int put = 0;
    for (QChar c : chars) {
        const int at = start + put;
        if (at >= places_ || at > text.size()) break;
        const QChar shown = isDigit(c) ? c : blank_;
        if (at < text.size()) text[at] = shown;
        else text += shown;
        ++put;
    }
    TControl::SetCaption(FromQ(text));
    return put;
}

void TMaskEdit::InputChar(char c)
{
    if (ReadOnly) return;
    int start, stop;
    GetSel(start, stop);
    if (stop - start > 1) DeleteKeys(VK_DELETE);
    if (start >= places_ || !isDigit(QChar(c))) {
        QApplication::beep();
        return;
    }
    PutChars(start, QString(QChar(c)));
    SetCursor(start + 1);
}

// Delete blanks the selection or the character at the caret; Backspace the one before it.
void TMaskEdit::DeleteKeys(uint16_t key)
{
    if (ReadOnly) return;
    int start, stop;
    GetSel(start, stop);
    if (stop - start <= 1 && key == VK_BACK) {
        if (start == 0) return;
        stop = start--;
    }
    if (stop <= start) return;
    QString text = lineOf(this)->text();
    for (int i = start; i < std::min<int>(stop, static_cast<int>(text.size())); ++i) text[i] = blank_;
    TControl::SetCaption(FromQ(text));
    SetCursor(start);
}

void TMaskEdit::Paste()
{
    if (ReadOnly) return;
    int start, stop;
    GetSel(start, stop);
    if (stop > start) DeleteKeys(VK_DELETE);
    SetCursor(start + PutChars(start, QGuiApplication::clipboard()->text()));
}

void TMaskEdit::Cut()
{
    lineOf(this)->copy();
    Delete();
}

void TMaskEdit::Delete() { DeleteKeys(VK_DELETE); }

bool TMaskEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    const bool eaten = TEdit::KeyDown(key, shift);
    if (eaten || !Masked() || shift.Contains(ssAlt)) return eaten;
    const bool plain = !shift.Contains(ssShift) && !shift.Contains(ssCtrl);
    QLineEdit* w = lineOf(this);
    int start, stop;
    GetSel(start, stop);
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        if (!plain) {
            // Shift+Right grows the selection from the caret's character on.
            if (key == VK_RIGHT && shift.Contains(ssShift) && stop - start == 1) w->setSelection(start, 1);
            return false;
        }
        if (stop - start > 1) SetCursor(w->cursorPosition() == stop ? stop - 1 : start);
        else if (key == VK_LEFT) SetCursor(start - 1);
        else SetCursor(stop > start ? start + 1 : start);
        break;
    case VK_UP:
    case VK_DOWN:
        break;
    case VK_HOME:
        if (shift.Contains(ssShift)) w->setSelection(stop, -stop);
        else SetCursor(0);
        break;
    case VK_END:
        if (shift.Contains(ssShift)) w->setSelection(start, places_ - start);
        else SetCursor(places_);
        break;
    case VK_BACK:
        DeleteKeys(key);
        break;
    case VK_DELETE:
        if (shift.Contains(ssShift)) Cut();
        else DeleteKeys(key);
        break;
    case VK_INSERT:
        if (!shift.Contains(ssShift)) return false;
        Paste();
        break;
    case 'V':
    case 'X':
        if (!shift.Contains(ssCtrl)) return false;
        if (key == 'V') Paste();
        else Cut();
        break;
    default:
        return false;
    }
    key = 0;
    return true;
}

// Control characters (Return, Escape, Tab, the clipboard keys) go on to the edit and its form.
bool TMaskEdit::KeyPress(char& key)
{
    const bool eaten = TEdit::KeyPress(key);
    if (eaten || !Masked() || static_cast<unsigned char>(key) < 32) return eaten;
    InputChar(key);
    key = 0;
    return true;
}

bool TMaskEdit::HandleWidgetEvent(QEvent* e)
{
    const bool eaten = TEdit::HandleWidgetEvent(e);
    if (eaten || !Masked()) return eaten;
    switch (e->type()) {
    case QEvent::KeyPress: {
        // Characters past ASCII, and several at once, never reach KeyPress; no place takes them.
        const QString text = static_cast<QKeyEvent*>(e)->text();
        if (text.isEmpty() || (text.size() == 1 && text[0].unicode() < 128)) return false;
        QApplication::beep();
        return true;
    }
    case QEvent::MouseButtonRelease:
        // No pasting of the X selection with the middle button: it would pass the places by.
        if (static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton) return true;
        CheckCursor();
        return false;
    case QEvent::ContextMenu: {
        if (PopupMenu) return false;
        // The standard menu, with its Cut, Paste and Delete kept to the places.
        QLineEdit* w = lineOf(this);
        std::unique_ptr<QMenu> menu(w->createStandardContextMenu());
        const std::pair<const char*, void (TMaskEdit::*)()> own[] = {
            {"edit-cut", &TMaskEdit::Cut}, {"edit-paste", &TMaskEdit::Paste}, {"edit-delete", &TMaskEdit::Delete}};
        for (QAction* a : menu->actions())
            for (auto [name, action] : own)
                if (a->objectName() == QLatin1String(name)) {
                    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                    QObject::connect(a, &QAction::triggered, w, [this, action = action] { (this->*action)(); });
                }
        menu->exec(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    }
    default:
        return false;
    }
}

bool TMaskEdit::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "EditMask") EditMask = v.AsString();
    else if (n == "MaxLength") MaxLength = v.AsInt();
    else if (n == "Text") Text = v.AsString();
    else return TEdit::SetProperty(n, v, L);
    return true;
}

} // namespace vcl
