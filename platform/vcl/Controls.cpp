#include "Controls.h"

#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/QtBridge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace vcl {

class ControlEventFilter : public QObject {
public:
    explicit ControlEventFilter(TControl* c) : control_(c) {}
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (obj == control_->Widget()) return control_->HandleWidgetEvent(e);
        return false;
    }

private:
    TControl* control_;
};

namespace {
const char* kControlProperty = "vclControl";

Qt::CursorShape shapeOf(TCursor c)
{
    switch (c) {
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crNo: return Qt::ForbiddenCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crDrag: return Qt::DragMoveCursor;
    default: return Qt::ArrowCursor;
    }
}
} // namespace

TShiftState ShiftFromQt(int modifiers, int buttons)
{
    TShiftState s;
    if (modifiers & Qt::ShiftModifier) s << ssShift;
    if (modifiers & Qt::ControlModifier) s << ssCtrl;
    if (modifiers & Qt::AltModifier) s << ssAlt;
    if (buttons & Qt::LeftButton) s << ssLeft;
    if (buttons & Qt::RightButton) s << ssRight;
    if (buttons & Qt::MiddleButton) s << ssMiddle;
    return s;
}

uint16_t VirtualKeyFromQt(int key, int modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>(VK_NUMPAD0 + (key - Qt::Key_0));
        if (key == Qt::Key_Plus) return VK_ADD;
        if (key == Qt::Key_Minus) return VK_SUBTRACT;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint16_t>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint16_t>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), Font(new TFont)
{
    Font->OnChange = [this] {
        if (!loading_ && !applyingParentFont_) parentFont_ = false;
        if (reading_) fontPending_ = true;
        else ApplyFont();
    };
}

TControl::~TControl()
{
    if (parent_) parent_->RemoveControl(this);
    if (widget_) {
        widget_->removeEventFilter(filter_.get());
        delete widget_.data();
    }
    Font->OnChange = nullptr;
    delete Font;
}

void TControl::SetWidget(QWidget* w)
{
    widget_ = w;
    filter_ = std::make_unique<ControlEventFilter>(this);
    w->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    w->installEventFilter(filter_.get());
    w->setMouseTracking(true);
}

void TControl::DetachWidget()
{
    if (widget_ && filter_) widget_->removeEventFilter(filter_.get());
}

TControl* TControl::FromWidget(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        QVariant v = w->property(kControlProperty);
        if (v.isValid()) return static_cast<TControl*>(v.value<void*>());
    }
    return nullptr;
}

int TControl::GetLeft() const { return widget_ ? widget_->x() : 0; }
int TControl::GetTop() const { return widget_ ? widget_->y() : 0; }
int TControl::GetWidth() const { return widget_ ? widget_->width() : 0; }
int TControl::GetHeight() const { return widget_ ? widget_->height() : 0; }
void TControl::SetLeft(int v) { SetBounds(v, GetTop(), GetWidth(), GetHeight()); }
void TControl::SetTop(int v) { SetBounds(GetLeft(), v, GetWidth(), GetHeight()); }
void TControl::SetWidth(int v) { SetBounds(GetLeft(), GetTop(), v, GetHeight()); }
void TControl::SetHeight(int v) { SetBounds(GetLeft(), GetTop(), GetWidth(), v); }

void TControl::SetBounds(int l, int t, int w, int h)
{
    if (!widget_) return;
    widget_->setGeometry(l, t, std::max(0, w), std::max(0, h));
    BoundsChanged();
    if (parent_ && align_ != alNone) parent_->AlignControls();
    if (parent_) parent_->ChildBoundsChanged();
}

void TControl::SetAlign(TAlign a)
{
    align_ = a;
    if (parent_) parent_->AlignControls();
}

void TControl::SetVisible(bool v)
{
    visible_ = v;
    if (widget_) widget_->setVisible(v);
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

void TControl::SetEnabled(bool v)
{
    enabled_ = v;
    if (widget_) widget_->setEnabled(v);
}

void TControl::SetCaption(AnsiString v)
{
    caption_ = v;
    CaptionChanged();
}

void TControl::SetColor(TColor c)
{
    color_ = c;
    parentColor_ = false;
    ColorChanged();
}

void TControl::ColorChanged()
{
    if (reading_) colorPending_ = true;
    else ApplyColor();
}

void TControl::SetParentColor(bool v)
{
    parentColor_ = v;
    if (v) ParentColorChanged();
}

void TControl::SetParentFont(bool v)
{
    parentFont_ = v;
    if (v) ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!parentFont_ || !parent_) return;
    if (fontApplied_ && Font->SameAs(*parent_->Font)) return;
    applyingParentFont_ = true;
    Font->Assign(*parent_->Font);
    applyingParentFont_ = false;
}

