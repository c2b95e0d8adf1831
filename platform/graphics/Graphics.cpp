#include "Graphics.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

namespace vcl {

namespace {
// The classic 3D colour scheme; the program's geometry and pictures assume it.
constexpr std::array<uint32_t, 25> kSystemColors = {
    0xC8C8C8, // scroll bar
    0x808000, // desktop
    0x800000, // active caption
    0x808080, // inactive caption
    0xC0C0C0, // menu
    0xFFFFFF, // window
    0x000000, // window frame
    0x000000, // menu text
    0x000000, // window text
    0xFFFFFF, // caption text
    0xC0C0C0, // active border
    0xC0C0C0, // inactive border
    0x808080, // application work space
    0x800000, // highlight
    0xFFFFFF, // highlight text
    0xC0C0C0, // button face
    0x808080, // button shadow
    0x808080, // grey text
    0x000000, // button text
    0xC0C0C0, // inactive caption text
    0xFFFFFF, // button highlight
    0x000000, // 3D dark shadow
    0xDFDFDF, // 3D light
    0x000000, // info text
    0xE1FFFF, // info background
};

struct NamedColor { const char* name; TColor value; };
constexpr NamedColor kColorNames[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
    {"clLtGray", clLtGray}, {"clDkGray", clDkGray},
    {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu}, {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText}, {"clWindowText", clWindowText}, {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder}, {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText}, {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText}, {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk}, {"clNone", clNone}, {"clDefault", clDefault},
};
} // namespace

uint32_t ColorToRGB(TColor c)
{
    uint32_t u = static_cast<uint32_t>(c);
    if (u & 0x80000000u) {
        uint32_t index = u & 0xFF;
        return index < kSystemColors.size() ? kSystemColors[index] : 0;
    }
    return u & 0x00FFFFFFu;
}

bool IdentToColor(const AnsiString& ident, TColor& out)
{
    for (const auto& n : kColorNames)
        if (SameText(ident, n.name)) { out = n.value; return true; }
    return false;
}

AnsiString ColorToString(TColor c)
{
    for (const auto& n : kColorNames)
        if (n.value == c) return n.name;
    return "$" + IntToHex(static_cast<uint32_t>(c), 8);
}

TFont::TFont()
    : name_("ＭＳ Ｐゴシック"), height_(-12), color_(clWindowText), charset_(DEFAULT_CHARSET)
{
}

void TFont::Assign(const TFont& o)
{
    name_ = o.name_;
    height_ = o.height_;
    style_ = o.style_;
    color_ = o.color_;
    charset_ = o.charset_;
    Changed();
}

bool TFont::SameAs(const TFont& o) const
{
    return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && color_ == o.color_ && charset_ == o.charset_;
}

int TFont::GetSize() const { return static_cast<int>(std::lround(-height_ * 72.0 / 96.0)); }
void TFont::SetSize(int points)
{
    // Beyond about 1.6e9 points the height leaves int's range: it stops at its end.
    SetHeight(static_cast<int>(std::clamp<long>(-std::lround(points * 96.0 / 72.0), INT_MIN, INT_MAX)));
}

} // namespace vcl
