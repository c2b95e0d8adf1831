#include "ExtCtrls.h"

#include "vcl/FormReader.h"
#include "vcl/QtBridge.h"

#include <QPaintEvent>
#include <QPainter>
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

} // namespace vcl
