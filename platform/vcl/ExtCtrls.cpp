#include "ExtCtrls.h"

#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/QtBridge.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QWidget>

namespace vcl {

void DrawBevel(QPainter& p, const QRect& r, bool raised, int width)
{
    QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
    QColor tl = raised ? light : dark, br = raised ? dark : light;
    for (int i = 0; i < width; ++i) {
        QRect e = r.adjusted(i, i, -i, -i);
        p.setPen(tl);
        p.drawLine(e.left(), e.top(), e.right() - 1, e.top());
        p.drawLine(e.left(), e.top(), e.left(), e.bottom() - 1);
        p.setPen(br);
        p.drawLine(e.right(), e.top(), e.right(), e.bottom());
        p.drawLine(e.left(), e.bottom(), e.right(), e.bottom());
    }
}

namespace {
class PanelWidget : public QWidget {
public:
    explicit PanelWidget(TPanel* p) : panel_(p) { setAutoFillBackground(true); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QRect r = rect();
        auto edge = [&](TBevelCut cut) {
            if (cut == bvNone) return;
            if (cut != bvSpace) DrawBevel(p, r, cut == bvRaised, panel_->BevelWidth);
            r.adjust(panel_->BevelWidth, panel_->BevelWidth, -panel_->BevelWidth, -panel_->BevelWidth);
        };
        if (panel_->BorderSingle) {
            p.setPen(Qt::black);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
        edge(panel_->BevelOuter);
        r.adjust(panel_->BorderWidth, panel_->BorderWidth, -panel_->BorderWidth, -panel_->BorderWidth);
        edge(panel_->BevelInner);
        QString text = StripAccel(ToQ(panel_->Caption));
        if (!text.isEmpty()) {
            p.setPen(palette().color(QPalette::WindowText));
            int h = panel_->Alignment == taCenter ? Qt::AlignHCenter : panel_->Alignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
            p.drawText(r, h | Qt::AlignVCenter, text);
        }
    }

private:
    TPanel* panel_;
};

class BevelWidget : public QWidget {
public:
    explicit BevelWidget(TBevel* b) : bevel_(b) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QRect r = rect();
        bool raised = bevel_->Style == bsRaised;
        QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
        QColor first = raised ? light : dark, second = raised ? dark : light;
        switch (bevel_->Shape) {
        case bsBox: DrawBevel(p, r, raised); break;
        case bsFrame:
            DrawBevel(p, r.adjusted(0, 0, -1, -1), !raised);
            DrawBevel(p, r.adjusted(1, 1, 0, 0), !raised);
            break;
        case bsTopLine:
            p.setPen(first); p.drawLine(0, 0, r.right(), 0);
            p.setPen(second); p.drawLine(0, 1, r.right(), 1);
            break;
        case bsBottomLine:
            p.setPen(first); p.drawLine(0, r.bottom() - 1, r.right(), r.bottom() - 1);
            p.setPen(second); p.drawLine(0, r.bottom(), r.right(), r.bottom());
            break;
        case bsLeftLine:
            p.setPen(first); p.drawLine(0, 0, 0, r.bottom());
            p.setPen(second); p.drawLine(1, 0, 1, r.bottom());
            break;
        case bsRightLine:
            p.setPen(first); p.drawLine(r.right() - 1, 0, r.right() - 1, r.bottom());
            p.setPen(second); p.drawLine(r.right(), 0, r.right(), r.bottom());
            break;
        case bsSpacer: break;
        }
    }

private:
    TBevel* bevel_;
};

bool bevelCut(const DfmValue& v, TBevelCut& out)
{
    static const std::pair<const char*, TBevelCut> names[] = {
        {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
    return IdentValue(v, names, out);
}
} // namespace

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner)
{
    SetWidget(new PanelWidget(this));
    Color = clBtnFace;
    ParentColor = false;
}

void TPanel::AdjustClientRect(TRect& r) const
{
    int edge = (BorderSingle ? 1 : 0) + BorderWidth;
    for (TBevelCut cut : {BevelOuter, BevelInner})
        if (cut != bvNone) edge += BevelWidth;
    r = Rect(r.Left + edge, r.Top + edge, r.Right - edge, r.Bottom - edge);
}

bool TPanel::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "BevelOuter") {
        if (!bevelCut(v, BevelOuter)) return false;
    } else if (n == "BevelInner") {
        if (!bevelCut(v, BevelInner)) return false;
    } else if (n == "BevelWidth") BevelWidth = v.AsInt();
    else if (n == "BorderWidth") BorderWidth = v.AsInt();
    else if (n == "BorderStyle") {
        if (v.AsIdent() == "bsSingle") BorderSingle = true;
        else if (v.AsIdent() == "bsNone") BorderSingle = false;
        else return false;
    } else if (n == "Alignment") {
        if (!AlignmentValue(v, Alignment)) return false;
    } else return TWinControl::SetProperty(n, v, L);
    Invalidate();
    AlignControls();
    return true;
}

