#include "Buttons.h"

#include "vcl/ExtCtrls.h"
#include "vcl/FormReader.h"
#include "vcl/Forms.h"
#include "vcl/QtBridge.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace vcl {

namespace {
class SpeedButtonWidget : public QWidget {
public:
    explicit SpeedButtonWidget(TSpeedButton* b) : button_(b) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QRect r = rect();
        bool sunk = button_->Down || button_->Pressed();
        p.fillRect(r, palette().color(QPalette::Button));
        if (!button_->Flat || sunk || underMouse()) {
            if (!button_->Flat) {
                p.setPen(Qt::black);
                p.drawRect(r.adjusted(0, 0, -1, -1));
                r.adjust(1, 1, -1, -1);
            }
            DrawBevel(p, r, !sunk);
        }
        int shift = sunk ? 1 : 0;
        QImage glyph;
        if (!button_->Glyph.isNull()) {
            int n = std::max(1, button_->NumGlyphs);
            int gw = button_->Glyph.width() / n;
            int index = (!isEnabled() && n >= 2) ? 1 : 0;
            glyph = button_->Glyph.copy(index * gw, 0, gw, button_->Glyph.height());
            // the bottom-left pixel's colour is transparent
            QImage masked = glyph.convertToFormat(QImage::Format_ARGB32);
            QRgb key = glyph.pixel(0, glyph.height() - 1);
            for (int y = 0; y < masked.height(); ++y)
                for (int x = 0; x < masked.width(); ++x)
                    if ((glyph.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF)) masked.setPixel(x, y, 0);
            glyph = masked;
        }
        QString text = StripAccel(ToQ(button_->Caption));
        QFontMetrics fm(font());
        int tw = text.isEmpty() ? 0 : fm.horizontalAdvance(text);
        int gap = (!glyph.isNull() && tw) ? 4 : 0;
        int total = (glyph.isNull() ? 0 : glyph.width()) + gap + tw;
        int x = (width() - total) / 2 + shift;
        if (!glyph.isNull()) {
            p.drawImage(x, (height() - glyph.height()) / 2 + shift, glyph);
            x += glyph.width() + gap;
        }
        if (tw) {
            p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : ToQColor(clGrayText));
            p.drawText(QRect(x, shift, tw + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    TSpeedButton* button_;
};
} // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner) : TControl(AOwner)
{
    SetWidget(new SpeedButtonWidget(this));
    Width = 25;
    Height = 25;
}

void TSpeedButton::ReleaseGroupMates()
{
    if (GroupIndex == 0 || !Parent) return;
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(Parent->Controls(i));
        if (other && other != this && other->GroupIndex == GroupIndex && other->down_) {
            other->down_ = false;
            other->Invalidate();
        }
    }
}

void TSpeedButton::SetDown(bool v)
{
    if (GroupIndex == 0) v = false; // a button outside a group never stays down
    if (v == down_) return;
    if (!v && !AllowAllUp) {
        // the last button of a group that must keep one down stays down
        bool otherDown = false;
        if (Parent)
            for (int i = 0; i < Parent->ControlCount(); ++i)
                if (auto* o = dynamic_cast<TSpeedButton*>(Parent->Controls(i)); o && o != this && o->GroupIndex == GroupIndex && o->down_)
                    otherDown = true;
        if (!otherDown) return;
    }
    down_ = v;
    if (v) ReleaseGroupMates();
    Invalidate();
}

void TSpeedButton::Click()
{
    TControl::Click();
}

bool TSpeedButton::HandleWidgetEvent(QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton && Enabled) {
            pressed_ = true;
            Invalidate();
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton && pressed_) {
            pressed_ = false;
            bool inside = Widget()->rect().contains(me->position().toPoint());
            if (inside) {
                if (GroupIndex != 0) {
                    if (!down_) {
                        down_ = true;
                        ReleaseGroupMates();
                    } else if (AllowAllUp) {
                        down_ = false;
                    }
                }
                Invalidate();
                TControl::HandleWidgetEvent(e);
                Click();
                return false;
            }
            Invalidate();
        }
    }
    return TControl::HandleWidgetEvent(e);
}

void TSpeedButton::LoadGlyph(const std::string& data)
{
    // A streamed bitmap: its byte count, then a bitmap file.
    if (data.size() < 4) return;
    uint32_t n = static_cast<uint8_t>(data[0]) | static_cast<uint8_t>(data[1]) << 8 |
                 static_cast<uint8_t>(data[2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(data[3])) << 24;
    if (n > data.size() - 4) return;
    Glyph = QImage::fromData(reinterpret_cast<const uchar*>(data.data() + 4), static_cast<int>(n), "BMP");
    Invalidate();
}

bool TSpeedButton::LoadGlyphResource(const AnsiString& name)
{
    QImage image(QStringLiteral(":/data/glyphs/%1.bmp").arg(ToQ(name)));
    if (image.isNull()) return false;
    Glyph = image;
    Invalidate();
    return true;
}

bool TSpeedButton::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "Down") Down = v.AsBool();
    else if (n == "GroupIndex") GroupIndex = v.AsInt();
    else if (n == "AllowAllUp") AllowAllUp = v.AsBool();
    else if (n == "Flat") Flat = v.AsBool();
    else if (n == "NumGlyphs") NumGlyphs = v.AsInt();
    else if (n == "Glyph.Data") {
        if (v.kind != DfmValue::Binary) return false;
        LoadGlyph(v.bytes);
    } else if (n == "Layout" || n == "Spacing" || n == "Margin") {
        // the glyph stands left of the caption
    } else return TControl::SetProperty(n, v, L);
    return true;
}

} // namespace vcl