void TControl::ParentColorChanged()
{
    if (!parentColor_ || !parent_) return;
    color_ = parent_->EffectiveColor();
    ColorChanged();
}

TColor TControl::EffectiveColor() const
{
    if (parentColor_ && parent_) return parent_->EffectiveColor();
    return color_;
}

void TControl::ApplyFont()
{
    fontPending_ = false;
    if (!widget_) return;
    widget_->setFont(ToQFont(*Font));
    // A palette change is passed on through every child widget: made only when the colour is new.
    if (textColor_ != Font->GetColor()) {
        const QColor text = ToQColor(Font->Color);
        SetPaletteColors({{QPalette::WindowText, text}, {QPalette::ButtonText, text}, {QPalette::Text, text}});
        textColor_ = Font->GetColor();
    }
    fontApplied_ = true;
}

// Each palette change is passed on through every child widget: while the font and colour that
// the resource set are applied, all their colours reach the widget in one change.
void TControl::SetPaletteColors(std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colors)
{
    if (!widget_) return;
    if (gathered_) {
        for (const auto& [role, color] : colors) gathered_->setColor(role, color);
        gatheredChanged_ = true;
        return;
    }
    QPalette pal = widget_->palette();
    for (const auto& [role, color] : colors) pal.setColor(role, color);
    widget_->setPalette(pal);
}

void TControl::ApplyColor() {}

void TControl::SetHint(AnsiString v)
{
    hint_ = v;
    if (widget_) widget_->setToolTip(showHint_ ? ToQ(hint_) : QString());
}

void TControl::SetShowHint(bool v)
{
    showHint_ = v;
    SetHint(hint_);
}

void TControl::SetCursor(TCursor c)
{
    cursor_ = c;
    if (!widget_) return;
    if (c == crDefault) widget_->unsetCursor();
    else if (c > 0) widget_->setCursor(Screen->GetCursor(c));
    else widget_->setCursor(shapeOf(c));
}

void TControl::SetParent(TWinControl* p)
{
    if (p == parent_) return;
    if (parent_) parent_->RemoveControl(this);
    parent_ = p;
    if (!p) {
        if (widget_) widget_->setParent(nullptr);
        return;
    }
    p->InsertControl(this);
    if (widget_) {
        QRect g = widget_->geometry();
        widget_->setParent(p->ClientWidget());
        widget_->setGeometry(g);
        widget_->setVisible(visible_);
    }
    ParentFontChanged();
    ParentColorChanged();
    if (align_ != alNone) p->AlignControls();
}

void TControl::Click()
{
    if (OnClick) SafeCall([&] { OnClick(this); });
}

void TControl::Invalidate() { if (widget_) widget_->update(); }
void TControl::Update() { if (widget_) widget_->repaint(); }
void TControl::Repaint() { if (widget_) widget_->repaint(); }
void TControl::BringToFront() { if (widget_) widget_->raise(); }

