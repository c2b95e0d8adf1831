#include "ExtImage.h"

#include "graphics/GdiRaster.h"
#include "vcl/FormReader.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace vcl {

namespace {

class ImageWidget : public QWidget {
public:
    explicit ImageWidget(TImage* image) : image_(image) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        image_->PaintTo(p, e->rect());
    }

private:
    TImage* image_;
};

} // namespace

TImage::TImage(TComponent* AOwner) : TControl(AOwner), picture_(new TPicture)
{
    SetWidget(new ImageWidget(this));
    picture_->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage()
{
    picture_->OnChange = nullptr;
    delete picture_;
}

TCanvas* TImage::GetCanvas() const
{
    TGraphic* g = picture_->GetGraphic();
    if (!g) {
        TBitmap b;
        b.Width = GetWidth();
        b.Height = GetHeight();
        picture_->SetGraphic(&b);
    } else if (!dynamic_cast<TBitmap*>(g)) {
        throw EInvalidOperation("Can only modify an image if it contains a bitmap");
    }
    return picture_->GetBitmap()->Canvas;
}

void TImage::SetAutoSize(bool v)
{
    autoSize_ = v;
    if (v) AdjustSize();
}

void TImage::SetStretch(bool v)
{
    if (v == stretch_) return;
    stretch_ = v;
    Invalidate();
}

void TImage::SetCenter(bool v)
{
    if (v == center_) return;
    center_ = v;
    Invalidate();
}

void TImage::AdjustSize()
{
    const int w = picture_->GetWidth(), h = picture_->GetHeight();
    if (w > 0 && h > 0 && (w != GetWidth() || h != GetHeight())) SetBounds(GetLeft(), GetTop(), w, h);
}

std::optional<QRect> TImage::ControlArea(const QRect* area) const
{
    TGraphic* g = picture_->GetGraphic();
    if (!area || !g) return std::nullopt;
    const int64_t gw = g->GetWidth(), gh = g->GetHeight(), cw = GetWidth(), ch = GetHeight();
    if (!stretch_) {
        const QPoint at = center_ ? QPoint(int((cw - gw) / 2), int((ch - gh) / 2)) : QPoint();
        return area->translated(at);
    }
    if (gw <= 0 || gh <= 0) return std::nullopt;
    // The control's pixels whose nearest picture pixel lies in the area, and one more each side.
    const auto scaled = [](int64_t v, int64_t to, int64_t from) { return int(v * to / from); };
    return QRect(QPoint(scaled(area->left(), cw, gw) - 1, scaled(area->top(), ch, gh) - 1),
                 QPoint(scaled(area->right() + 1, cw, gw) + 1, scaled(area->bottom() + 1, ch, gh) + 1));
}

void TImage::PictureChanged()
{
    if (autoSize_) AdjustSize();
    if (repaintAll_) return;
    auto* bitmap = dynamic_cast<TBitmap*>(picture_->GetGraphic());
    const std::optional<QRect> area = ControlArea(bitmap ? bitmap->ChangedArea() : nullptr);
    // A build draws a few parts between two paints; pixel loops change the picture once per
    // pixel, for which one repaint of the whole is enough.
    constexpr int kMostParts = 16;
    if (area && pendingParts_ < kMostParts) {
        const QRect part = *area & QRect(0, 0, GetWidth(), GetHeight());
        if (part.isEmpty()) return;
        pending_ |= part;
        ++pendingParts_;
        if (QWidget* w = Widget()) w->update(part);
        return;
    }
    repaintAll_ = true;
    Invalidate();
}

void TImage::Update()
{
    QWidget* w = Widget();
    if (!w) return;
    if (repaintAll_ || pending_.isEmpty()) w->repaint();
    else w->repaint(pending_);
}

void TImage::PaintTo(QPainter& p, const QRect& exposed)
{
    repaintAll_ = false;
    pending_ = QRect();
    pendingParts_ = 0;
    TGraphic* g = picture_->GetGraphic();
    if (!g || g->GetEmpty()) return;
    const int gw = g->GetWidth(), gh = g->GetHeight();
    const int cw = GetWidth(), ch = GetHeight();
    QRect dest(0, 0, gw, gh);
    if (stretch_) dest = QRect(0, 0, cw, ch);
    else if (center_) dest.moveTo((cw - gw) / 2, (ch - gh) / 2);
    const QRect visible = dest & exposed;
    if (visible.isEmpty()) return;

    // Only the exposed part is scaled, with the same rule as the canvas's blits.
    const int dx = dest.x() - visible.x(), dy = dest.y() - visible.y();
    if (auto* b = dynamic_cast<TBitmap*>(g)) {
        QImage part(visible.size(), QImage::Format_RGB32);
        if (part.isNull()) return;
        gdi::StretchBlt(part, dx, dy, dest.width(), dest.height(), b->Image(), 0, 0, gw, gh, gdi::SRCCOPY);
        p.drawImage(visible.topLeft(), part);
        return;
    }
    // Icons and metafiles are drawn over the control's colour.
    TBitmap scratch;
    scratch.Width = visible.width();
    scratch.Height = visible.height();
    scratch.Canvas->Brush->Color = EffectiveColor();
    scratch.Canvas->FillRect(Rect(0, 0, visible.width(), visible.height()));
    g->Draw(*scratch.Canvas, Rect(dx, dy, dx + dest.width(), dy + dest.height()));
    p.drawImage(visible.topLeft(), scratch.Image());
}

bool TImage::SetProperty(const AnsiString& n, const DfmValue& v, TFormLoader& L)
{
    if (n == "AutoSize") AutoSize = v.AsBool();
    else if (n == "Stretch") Stretch = v.AsBool();
    else if (n == "Center") Center = v.AsBool();
    else if (n == "Transparent") Transparent = v.AsBool();
    else if (n == "IncrementalDisplay") IncrementalDisplay = v.AsBool();
    else if (n == "Picture.Data") return v.kind == DfmValue::Binary && picture_->ReadData(v.bytes);
    else return TControl::SetProperty(n, v, L);
    return true;
}

} // namespace vcl
