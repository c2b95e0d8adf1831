#include "ComCtrls.h"

#include "vcl/ExtCtrls.h"
#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/QtBridge.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace vcl {

// ---------------------------------------------------------------- status bar

namespace {
class StatusBarWidget : public QWidget {
public:
    explicit StatusBarWidget(TStatusBar* b) : bar_(b) { setAutoFillBackground(true); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QRect all = rect().adjusted(0, 2, 0, 0);
        p.setPen(palette().color(QPalette::WindowText));
        if (bar_->SimplePanel) {
            DrawBevel(p, all, false);
            p.drawText(all.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, ToQ(bar_->SimpleText));
            return;
        }
        int x = 0;
        for (int i = 0; i < bar_->Panels->Count(); ++i) {
            TStatusPanel* panel = bar_->Panels->Items(i);
            bool last = i == bar_->Panels->Count() - 1;
            // the last panel reaches the right edge
            int w = last ? std::max(panel->Width.get(), width() - x) : panel->Width;
            QRect r(x, all.top(), w - 2, all.height());
            DrawBevel(p, r, false);
            int align = panel->Alignment == taCenter ? Qt::AlignHCenter : panel->Alignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(r.adjusted(2, 0, -2, 0), align | Qt::AlignVCenter, ToQ(panel->Text));
            x += w;
        }
    }

private:
    TStatusBar* bar_;
};
} // namespace

void TStatusPanel::SetText(AnsiString v)
{
    text_ = v;
    bar_->Invalidate();
}

void TStatusPanel::SetWidth(int v)
{
    width_ = v;
    bar_->Invalidate();
}

TStatusPanel* TStatusPanels::Add()
{
    panels_.push_back(std::make_unique<TStatusPanel>(bar_));
    bar_->Invalidate();
    return panels_.back().get();
}

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner), Panels(new TStatusPanels(this))
{
    SetWidget(new StatusBarWidget(this));
    Height = 19;
    Align = alBottom;
    Color = clBtnFace;
}

TStatusBar::~TStatusBar() { delete Panels; }

bool TStatusBar::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "SimplePanel") SimplePanel = v.AsBool();
    else if (n == "SimpleText") SimpleText = v.AsString();
    else if (n == "SizeGrip") SizeGrip = v.AsBool();
    else if (n == "Panels") {
        if (v.kind != DfmValue::Collection) return false;
        Panels->Clear();
        for (const auto& entry : v.entries) {
            TStatusPanel* p = Panels->Add();
            for (const auto& prop : entry) {
                if (prop.name == "Width") p->Width = prop.value.AsInt();
                else if (prop.name == "Text") p->Text = prop.value.AsString();
                else if (prop.name == "Alignment") {
                    if (!AlignmentValue(prop.value, p->Alignment)) L.Fail("bad Alignment", prop.line);
                } else if (prop.name == "Bevel" || prop.name == "Style") prop.value.AsIdent();
                else L.Fail("unknown property '" + prop.name + "' of TStatusPanel", prop.line);
            }
        }
    } else return TWinControl::SetProperty(n, v, L);
    Invalidate();
    return true;
}

// ---------------------------------------------------------------- progress bar

namespace {
// The bar paints when the message loop next runs, as the common control does: a long
// operation steps it between units, and painting at each step would cost more than the step.
class ProgressBarWidget : public QWidget {
public:
    // It paints every pixel of itself: what lies below is not painted first at every step.
    ProgressBarWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }
    void SetRange(int min, int max, int value)
    {
        if (min == min_ && max == max_ && value == value_) return;
        min_ = min;
        max_ = max;
        value_ = value;
        // Painted now: a long operation steps the bar between units, and a paint left to the
        // loop would make the loop after the next unit a whole one.
        if (isVisible()) repaint();
        else update();
    }
    int Value() const { return value_; }

protected:
    // The class library's bar: a sunken edge and flat blocks of the highlight colour. Drawn as
    // plain rectangles: the styles' bars, even the flat one, cost more than a long operation's unit.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        const QRect r = rect();
        p.fillRect(r, pal.window());
        p.fillRect(r.left(), r.top(), r.width(), 1, pal.dark());
        p.fillRect(r.left(), r.top(), 1, r.height(), pal.dark());
        p.fillRect(r.left(), r.bottom(), r.width(), 1, pal.light());
        p.fillRect(r.right(), r.top(), 1, r.height(), pal.light());
        const QRect inside = r.adjusted(2, 2, -2, -2);
        if (max_ <= min_ || inside.isEmpty()) return;
        const int filled = static_cast<int>(int64_t(inside.width()) * (value_ - min_) / (max_ - min_));
        const int block = std::max(1, inside.height() * 2 / 3), gap = 2;
        for (int x = 0; x < filled; x += block + gap)
            p.fillRect(inside.left() + x, inside.top(), std::min(block, filled - x), inside.height(), pal.highlight());
    }

