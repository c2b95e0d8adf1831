// Speed buttons: flat tool buttons with a glyph, grouped like radio buttons by GroupIndex.
#pragma once

#include "vcl/Controls.h"

#include <QImage>

namespace vcl {

class TSpeedButton : public TControl {
public:
    VCL_CLASS(TSpeedButton)
    explicit TSpeedButton(TComponent* AOwner);

    bool GetDown() const { return down_; }
    // Setting Down in code fires no click; in a group it releases the others.
    void SetDown(bool v);
    VCL_PROP(TSpeedButton, bool, Down);
    int GroupIndex = 0;
    bool AllowAllUp = false;
    bool Flat = false;
    int NumGlyphs = 1;
    // The glyph: with NumGlyphs 2 its left half shows the button up, the right half disabled.
    QImage Glyph;
    void LoadGlyph(const std::string& streamedBitmap);
    // The bitmap resource `name` of the program (":/data/glyphs/<name>.bmp"); false when absent.
    bool LoadGlyphResource(const AnsiString& name);
    void Click() override;
    bool SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader) override;
    bool HandleWidgetEvent(QEvent* e) override;
    bool Pressed() const { return pressed_; }

protected:
    void CaptionChanged() override { Invalidate(); }
    bool UsesGenericClick() const override { return false; }

private:
    void ReleaseGroupMates();
    bool down_ = false;
    bool pressed_ = false;
};

} // namespace vcl
