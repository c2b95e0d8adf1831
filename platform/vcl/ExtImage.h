// TImage: a control that shows a picture.
#pragma once

#include "graphics/Picture.h"
#include "vcl/Controls.h"

#include <QRect>

#include <optional>

class QPainter;

namespace vcl {

class TImage : public TControl {
public:
    VCL_CLASS(TImage)
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    // Setting copies the other picture's graphic.
    TPicture* GetPicture() const { return picture_; }
    void SetPicture(TPicture* p) { picture_->Assign(p); }
    VCL_PROP(TImage, TPicture*, Picture);
    // The picture bitmap's canvas. An empty picture first gets a white bitmap of the control's
    // size; a picture of another graphic raises EInvalidOperation.
    TCanvas* GetCanvas() const;
    VCL_READONLY(TImage, TCanvas*, Canvas);

    // The control takes the picture's size whenever it changes (a picture of no size is ignored).
    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    VCL_PROP(TImage, bool, AutoSize);
    // Stretched to the control, nearest neighbour; otherwise at its own size at the top-left.
    bool GetStretch() const { return stretch_; }
    void SetStretch(bool v);
    VCL_PROP(TImage, bool, Stretch);
    bool GetCenter() const { return center_; }
    void SetCenter(bool v);
    VCL_PROP(TImage, bool, Center);
    bool Transparent = false;        // kept
    bool IncrementalDisplay = false; // kept

    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;

    // Repaints now what changed since the last paint: the parts the picture's blits and fills
    // drew, or the whole control after any other change.
    void Update();

    // Layer internals: the widget paints with this.
    void PaintTo(QPainter& p, const QRect& exposed);

private:
    void PictureChanged();
    void AdjustSize();
    // Where the picture's part `area` shows on the control, or null when that is not known.
    std::optional<QRect> ControlArea(const QRect* area) const;
    TPicture* const picture_;
    bool autoSize_ = false;
    bool stretch_ = false;
    bool center_ = false;
    // What is to be repainted: the whole control, or the parts in pending_ (its bounding box),
    // told to the widget one by one.
    bool repaintAll_ = false;
    QRect pending_;
    int pendingParts_ = 0;
};

} // namespace vcl