private:
    int min_ = 0, max_ = 100, value_ = 0;
};
} // namespace

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner)
{
    SetWidget(new ProgressBarWidget);
    Apply();
}

void TProgressBar::Apply()
{
    if (auto* w = static_cast<ProgressBarWidget*>(Widget()))
        w->SetRange(min_, std::max(min_, max_), std::clamp(position_, min_, std::max(min_, max_)));
}

void TProgressBar::SetMin(int v) { min_ = static_cast<uint16_t>(v); Apply(); }
void TProgressBar::SetMax(int v) { max_ = static_cast<uint16_t>(v); Apply(); }
void TProgressBar::SetPosition(int v) { position_ = static_cast<uint16_t>(v); Apply(); }

void TProgressBar::StepBy(int delta)
{
    int pos = position_ + delta;
    if (pos > max_ && max_ > min_) pos = (pos - min_) % (max_ - min_) + min_;
    position_ = static_cast<uint16_t>(pos);
    Apply();
}

void TProgressBar::StepIt() { StepBy(step_); }

bool TProgressBar::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Min") Min = v.AsInt();
    else if (n == "Max") Max = v.AsInt();
    else if (n == "Position") Position = v.AsInt();
    else if (n == "Step") Step = v.AsInt();
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

// ---------------------------------------------------------------- up-down

namespace {
// The arrow keys in the associated control, taken before the control sees them.
class ArrowKeyFilter : public QObject {
public:
    ArrowKeyFilter(TUpDown* upDown, QObject* parent) : QObject(parent), upDown_(upDown) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !upDown_->ArrowKeys || !upDown_->Enabled) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
        upDown_->Press(key == Qt::Key_Up ? btNext : btPrev);
        return true;
    }

private:
    TUpDown* const upDown_;
};
} // namespace

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner)
{
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(w);
    auto* down = new QToolButton(w);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    up->setObjectName("up");
    down->setObjectName("down");
    QObject::connect(up, &QToolButton::clicked, w, [this] { Press(btNext); });
    QObject::connect(down, &QToolButton::clicked, w, [this] { Press(btPrev); });
    SetWidget(w);
    arrowKeys_ = new ArrowKeyFilter(this, w);
    Width = 16;
    Height = 21;
}

int TUpDown::GetPosition() const
{
    int typed = 0;
    if (auto* edit = dynamic_cast<TEdit*>(associate_); edit && TryStrToInt(Trim(edit->Text), typed) && typed >= Min && typed <= Max)
        return typed;
    return std::clamp(position_, Min, std::max(Min, Max));
}

void TUpDown::SetPosition(int v)
{
    position_ = v;
    if (auto* edit = dynamic_cast<TEdit*>(associate_)) edit->Text = IntToStr(v);
}

void TUpDown::Press(TUDBtnType button)
{
    int base = position_;
    if (auto* edit = dynamic_cast<TEdit*>(associate_)) TryStrToInt(edit->Text, base);
    int next = base + (button == btNext ? Increment : -Increment);
    if (next > Max) next = Wrap ? Min : Max;
    if (next < Min) next = Wrap ? Max : Min;
    if (OnChanging) SafeCall([&] { OnChanging(this); });
    SetPosition(next);
    if (OnClick) SafeCall([&] { OnClick(this, button); });
}

void TUpDown::SetAssociate(TWinControl* c)
{
    if (associate_ && associate_->Widget()) associate_->Widget()->removeEventFilter(arrowKeys_);
    associate_ = c;
    if (associate_ && associate_->Widget()) associate_->Widget()->installEventFilter(arrowKeys_);
    PlaceBesideAssociate();
}

