#include "QtBridge.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vcl {

QFont ToQFont(const TFont& f)
{
    QFont q(ToQ(f.Name));
    const int64_t h = f.Height; // any number a font file holds, without overflow
    // A negative height is the character height without leading, Qt's pixel size.
    q.setPixelSize(static_cast<int>(std::clamp<int64_t>(h < 0 ? -h : h * 7 / 8, 1, INT_MAX)));
    TFontStyles s = f.Style;
    q.setBold(s.Contains(fsBold));
    q.setItalic(s.Contains(fsItalic));
    q.setUnderline(s.Contains(fsUnderline));
    q.setStrikeOut(s.Contains(fsStrikeOut));
    return q;
}

void FromQFont(const QFont& q, TFont& f)
{
    f.Name = FromQ(q.family());
    f.Height = q.pixelSize() > 0 ? -q.pixelSize() : -static_cast<int>(q.pointSizeF() * 96.0 / 72.0 + 0.5);
    TFontStyles s;
    if (q.bold()) s << fsBold;
    if (q.italic()) s << fsItalic;
    if (q.underline()) s << fsUnderline;
    if (q.strikeOut()) s << fsStrikeOut;
    f.Style = s;
}

void InstallFontSubstitutions()
{
    // IPAPGothic's own Latin letters are too wide for the forms' places ("3840 * 2160" in a
    // status panel of 70) and at 12 pixels its J swallows the dot before it: Latin text comes
    // from Carlito, as narrow as the places expect, and Japanese from IPAPGothic.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("Carlito"), QStringLiteral("IPAPGothic")});
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
}

QString StripAccel(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

AnsiString ShownText(const AnsiString& s) { return FromQ(ToQ(s)); }

} // namespace vcl