TForm* TControl::ParentForm() const
{
    for (const TControl* c = this; c; c = c->parent_)
        if (auto* f = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(f);
    return nullptr;
}

bool TControl::HandleWidgetEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        TMouseButton b = me->button() == Qt::RightButton ? mbRight : me->button() == Qt::MiddleButton ? mbMiddle : mbLeft;
        TShiftState s = ShiftFromQt(me->modifiers(), me->buttons());
        QPoint p = me->position().toPoint();
        if (e->type() == QEvent::MouseButtonDblClick) {
            s << ssDouble;
            if (b == mbLeft && OnDblClick) SafeCall([&] { OnDblClick(this); });
        } else if (b == mbLeft) {
            clickPending_ = true;
        }
        if (OnMouseDown) SafeCall([&] { OnMouseDown(this, b, s, p.x(), p.y()); });
        if (b == mbRight && PopupMenu && PopupMenu->AutoPopup) {
            QPoint g = me->globalPosition().toPoint();
            PopupMenu->PopupComponent = this;
            PopupMenu->Popup(g.x(), g.y());
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        TMouseButton b = me->button() == Qt::RightButton ? mbRight : me->button() == Qt::MiddleButton ? mbMiddle : mbLeft;
        QPoint p = me->position().toPoint();
        if (b == mbLeft && clickPending_) {
            clickPending_ = false;
            if (UsesGenericClick() && widget_ && widget_->rect().contains(p)) Click();
        }
        if (OnMouseUp) SafeCall([&] { OnMouseUp(this, b, ShiftFromQt(me->modifiers(), me->buttons()), p.x(), p.y()); });
        return false;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        QPoint p = me->position().toPoint();
        if (OnMouseMove) SafeCall([&] { OnMouseMove(this, ShiftFromQt(me->modifiers(), me->buttons()), p.x(), p.y()); });
        return false;
    }
    default:
        return false;
    }
}

namespace {
bool setAlign(TControl& c, const DfmValue& v)
{
    static const std::pair<const char*, TAlign> names[] = {
        {"alNone", alNone}, {"alTop", alTop}, {"alBottom", alBottom},
        {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient}};
    TAlign a = alNone;
    if (!IdentValue(v, names, a)) return false;
    c.Align = a;
    return true;
}

bool setCursor(TControl& c, const DfmValue& v)
{
    if (v.kind == DfmValue::Integer) { c.Cursor = v.AsInt(); return true; }
    static const std::pair<const char*, TCursor> names[] = {
        {"crDefault", crDefault}, {"crArrow", crArrow}, {"crCross", crCross}, {"crIBeam", crIBeam},
        {"crSizeAll", crSizeAll}, {"crHourGlass", crHourGlass}, {"crNo", crNo}, {"crHandPoint", crHandPoint}};
    TCursor k = crDefault;
    if (!IdentValue(v, names, k)) return false;
    c.Cursor = k;
    return true;
}
} // namespace

bool TControl::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Left") Left = v.AsInt();
    else if (n == "Top") Top = v.AsInt();
    else if (n == "Width") Width = v.AsInt();
    else if (n == "Height") Height = v.AsInt();
    else if (n == "ClientWidth") ClientWidth = v.AsInt();
    else if (n == "ClientHeight") ClientHeight = v.AsInt();
    else if (n == "Align") return setAlign(*this, v);
    else if (n == "Visible") Visible = v.AsBool();
    else if (n == "Enabled") Enabled = v.AsBool();
    else if (n == "Caption" || n == "Text") Caption = v.AsString();
    else if (n == "Color") {
        TColor c = 0;
        if (v.kind == DfmValue::Integer) c = v.AsInt();
        else if (!IdentToColor(v.AsIdent(), c)) return false;
        Color = c;
    } else if (n == "ParentColor") ParentColor = v.AsBool();
    else if (n == "ParentFont") ParentFont = v.AsBool();
    else if (n == "Hint") Hint = v.AsString();
    else if (n == "ShowHint") ShowHint = v.AsBool();
    else if (n == "ParentShowHint") v.AsBool();
    else if (n == "Cursor") return setCursor(*this, v);
    else if (n == "PopupMenu") L.Reference(v, [this](TComponent* c) { PopupMenu = dynamic_cast<TPopupMenu*>(c); });
    else if (n.Pos("Font.") == 1) {
        parentFont_ = false;
        return SetFontProperty(*Font, n.SubString(6, n.Length()), v);
    }
    else if (n == "OnClick") OnClick = L.Handler<TNotifyEvent>(v);
    else if (n == "OnDblClick") OnDblClick = L.Handler<TNotifyEvent>(v);
    else if (n == "OnMouseDown") OnMouseDown = L.Handler<TMouseEvent>(v);
    else if (n == "OnMouseMove") OnMouseMove = L.Handler<TMouseMoveEvent>(v);
    else if (n == "OnMouseUp") OnMouseUp = L.Handler<TMouseEvent>(v);
    else return TComponent::SetProperty(n, v, L);
    return true;
}

void TControl::BeginLoad() { reading_ = true; }

