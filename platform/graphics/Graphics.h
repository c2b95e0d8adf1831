// Colours, fonts, pens and brushes of the class library.
#pragma once

#include "vcl/Property.h"
#include "vcl/System.h"

#include <cstdint>
#include <functional>

namespace vcl {

// 0x00BBGGRR; system colours are 0x80000000 | index and are resolved only when drawn.
using TColor = int32_t;

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clLtGray = 0xC0C0C0, clDkGray = 0x808080;
constexpr TColor SystemColor(int index) { return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(index)); }
constexpr TColor clScrollBar = SystemColor(0), clBackground = SystemColor(1),
                 clActiveCaption = SystemColor(2), clInactiveCaption = SystemColor(3),
                 clMenu = SystemColor(4), clWindow = SystemColor(5), clWindowFrame = SystemColor(6),
                 clMenuText = SystemColor(7), clWindowText = SystemColor(8),
                 clCaptionText = SystemColor(9), clActiveBorder = SystemColor(10),
                 clInactiveBorder = SystemColor(11), clAppWorkSpace = SystemColor(12),
                 clHighlight = SystemColor(13), clHighlightText = SystemColor(14),
                 clBtnFace = SystemColor(15), clBtnShadow = SystemColor(16), clGrayText = SystemColor(17),
                 clBtnText = SystemColor(18), clInactiveCaptionText = SystemColor(19),
                 clBtnHighlight = SystemColor(20), cl3DDkShadow = SystemColor(21),
                 cl3DLight = SystemColor(22), clInfoText = SystemColor(23), clInfoBk = SystemColor(24);
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

// The plain 0x00BBGGRR value of a colour, system colours resolved.
uint32_t ColorToRGB(TColor c);
inline uint8_t GetRValue(uint32_t c) { return c & 0xFF; }
inline uint8_t GetGValue(uint32_t c) { return (c >> 8) & 0xFF; }
inline uint8_t GetBValue(uint32_t c) { return (c >> 16) & 0xFF; }
inline uint32_t RGB(int r, int g, int b) { return uint32_t(r & 0xFF) | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF) << 16; }

// Colour names as the form resources write them ("clBtnFace"); false when unknown.
bool IdentToColor(const AnsiString& ident, TColor& out);
AnsiString ColorToString(TColor c);

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle>;
using enum TFontStyle;
using TFontCharset = uint8_t;
constexpr TFontCharset DEFAULT_CHARSET = 1, SHIFTJIS_CHARSET = 128, ANSI_CHARSET = 0;

class TFont {
public:
    TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;
    void Assign(const TFont& other);
    bool SameAs(const TFont& other) const;

    AnsiString GetName() const { return name_; }
    void SetName(AnsiString v) { name_ = v; Changed(); }
    int GetHeight() const { return height_; }
    void SetHeight(int v) { height_ = v; Changed(); }
    // Points at 96 pixels per inch, the screen's resolution here.
    int GetSize() const;
    void SetSize(int points);
    TFontStyles GetStyle() const { return style_; }
    void SetStyle(TFontStyles v) { style_ = v; Changed(); }
    TColor GetColor() const { return color_; }
    void SetColor(TColor v) { color_ = v; Changed(); }
    TFontCharset GetCharset() const { return charset_; }
    void SetCharset(TFontCharset v) { charset_ = v; Changed(); }

    VCL_PROP(TFont, AnsiString, Name);
    VCL_PROP(TFont, int, Height);
    VCL_PROP(TFont, int, Size);
    VCL_PROP(TFont, TFontStyles, Style);
    VCL_PROP(TFont, TColor, Color);
    VCL_PROP(TFont, TFontCharset, Charset);

    std::function<void()> OnChange;

private:
    void Changed() { if (OnChange) OnChange(); }
    AnsiString name_;
    int height_;
    TFontStyles style_;
    TColor color_;
    TFontCharset charset_;
};

} // namespace vcl