void TUpDown::PlaceBesideAssociate()
{
    if (!associate_ || loading_) return;
    SetBounds(associate_->Left + associate_->Width, associate_->Top, Width, associate_->Height);
    if (auto* edit = dynamic_cast<TEdit*>(associate_)) edit->Text = IntToStr(position_);
}

void TUpDown::Loaded()
{
    TWinControl::Loaded();
    PlaceBesideAssociate();
}

bool TUpDown::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Min") Min = v.AsInt();
    else if (n == "Max") Max = v.AsInt();
    else if (n == "Increment") Increment = v.AsInt();
    else if (n == "Position") position_ = v.AsInt();
    else if (n == "Wrap") Wrap = v.AsBool();
    else if (n == "ArrowKeys") ArrowKeys = v.AsBool();
    else if (n == "Thousands") v.AsBool();
    else if (n == "Orientation" || n == "AlignButton") v.AsIdent();
    else if (n == "Associate") L.Reference(v, [this](TComponent* c) { SetAssociate(dynamic_cast<TWinControl*>(c)); });
    else if (n == "OnClick") OnClick = L.Handler<TUDClickEvent>(v);
    else if (n == "OnChanging") OnChanging = L.Handler<TNotifyEvent>(v);
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

// ---------------------------------------------------------------- slider

namespace {
// The keys move the thumb as the common control moves it: left and up toward Min, right
// and down toward Max, by LineSize; Page Up and Page Down by PageSize; Home and End to the
// ends. Clicks beside the thumb step by a page (the slider's page step).
class TrackBarWidget : public QSlider {
public:
    explicit TrackBarWidget(TTrackBar* bar) : QSlider(Qt::Horizontal), bar_(bar) {}

protected:
    // The whole breadth of the control is its channel, not only the groove drawn in it.
    void mousePressEvent(QMouseEvent* e) override
    {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QPoint groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this).center();
        QPointF at = e->position();
        if (orientation() == Qt::Horizontal) at.setY(groove.y());
        else at.setX(groove.x());
        QMouseEvent onChannel(e->type(), at, mapTo(window(), at), mapToGlobal(at), e->button(), e->buttons(), e->modifiers(), e->pointingDevice());
        QSlider::mousePressEvent(&onChannel);
        e->setAccepted(onChannel.isAccepted());
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        int pos = bar_->Position;
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: pos -= bar_->LineSize; break;
        case Qt::Key_Right:
        case Qt::Key_Down: pos += bar_->LineSize; break;
        case Qt::Key_PageUp: pos -= bar_->PageSize; break;
        case Qt::Key_PageDown: pos += bar_->PageSize; break;
        case Qt::Key_Home: pos = bar_->Min; break;
        case Qt::Key_End: pos = bar_->Max; break;
        default: QSlider::keyPressEvent(e); return;
        }
        bar_->Position = pos;
        e->accept();
    }

private:
    TTrackBar* bar_;
};
} // namespace

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner)
{
    auto* w = new TrackBarWidget(this);
    w->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(w, &QSlider::valueChanged, w, [this](int v) { ThumbMoved(v); });
    SetWidget(w);
    TabStop = true;
    Width = 150;
    Height = 45;
    ApplyLook();
}

void TTrackBar::ApplyLook()
{
    auto* w = static_cast<QSlider*>(Widget());
    if (!w) return;
    QSignalBlocker quiet(w);
    w->setOrientation(Orientation == trVertical ? Qt::Vertical : Qt::Horizontal);
    // a vertical bar has its Min at the top
    w->setInvertedAppearance(Orientation == trVertical);
    w->setTickPosition(TickMarks == tmBoth ? QSlider::TicksBothSides : TickMarks == tmTopLeft ? QSlider::TicksAbove : QSlider::TicksBelow);
    w->setTickInterval(frequency_);
    w->setSingleStep(lineSize_);
    w->setPageStep(pageSize_);
    w->setRange(min_, max_);
    w->setValue(position_);
}

void TTrackBar::ThumbMoved(int v)
{
    if (v == position_) return;
    position_ = v;
    if (OnChange) SafeCall([&] { OnChange(this); });
}