void TControl::ApplyPending()
{
    if (!fontPending_ && !colorPending_) return;
    if (widget_) gathered_ = widget_->palette();
    if (fontPending_) ApplyFont();
    if (colorPending_) {
        colorPending_ = false;
        ApplyColor();
    }
    if (widget_ && gatheredChanged_) widget_->setPalette(*gathered_);
    gathered_.reset();
    gatheredChanged_ = false;
}

void TControl::Loaded()
{
    // Still reading: a label measures itself once, in its own Loaded.
    ApplyPending();
    reading_ = false;
}

// ---------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // Children are owned by the form; they only leave this parent.
    for (TControl* c : std::vector<TControl*>(controls_)) c->SetParent(nullptr);
}

void TWinControl::InsertControl(TControl* c) { controls_.push_back(c); }
void TWinControl::RemoveControl(TControl* c) { std::erase(controls_, c); }

void TWinControl::ResourceChildAdded(TComponent* child)
{
    // The resource has set this control's font and colour before its first child: they reach
    // the widget before there are child widgets to pass them on to.
    ApplyPending();
    if (auto* c = dynamic_cast<TControl*>(child)) c->SetParent(this);
}

void TWinControl::SetFocus()
{
    if (Widget()) Widget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return Widget() && Widget()->hasFocus(); }

void TWinControl::SetBounds(int l, int t, int w, int h)
{
    const QSize before = Widget() ? Widget()->size() : QSize();
    TControl::SetBounds(l, t, w, h);
    // A hidden widget hears of its new size only when it shows; whatever its children draw
    // before then is drawn at their final size.
    if (Widget() && !Widget()->isVisible() && Widget()->size() != before) AlignControls();
}

TRect TWinControl::AlignControls()
{
    QWidget* client = ClientWidget();
    TRect r{0, 0, client ? client->width() : 0, client ? client->height() : 0};
    AdjustClientRect(r);
    if (aligning_) return r;
    aligning_ = true;
    auto pass = [&](TAlign a, auto less) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->Align == a && c->Visible) list.push_back(c);
        std::stable_sort(list.begin(), list.end(), less);
        for (TControl* c : list) {
            int w = c->Width, h = c->Height;
            switch (a) {
            case alTop: c->SetBounds(r.Left, r.Top, r.Width(), h); r.Top += h; break;
            case alBottom: c->SetBounds(r.Left, r.Bottom - h, r.Width(), h); r.Bottom -= h; break;
            case alLeft: c->SetBounds(r.Left, r.Top, w, r.Height()); r.Left += w; break;
            case alRight: c->SetBounds(r.Right - w, r.Top, w, r.Height()); r.Right -= w; break;
            default: c->SetBounds(r.Left, r.Top, r.Width(), r.Height()); break;
            }
        }
    };
    pass(alTop, [](TControl* a, TControl* b) { return a->Top < b->Top; });
    pass(alBottom, [](TControl* a, TControl* b) { return a->Top + a->Height > b->Top + b->Height; });
    pass(alLeft, [](TControl* a, TControl* b) { return a->Left < b->Left; });
    pass(alRight, [](TControl* a, TControl* b) { return a->Left + a->Width > b->Left + b->Width; });
    pass(alClient, [](TControl*, TControl*) { return false; });
    aligning_ = false;
    return r;
}

void TWinControl::Resized()
{
    AlignControls();
    if (OnResize) SafeCall([&] { OnResize(this); });
}

void TWinControl::ApplyFont()
{
    TControl::ApplyFont();
    for (TControl* c : controls_) c->ParentFontChanged();
}

void TWinControl::ApplyColor()
{
    // A palette change is passed on through every child widget: made only for a new colour.
    QWidget* w = Widget();
    if (w && shownColor_ != EffectiveColor()) {
        shownColor_ = EffectiveColor();
        const QColor background = ToQColor(EffectiveColor());
        SetPaletteColors({{QPalette::Window, background}, {QPalette::Button, background}});
        w->setAutoFillBackground(true);
    }
    for (TControl* c : controls_) c->ParentColorChanged();
}

void TWinControl::ParentFontChanged() { TControl::ParentFontChanged(); }
void TWinControl::ParentColorChanged() { TControl::ParentColorChanged(); }

