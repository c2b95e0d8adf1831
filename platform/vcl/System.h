// Strings, exceptions and the small run-time helpers of the class library.
// Texts are UTF-8 bytes; positions are 1-based as the class library counts them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vcl {

class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* s) : s_(s ? s : "") {}
    AnsiString(const char* s, size_t n) : s_(s, n) {}
    AnsiString(std::string s) : s_(std::move(s)) {}
    AnsiString(std::string_view s) : s_(s) {}
    explicit AnsiString(int v) : s_(std::to_string(v)) {}
    explicit AnsiString(char c) : s_(1, c) {}

    const char* c_str() const { return s_.c_str(); }
    const std::string& str() const { return s_; }
    int Length() const { return static_cast<int>(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }
    void SetLength(int n) { s_.resize(n < 0 ? 0 : static_cast<size_t>(n)); }

    // 1-based character access, as the class library's strings do.
    char& operator[](int i) { return s_.at(static_cast<size_t>(i - 1)); }
    char operator[](int i) const { return s_.at(static_cast<size_t>(i - 1)); }

    AnsiString SubString(int index, int count) const;
    int Pos(const AnsiString& sub) const;            // 0 when absent
    int LastDelimiter(const AnsiString& delims) const;
    AnsiString& Insert(const AnsiString& str, int index);
    AnsiString& Delete(int index, int count);
    AnsiString Trim() const;
    AnsiString TrimLeft() const;
    AnsiString TrimRight() const;
    AnsiString UpperCase() const;                    // ASCII letters only
    AnsiString LowerCase() const;
    AnsiString AnsiUpperCase() const;                // every letter
    AnsiString AnsiLowerCase() const;
    int ToInt() const;                               // raises EConvertError
    int ToIntDef(int def) const;

    AnsiString& operator+=(const AnsiString& o) { s_ += o.s_; return *this; }
    friend AnsiString operator+(const AnsiString& a, const AnsiString& b) { return AnsiString(a.s_ + b.s_); }
    friend AnsiString operator+(const AnsiString& a, const char* b) { return AnsiString(a.s_ + (b ? b : "")); }
    friend AnsiString operator+(const char* a, const AnsiString& b) { return AnsiString((a ? a : "") + b.s_); }
    friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.s_ == b.s_; }
    friend bool operator==(const AnsiString& a, const char* b) { return a.s_ == (b ? b : ""); }
    friend auto operator<=>(const AnsiString& a, const AnsiString& b) { return a.s_ <=> b.s_; }

private:
    std::string s_;
};

AnsiString IntToStr(int64_t v);
AnsiString IntToHex(int64_t v, int digits);
int StrToInt(const AnsiString& s);                   // raises EConvertError
int StrToIntDef(const AnsiString& s, int def);
bool TryStrToInt(const AnsiString& s, int& out);
AnsiString UpperCase(const AnsiString& s);
AnsiString AnsiUpperCase(const AnsiString& s);
AnsiString Trim(const AnsiString& s);
bool SameText(const AnsiString& a, const AnsiString& b); // case-insensitive, every letter

// File names with "/" as the separator.
AnsiString ExtractFileName(const AnsiString& path);
// The text as a control shows it and gives it back: bytes that are not UTF-8 become U+FFFD.
AnsiString ShownText(const AnsiString& s);
AnsiString ExtractFilePath(const AnsiString& path); // keeps the trailing "/"
AnsiString ExtractFileExt(const AnsiString& path);  // with the dot, "" when none
AnsiString ExtractFileDir(const AnsiString& path);  // no trailing "/" except at the root
AnsiString ChangeFileExt(const AnsiString& path, const AnsiString& ext);
bool FileExists(const AnsiString& path);
bool DirectoryExists(const AnsiString& path);
bool ForceDirectories(const AnsiString& path);

// The class library's exception tree (the members the program uses).
class Exception : public std::runtime_error {
public:
    explicit Exception(const AnsiString& msg) : std::runtime_error(msg.str()), Message(msg) {}
    AnsiString Message;
};
#define VCL_EXCEPTION(Name, Base) \
    class Name : public Base { public: using Base::Base; };
VCL_EXCEPTION(EConvertError, Exception)
VCL_EXCEPTION(EAbort, Exception)
VCL_EXCEPTION(EStreamError, Exception)
VCL_EXCEPTION(EFilerError, EStreamError)
VCL_EXCEPTION(EReadError, EFilerError)
VCL_EXCEPTION(EWriteError, EFilerError)
VCL_EXCEPTION(EFOpenError, EStreamError)
VCL_EXCEPTION(EFCreateError, EStreamError)
VCL_EXCEPTION(EInOutError, Exception)
VCL_EXCEPTION(ERegistryException, Exception)
VCL_EXCEPTION(EOutOfMemory, Exception)
VCL_EXCEPTION(EOutOfResources, Exception)
VCL_EXCEPTION(EInvalidGraphic, Exception)
VCL_EXCEPTION(EInvalidOperation, Exception)
VCL_EXCEPTION(EStringListError, Exception)
VCL_EXCEPTION(EFormResourceError, Exception)
#undef VCL_EXCEPTION

// A Pascal-style set of a small enumeration.
template <class E>
class Set {
public:
    constexpr Set() = default;
    constexpr Set(std::initializer_list<E> items) { for (E e : items) bits_ |= bit(e); }
    constexpr bool Contains(E e) const { return (bits_ & bit(e)) != 0; }
    constexpr Set& operator<<(E e) { bits_ |= bit(e); return *this; }
    constexpr Set& operator>>(E e) { bits_ &= ~bit(e); return *this; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr uint32_t ToInt() const { return bits_; }
    static constexpr Set FromInt(uint32_t v) { Set s; s.bits_ = v; return s; }
    friend constexpr bool operator==(Set a, Set b) { return a.bits_ == b.bits_; }

private:
    static constexpr uint32_t bit(E e) { return 1u << static_cast<unsigned>(e); }
    uint32_t bits_ = 0;
};

struct TPoint { int x = 0, y = 0; };
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};
inline TPoint Point(int x, int y) { return {x, y}; }
inline TRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }

// Dates as the class library counts them: days since 30 December 1899, the time of day as
// the fraction.
using TDateTime = double;
// Today at midnight; a test may fix the day (year 0 gives the real clock back).
TDateTime Date();
void SetTodayForTesting(int year, int month, int day);
TDateTime EncodeDate(int year, int month, int day);
// "yyyy", "mm", "dd", "aaaa" (the long day name of the current locale), "aaa" (its short
// name); any other character stands for itself.
AnsiString FormatDateTime(const AnsiString& format, TDateTime t);

} // namespace vcl