TBevel::TBevel(TComponent* AOwner) : TControl(AOwner) { SetWidget(new BevelWidget(this)); }

bool TBevel::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Shape") {
        static const std::pair<const char*, TBevelShape> names[] = {
            {"bsBox", bsBox}, {"bsFrame", bsFrame}, {"bsTopLine", bsTopLine}, {"bsBottomLine", bsBottomLine},
            {"bsLeftLine", bsLeftLine}, {"bsRightLine", bsRightLine}, {"bsSpacer", bsSpacer}};
        if (!IdentValue(v, names, Shape)) return false;
        Invalidate();
        return true;
    }
    if (n == "Style") {
        if (v.AsIdent() == "bsLowered") Style = bsLowered;
        else if (v.AsIdent() == "bsRaised") Style = bsRaised;
        else return false;
        Invalidate();
        return true;
    }
    return TControl::SetProperty(n, v, L);
}

// ---------------------------------------------------------------- radio group

namespace {
QButtonGroup* buttonsOf(QWidget* box) { return box ? box->findChild<QButtonGroup*>() : nullptr; }
} // namespace

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner), Items(new TStringList)
{
    auto* box = new QGroupBox;
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(6, 0, 4, 0);
    layout->setSpacing(0);
    auto* group = new QButtonGroup(box);
    QObject::connect(group, &QButtonGroup::idToggled, box, [this](int id, bool on) {
        if (on) ItemChecked(id);
    });
    SetWidget(box);
    TabStop = true;
    Width = 185;
    Height = 105;
}

TRadioGroup::~TRadioGroup() { delete Items; }

void TRadioGroup::SyncButtons()
{
    std::vector<AnsiString> items;
    for (int i = 0; i < Items->Count; ++i) items.push_back((*Items)[i]);
    auto* box = static_cast<QGroupBox*>(Widget());
    QButtonGroup* group = buttonsOf(box);
    if (!group || items == shownItems_) return;
    shownItems_ = items;
    for (QAbstractButton* b : group->buttons()) delete b;
    auto* layout = static_cast<QGridLayout*>(box->layout());
    const int count = static_cast<int>(items.size());
    const int columns = std::max(1, columns_);
    const int perColumn = std::max(1, (count + columns - 1) / columns);
    // The items run down the first column, then down the next.
    QSignalBlocker quiet(group);
    for (int i = 0; i < count; ++i) {
        auto* b = new QRadioButton(ToQ(items[static_cast<size_t>(i)]), box);
        b->setFocusPolicy(Qt::StrongFocus);
        group->addButton(b, i);
        layout->addWidget(b, i % perColumn, i / perColumn);
        layout->setRowStretch(i % perColumn, 1);
    }
    itemIndex_ = std::clamp(itemIndex_, -1, count - 1);
    if (itemIndex_ >= 0) group->button(itemIndex_)->setChecked(true);
}

void TRadioGroup::ItemChecked(int index)
{
    if (index == itemIndex_) return;
    itemIndex_ = index;
    if (OnClick) SafeCall([&] { OnClick(this); });
}

void TRadioGroup::SetItemIndex(int v)
{
    SyncButtons();
    v = std::clamp(v, -1, Items->Count - 1);
    QButtonGroup* group = buttonsOf(Widget());
    if (v == itemIndex_ || !group) return;
    if (v >= 0) {
        group->button(v)->setChecked(true); // ItemChecked follows
        return;
    }
    // an exclusive group keeps one button checked; code may leave none
    group->setExclusive(false);
    group->button(itemIndex_)->setChecked(false);
    group->setExclusive(true);
    itemIndex_ = -1;
}

void TRadioGroup::SetColumns(int v)
{
    columns_ = std::max(1, v);
    shownItems_.clear();
    SyncButtons();
}

void TRadioGroup::CaptionChanged()
{
    if (auto* box = static_cast<QGroupBox*>(Widget())) box->setTitle(ToQ(Caption));
}

void TRadioGroup::Loaded()
{
    TWinControl::Loaded();
    SyncButtons();
}

bool TRadioGroup::HandleWidgetEvent(QEvent* e)
{
    if (e->type() == QEvent::Show) SyncButtons();
    return TWinControl::HandleWidgetEvent(e);
}

bool TRadioGroup::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    // The index is read before the items; Loaded checks its button.
    if (n == "ItemIndex") itemIndex_ = v.AsInt();
    else if (n == "Columns") columns_ = std::max(1, v.AsInt());
    else if (n == "Items.Strings") {
        if (v.kind != DfmValue::List) return false;
        Items->Clear();
        for (const DfmValue& item : v.items) Items->Add(item.AsString());
    } else if (n == "OnClick") OnClick = L.Handler<TNotifyEvent>(v);
    else return TWinControl::SetProperty(n, v, L);
    return true;
}

} // namespace vcl