bool TWinControl::KeyDown(uint16_t& key, TShiftState shift)
{
    if (OnKeyDown) SafeCall([&] { OnKeyDown(this, key, shift); });
    return key == 0;
}

bool TWinControl::KeyPress(char& key)
{
    if (OnKeyPress) SafeCall([&] { OnKeyPress(this, key); });
    return key == 0;
}

bool TWinControl::KeyUp(uint16_t& key, TShiftState shift)
{
    if (OnKeyUp) SafeCall([&] { OnKeyUp(this, key, shift); });
    return key == 0;
}

namespace {
// The keys that ask for a popup menu, as on the original platform.
bool IsPopupKey(const QKeyEvent* ke)
{
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
    return (ke->key() == Qt::Key_Menu && mods == Qt::NoModifier) || (ke->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}
} // namespace

// The popup menu of this control, else of its nearest parent that has one; a window with none
// of its own offers that of its control under the top-left of what it shows. The menu opens
// there, since the keyboard gives no point.
bool TWinControl::PopupFromKeyboard()
{
    for (TWinControl* c = this; c; c = c->Parent) {
        QWidget* client = c->ClientWidget();
        if (!client) continue;
        // A client scrolled up and left shows from minus its position.
        const QPoint shown(std::max(0, -client->x()), std::max(0, -client->y()));
        const bool window = dynamic_cast<TForm*>(c) != nullptr;
        TControl* owner = c;
        for (int i = c->ControlCount() - 1; window && !c->PopupMenu && i >= 0; --i) {
            TControl* child = c->Controls(i);
            if (child->Visible && QRect(child->Left, child->Top, child->Width, child->Height).contains(shown)) {
                owner = child;
                break;
            }
        }
        if (owner->PopupMenu) {
            if (!owner->PopupMenu->AutoPopup) return false;
            const QPoint at = client->mapToGlobal(shown);
            owner->PopupMenu->PopupComponent = owner;
            owner->PopupMenu->Popup(at.x(), at.y());
            return true;
        }
        if (window) return false;
    }
    return false;
}

bool TWinControl::HandleWidgetEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Resize:
        Resized();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(e);
        uint16_t key = VirtualKeyFromQt(ke->key(), ke->modifiers());
        TShiftState shift = ShiftFromQt(ke->modifiers(), 0);
        TForm* form = ParentForm();
        bool eaten = false;
        if (e->type() == QEvent::KeyPress) {
            if (form && form != this && form->KeyPreview && key) eaten = form->PreviewKeyDown(key, shift);
            if (!eaten && key) eaten = KeyDown(key, shift);
            if (!eaten && IsPopupKey(ke)) eaten = PopupFromKeyboard();
            QString text = ke->text();
            if (!eaten && text.size() == 1 && text[0].unicode() < 128) {
                char ch = static_cast<char>(text[0].unicode());
                if (form && form != this && form->KeyPreview) eaten = form->PreviewKeyPress(ch);
                if (!eaten) eaten = KeyPress(ch);
            }
        } else if (key) {
            if (form && form != this && form->KeyPreview) eaten = form->PreviewKeyUp(key, shift);
            if (!eaten) eaten = KeyUp(key, shift);
        }
        return eaten;
    }
    case QEvent::FocusIn:
        if (OnEnter) SafeCall([&] { OnEnter(this); });
        return false;
    case QEvent::FocusOut:
        if (OnExit) SafeCall([&] { OnExit(this); });
        return false;
    default:
        return TControl::HandleWidgetEvent(e);
    }
}

bool TWinControl::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "TabStop") TabStop = v.AsBool();
    else if (n == "TabOrder") v.AsInt(); // focus order follows creation order here
    else if (n == "OnResize") OnResize = L.Handler<TNotifyEvent>(v);
    else if (n == "OnEnter") OnEnter = L.Handler<TNotifyEvent>(v);
    else if (n == "OnExit") OnExit = L.Handler<TNotifyEvent>(v);
    else if (n == "OnKeyDown") OnKeyDown = L.Handler<TKeyEvent>(v);
    else if (n == "OnKeyPress") OnKeyPress = L.Handler<TKeyPressEvent>(v);
    else if (n == "OnKeyUp") OnKeyUp = L.Handler<TKeyEvent>(v);
    else return TControl::SetProperty(n, v, L);
    return true;
}

} // namespace vcl