void TTrackBar::SetRange(int lo, int hi)
{
    min_ = lo;
    max_ = hi;
    int old = position_;
    position_ = std::clamp(position_, min_, max_);
    ApplyLook();
    if (position_ != old && OnChange) SafeCall([&] { OnChange(this); });
}

void TTrackBar::SetMin(int v) { SetRange(v, std::max(v, max_)); }
void TTrackBar::SetMax(int v) { SetRange(std::min(min_, v), v); }

void TTrackBar::SetPosition(int v)
{
    // the slider reports the move through ThumbMoved, as a move by the user
    static_cast<QSlider*>(Widget())->setValue(std::clamp(v, min_, max_));
}

void TTrackBar::SetFrequency(int v) { frequency_ = v; ApplyLook(); }
void TTrackBar::SetLineSize(int v) { lineSize_ = v; ApplyLook(); }
void TTrackBar::SetPageSize(int v) { pageSize_ = v; ApplyLook(); }

bool TTrackBar::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Min") Min = v.AsInt();
    else if (n == "Max") Max = v.AsInt();
    else if (n == "Position") Position = v.AsInt();
    else if (n == "Frequency") Frequency = v.AsInt();
    else if (n == "LineSize") LineSize = v.AsInt();
    else if (n == "PageSize") PageSize = v.AsInt();
    else if (n == "Orientation") {
        static const std::pair<const char*, TTrackBarOrientation> names[] = {{"trHorizontal", trHorizontal}, {"trVertical", trVertical}};
        if (!IdentValue(v, names, Orientation)) return false;
        ApplyLook();
    } else if (n == "TickMarks") {
        static const std::pair<const char*, TTickMark> names[] = {
            {"tmBottomRight", tmBottomRight}, {"tmTopLeft", tmTopLeft}, {"tmBoth", tmBoth}};
        if (!IdentValue(v, names, TickMarks)) return false;
        ApplyLook();
    } else if (n == "OnChange") OnChange = L.Handler<TNotifyEvent>(v);
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

} // namespace vcl

namespace vcl {

// ---------------------------------------------------------------- page control

namespace {
QTabWidget* Tabs(const TPageControl* c) { return static_cast<QTabWidget*>(c->Widget()); }
} // namespace

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner)
{
    auto* w = new QTabWidget;
    w->setFocusPolicy(Qt::StrongFocus);
    SetWidget(w);
    TabStop = true;
    Width = 289;
    Height = 193;
}

int TPageControl::PageCount() const { return Tabs(this)->count(); }

TTabSheet* TPageControl::Pages(int i) const
{
    return dynamic_cast<TTabSheet*>(TControl::FromWidget(Tabs(this)->widget(i)));
}

TTabSheet* TPageControl::GetActivePage() const
{
    int i = Tabs(this)->currentIndex();
    return i < 0 ? nullptr : Pages(i);
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->GetPageControl() == this) Tabs(this)->setCurrentWidget(page->Widget());
}

void TPageControl::AddPage(TTabSheet* page)
{
    page->SetParent(this);
    Tabs(this)->addTab(page->Widget(), ToQ(page->Caption));
}

void TPageControl::ResourceChildAdded(TComponent* child)
{
    if (auto* page = dynamic_cast<TTabSheet*>(child)) AddPage(page);
    else TWinControl::ResourceChildAdded(child);
}

bool TPageControl::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "ActivePage") L.Reference(v, [this](TComponent* c) { SetActivePage(dynamic_cast<TTabSheet*>(c)); });
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

// ---------------------------------------------------------------- tab sheet

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner)
{
    SetWidget(new QWidget);
}

TPageControl* TTabSheet::GetPageControl() const { return dynamic_cast<TPageControl*>(GetParent()); }

void TTabSheet::SetPageControl(TPageControl* control)
{
    if (control == GetPageControl()) return;
    // Leaving the stack of pages takes the tab away with it.
    SetParent(nullptr);
    if (control) control->AddPage(this);
}

int TTabSheet::PageIndex() const
{
    TPageControl* control = GetPageControl();
    return control ? Tabs(control)->indexOf(Widget()) : -1;
}

void TTabSheet::CaptionChanged()
{
    if (int i = PageIndex(); i >= 0) Tabs(GetPageControl())->setTabText(i, ToQ(Caption));
}

} // namespace vcl
