#include "System.h"

#include <QDir>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vcl {

namespace {
QString q(const AnsiString& s) { return QString::fromUtf8(s.c_str(), s.Length()); }
AnsiString a(const QString& s) { return AnsiString(s.toUtf8().toStdString()); }
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
} // namespace

AnsiString AnsiString::SubString(int index, int count) const
{
    if (index < 1) { count += index - 1; index = 1; }
    if (count <= 0 || index > Length()) return {};
    return AnsiString(s_.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count)));
}

int AnsiString::Pos(const AnsiString& sub) const
{
    size_t p = s_.find(sub.s_);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

int AnsiString::LastDelimiter(const AnsiString& delims) const
{
    size_t p = s_.find_last_of(delims.s_);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

AnsiString& AnsiString::Insert(const AnsiString& str, int index)
{
    size_t at = static_cast<size_t>(std::clamp(index, 1, Length() + 1) - 1);
    s_.insert(at, str.s_);
    return *this;
}

AnsiString& AnsiString::Delete(int index, int count)
{
    if (index >= 1 && index <= Length() && count > 0)
        s_.erase(static_cast<size_t>(index - 1), static_cast<size_t>(count));
    return *this;
}

AnsiString AnsiString::TrimLeft() const
{
    size_t i = 0;
    while (i < s_.size() && isBlank(s_[i])) ++i;
    return AnsiString(s_.substr(i));
}

AnsiString AnsiString::TrimRight() const
{
    size_t n = s_.size();
    while (n > 0 && isBlank(s_[n - 1])) --n;
    return AnsiString(s_.substr(0, n));
}

AnsiString AnsiString::Trim() const { return TrimLeft().TrimRight(); }

AnsiString AnsiString::UpperCase() const
{
    std::string r = s_;
    for (char& c : r) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return AnsiString(r);
}

AnsiString AnsiString::LowerCase() const
{
    std::string r = s_;
    for (char& c : r) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return AnsiString(r);
}

AnsiString AnsiString::AnsiUpperCase() const { return a(q(*this).toUpper()); }
AnsiString AnsiString::AnsiLowerCase() const { return a(q(*this).toLower()); }

int AnsiString::ToInt() const { return StrToInt(*this); }
int AnsiString::ToIntDef(int def) const { return StrToIntDef(*this, def); }

AnsiString IntToStr(int64_t v) { return AnsiString(std::to_string(v)); }

AnsiString IntToHex(int64_t v, int digits)
{
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(v), 16);
    std::string s(buf, end);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
    return AnsiString(s);
}

bool TryStrToInt(const AnsiString& text, int& out)
{
    // Leading and trailing blanks are allowed, as are a sign and a "$" or "0x" hex prefix.
    std::string s = text.Trim().str();
    if (s.empty()) return false;
    bool neg = false;
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') { neg = s[i] == '-'; ++i; }
    int base = 10;
    if (i < s.size() && s[i] == '$') { base = 16; ++i; }
    else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) { base = 16; i += 2; }
    if (i >= s.size()) return false;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if (neg) v = -v;
    if (base == 16 && !neg && v > INT32_MAX && v <= static_cast<int64_t>(UINT32_MAX))
        v = static_cast<int32_t>(static_cast<uint32_t>(v)); // hex literals cover all 32 bits
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

int StrToInt(const AnsiString& s)
{
    int v = 0;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + s + "' is not a valid integer value");
    return v;
}

int StrToIntDef(const AnsiString& s, int def)
{
    int v = 0;
    return TryStrToInt(s, v) ? v : def;
}

AnsiString UpperCase(const AnsiString& s) { return s.UpperCase(); }
AnsiString AnsiUpperCase(const AnsiString& s) { return s.AnsiUpperCase(); }
AnsiString Trim(const AnsiString& s) { return s.Trim(); }
bool SameText(const AnsiString& x, const AnsiString& y)
{
    // Names and identifiers are ASCII: those compare without a conversion. Anything else
    // follows Unicode's case folding, under which an ASCII letter may match another.
    const std::string &a = x.str(), &b = y.str();
    const auto ascii = [](const std::string& s) { return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; }); };
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (ascii(a) && ascii(b))
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char c, char d) { return lower(c) == lower(d); });
    return q(x).compare(q(y), Qt::CaseInsensitive) == 0;
}

AnsiString ExtractFileName(const AnsiString& path)
{
    return path.SubString(path.LastDelimiter("/") + 1, path.Length());
}

AnsiString ExtractFilePath(const AnsiString& path)
{
    return path.SubString(1, path.LastDelimiter("/"));
}

AnsiString ExtractFileDir(const AnsiString& path)
{
    int p = path.LastDelimiter("/");
    if (p <= 1) return path.SubString(1, p);
    return path.SubString(1, p - 1);
}

AnsiString ExtractFileExt(const AnsiString& path)
{
    int p = path.LastDelimiter("./");
    if (p > 0 && path[p] == '.') return path.SubString(p, path.Length());
    return {};
}

AnsiString ChangeFileExt(const AnsiString& path, const AnsiString& ext)
{
    int p = path.LastDelimiter("./");
    if (p > 0 && path[p] == '.') return path.SubString(1, p - 1) + ext;
    return path + ext;
}

bool FileExists(const AnsiString& path)
{
    QFileInfo fi(q(path));
    return fi.exists() && !fi.isDir();
}

bool DirectoryExists(const AnsiString& path) { return QFileInfo(q(path)).isDir(); }

bool ForceDirectories(const AnsiString& path)
{
    return !path.IsEmpty() && QDir().mkpath(q(path));
}

} // namespace vcl

namespace vcl {

namespace {
// The day the class library's dates count from.
const QDate kDateZero(1899, 12, 30);
QDate fixedToday;
} // namespace

void SetTodayForTesting(int year, int month, int day) { fixedToday = year ? QDate(year, month, day) : QDate(); }

TDateTime EncodeDate(int year, int month, int day)
{
    return static_cast<TDateTime>(kDateZero.daysTo(QDate(year, month, day)));
}

TDateTime Date()
{
    const QDate today = fixedToday.isValid() ? fixedToday : QDate::currentDate();
    return static_cast<TDateTime>(kDateZero.daysTo(today));
}

AnsiString FormatDateTime(const AnsiString& format, TDateTime t)
{
    const QDate d = kDateZero.addDays(static_cast<qint64>(std::floor(t)));
    const QLocale locale; // the default locale: the system's unless a test set another
    const std::string f = format.str();
    std::string out; // literal bytes pass whole, so a multi-byte character stays one
    auto startsWith = [&](size_t i, const char* token) { return f.compare(i, std::strlen(token), token) == 0; };
    auto put = [&](const QString& s) { out += s.toUtf8().toStdString(); };
    for (size_t i = 0; i < f.size();) {
        if (startsWith(i, "aaaa")) { put(locale.dayName(d.dayOfWeek(), QLocale::LongFormat)); i += 4; }
        else if (startsWith(i, "aaa")) { put(locale.dayName(d.dayOfWeek(), QLocale::ShortFormat)); i += 3; }
        else if (startsWith(i, "yyyy")) { put(QString::number(d.year())); i += 4; }
        else if (startsWith(i, "mm")) { put(QString::number(d.month()).rightJustified(2, '0')); i += 2; }
        else if (startsWith(i, "dd")) { put(QString::number(d.day()).rightJustified(2, '0')); i += 2; }
        else out += f[i++];
    }
    return AnsiString(out);
}

} // namespace vcl
