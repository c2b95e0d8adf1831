#include "FormReader.h"

#include "graphics/Graphics.h"

#include <QFile>

#include <cctype>
#include <charconv>
#include <mutex>

namespace vcl {

// ---------------------------------------------------------------- values

namespace {
[[noreturn]] void valueError(const char* want, const DfmValue& v)
{
    throw EFormResourceError("line " + IntToStr(v.line) + ": " + want + " expected");
}
} // namespace

int DfmValue::AsInt() const
{
    if (kind != Integer) valueError("integer", *this);
    return static_cast<int>(i);
}

bool DfmValue::AsBool() const
{
    if (kind == Ident && SameText(s, "True")) return true;
    if (kind == Ident && SameText(s, "False")) return false;
    valueError("True or False", *this);
}

AnsiString DfmValue::AsString() const
{
    if (kind != String) valueError("string", *this);
    return s;
}

AnsiString DfmValue::AsIdent() const
{
    if (kind != Ident) valueError("identifier", *this);
    return s;
}

bool operator==(const DfmValue& a, const DfmValue& b)
{
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case DfmValue::Integer: return a.i == b.i;
    case DfmValue::Float: return a.f == b.f;
    case DfmValue::String:
    case DfmValue::Ident: return a.s == b.s;
    case DfmValue::SetOf: return a.names == b.names;
    case DfmValue::List: return a.items == b.items;
    case DfmValue::Binary: return a.bytes == b.bytes;
    case DfmValue::Collection:
        if (a.entries.size() != b.entries.size()) return false;
        for (size_t k = 0; k < a.entries.size(); ++k) {
            if (a.entries[k].size() != b.entries[k].size()) return false;
            for (size_t p = 0; p < a.entries[k].size(); ++p)
                if (a.entries[k][p].name != b.entries[k][p].name || !(a.entries[k][p].value == b.entries[k][p].value))
                    return false;
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- parser

namespace {

class Parser {
public:
    Parser(const std::string& text, const AnsiString& source) : t_(text), source_(source) {}

    DfmObject Document()
    {
        skipBlank();
        DfmObject obj = Object();
        skipBlank();
        if (pos_ < t_.size()) fail("text after the last 'end'");
        return obj;
    }

private:
    [[noreturn]] void fail(const AnsiString& msg) const
    {
        throw EFormResourceError(source_ + ":" + IntToStr(line_) + ": " + msg);
    }

    // Objects and values inside each other: every level is a frame of this reader's stack,
    // so a text nested far deeper than any form is refused before the stack runs out.
    class Nested {
    public:
        explicit Nested(Parser& p) : p_(p)
        {
            if (++p_.depth_ > kMaxDepth) p_.fail("nested too deeply");
        }
        ~Nested() { --p_.depth_; }

    private:
        static constexpr int kMaxDepth = 256;
        Parser& p_;
    };

    void skipBlank()
    {
        while (pos_ < t_.size()) {
            char c = t_[pos_];
            if (c == '\n') { ++line_; ++pos_; }
            else if (c == ' ' || c == '\t' || c == '\r') ++pos_;
            else if (c == '/' && pos_ + 1 < t_.size() && t_[pos_ + 1] == '/') {
                while (pos_ < t_.size() && t_[pos_] != '\n') ++pos_;
            } else break;
        }
    }

    bool peek(char c) { skipBlank(); return pos_ < t_.size() && t_[pos_] == c; }
    void expect(char c)
    {
        if (!peek(c)) fail(std::string("'") + c + "' expected");
        ++pos_;
    }

    static bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    AnsiString Ident()
    {
        skipBlank();
        size_t start = pos_;
        while (pos_ < t_.size() && (identChar(t_[pos_]) || (pos_ > start && t_[pos_] == '.'))) ++pos_;
        if (pos_ == start) fail("name expected");
        return AnsiString(t_.substr(start, pos_ - start));
    }

    bool keyword(const char* kw)
    {
        skipBlank();
        size_t n = std::char_traits<char>::length(kw);
        if (t_.compare(pos_, n, kw) == 0 && (pos_ + n >= t_.size() || !identChar(t_[pos_ + n]))) {
            // case as the class library writes them; "End" is accepted too
            pos_ += n;
            return true;
        }
        return false;
    }

    DfmObject Object()
    {
        Nested nested(*this);
        DfmObject obj;
        obj.line = line_;
        if (!keyword("object") && !keyword("inherited")) fail("'object' expected");
        AnsiString first = Ident();
        if (peek(':')) {
            ++pos_;
            obj.name = first;
            obj.className = Ident();
        } else {
            obj.className = first;
        }
        for (;;) {
            skipBlank();
            if (keyword("end")) break;
            if (keyword("object")) {
                pos_ -= 6;
                obj.children.push_back(Object());
                continue;
            }
            if (pos_ >= t_.size()) fail("'end' expected");
            obj.props.push_back(Prop());
        }
        return obj;
    }

    DfmProp Prop()
    {
        DfmProp p;
        p.line = line_;
        p.name = Ident();
        expect('=');
        p.value = Value();
        return p;
    }

    DfmValue Value()
    {
        Nested nested(*this);
        skipBlank();
        if (pos_ >= t_.size()) fail("value expected");
        DfmValue v;
        v.line = line_;
        char c = t_[pos_];
        if (c == '\'' || c == '#') {
            v.kind = DfmValue::String;
            v.s = StringValue();
        } else if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
            Number(v);
        } else if (c == '[') {
            ++pos_;
            v.kind = DfmValue::SetOf;
            while (!peek(']')) {
                v.names.push_back(Ident());
                if (peek(',')) ++pos_;
            }
            ++pos_;
        } else if (c == '(') {
            ++pos_;
            v.kind = DfmValue::List;
            while (!peek(')')) v.items.push_back(Value());
            ++pos_;
        } else if (c == '<') {
            ++pos_;
            v.kind = DfmValue::Collection;
            while (!peek('>')) {
                if (!keyword("item")) fail("'item' expected");
                std::vector<DfmProp> props;
                while (!keyword("end")) {
                    if (pos_ >= t_.size()) fail("'end' expected");
                    props.push_back(Prop());
                }
                v.entries.push_back(std::move(props));
            }
            ++pos_;
        } else if (c == '{') {
            ++pos_;
            v.kind = DfmValue::Binary;
            std::string hex;
            while (!peek('}')) {
                if (pos_ >= t_.size()) fail("'}' expected");
                // A line's digits at a time; anything else is refused with the pairs below.
                const size_t from = pos_;
                while (pos_ < t_.size() && std::isxdigit(static_cast<unsigned char>(t_[pos_]))) ++pos_;
                if (pos_ == from) ++pos_;
                hex.append(t_, from, pos_ - from);
            }
            ++pos_;
            if (hex.size() % 2) fail("odd number of hex digits");
            v.bytes.reserve(hex.size() / 2);
            for (size_t k = 0; k < hex.size(); k += 2) {
                unsigned byte = 0;
                const char* digits = hex.data() + k;
                const auto [end, error] = std::from_chars(digits, digits + 2, byte, 16);
                if (error != std::errc() || end != digits + 2) fail("bad hex digit");
                v.bytes += static_cast<char>(byte);
            }
        } else {
            v.kind = DfmValue::Ident;
            v.s = Ident();
        }
        return v;
    }

    void Number(DfmValue& v)
    {
        size_t start = pos_;
        if (t_[pos_] == '-' || t_[pos_] == '+') ++pos_;
        bool hex = pos_ < t_.size() && t_[pos_] == '$';
        if (hex) ++pos_;
        while (pos_ < t_.size() && (std::isxdigit(static_cast<unsigned char>(t_[pos_])) || (!hex && t_[pos_] == '.'))) {
            if (!hex && std::isalpha(static_cast<unsigned char>(t_[pos_])) && t_[pos_] != 'e' && t_[pos_] != 'E') break;
            ++pos_;
        }
        std::string text = t_.substr(start, pos_ - start);
        try {
            if (hex) {
                bool neg = text[0] == '-';
                std::string digits = text.substr(text.find('$') + 1);
                if (digits.empty()) fail("hex digits expected");
                int64_t u = static_cast<int64_t>(std::stoull(digits, nullptr, 16));
                // hex literals fill 32 bits, as colours do
                if (u > INT32_MAX && u <= static_cast<int64_t>(UINT32_MAX)) u = static_cast<int32_t>(static_cast<uint32_t>(u));
                v.kind = DfmValue::Integer;
                // unsigned, so that -$8000000000000000 is int64's least value, not an overflow
                v.i = neg ? static_cast<int64_t>(0 - static_cast<uint64_t>(u)) : u;
            } else if (text.find_first_of(".eE") != std::string::npos) {
                v.kind = DfmValue::Float;
                v.f = std::stod(text);
            } else {
                v.kind = DfmValue::Integer;
                v.i = std::stoll(text);
            }
        } catch (const std::logic_error&) {
            fail("bad number '" + AnsiString(text) + "'");
        }
    }

    AnsiString StringValue()
    {
        std::string out;
        for (;;) {
            skipBlank();
            if (pos_ < t_.size() && t_[pos_] == '\'') {
                ++pos_;
                for (;;) {
                    if (pos_ >= t_.size() || t_[pos_] == '\n') fail("unterminated string");
                    if (t_[pos_] == '\'') {
                        if (pos_ + 1 < t_.size() && t_[pos_ + 1] == '\'') { out += '\''; pos_ += 2; continue; }
                        ++pos_;
                        break;
                    }
                    out += t_[pos_++];
                }
            } else if (pos_ < t_.size() && t_[pos_] == '#') {
                ++pos_;
                size_t start = pos_;
                while (pos_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[pos_]))) ++pos_;
                if (start == pos_) fail("character code expected");
                uint32_t number = 0;
                if (std::from_chars(t_.data() + start, t_.data() + pos_, number).ec != std::errc())
                    fail("character code too large");
                const char32_t code = number;
                QString ch = QString::fromUcs4(&code, 1);
                out += ch.toUtf8().toStdString();
            } else {
                break;
            }
            // a '+' at the end of a line joins the next piece
            size_t save = pos_;
            int saveLine = line_;
            skipBlank();
            if (pos_ < t_.size() && t_[pos_] == '+') { ++pos_; continue; }
            pos_ = save;
            line_ = saveLine;
            if (pos_ < t_.size() && (t_[pos_] == '\'' || t_[pos_] == '#')) continue;
            break;
        }
        return AnsiString(out);
    }

    const std::string& t_;
    AnsiString source_;
    size_t pos_ = 0;
    int line_ = 1;
    int depth_ = 0;
};

void writeValue(std::string& out, const DfmValue& v, int indent);

void writeProps(std::string& out, const std::vector<DfmProp>& props, int indent)
{
    for (const auto& p : props) {
        out += std::string(indent, ' ') + p.name.str() + " = ";
        writeValue(out, p.value, indent);
        out += '\n';
    }
}

void writeValue(std::string& out, const DfmValue& v, int indent)
{
    switch (v.kind) {
    case DfmValue::Integer: out += std::to_string(v.i); break;
    case DfmValue::Float: out += std::to_string(v.f); break;
    case DfmValue::Ident: out += v.s.str(); break;
    case DfmValue::String: {
        out += '\'';
        for (char c : v.s.str()) {
            if (c == '\'') out += "''";
            else if (c == '\n') out += "'#10'";
            else out += c;
        }
        out += '\'';
        break;
    }
    case DfmValue::SetOf: {
        out += '[';
        for (size_t k = 0; k < v.names.size(); ++k) out += (k ? ", " : "") + v.names[k].str();
        out += ']';
        break;
    }
    case DfmValue::List: {
        out += '(';
        for (const auto& item : v.items) { out += ' '; writeValue(out, item, indent); }
        out += ')';
        break;
    }
    case DfmValue::Collection: {
        out += '<';
        for (const auto& e : v.entries) {
            out += '\n' + std::string(indent + 2, ' ') + "item\n";
            writeProps(out, e, indent + 4);
            out += std::string(indent + 2, ' ') + "end";
        }
        out += '>';
        break;
    }
    case DfmValue::Binary: {
        static const char* hex = "0123456789ABCDEF";
        out += '{';
        for (unsigned char c : v.bytes) { out += hex[c >> 4]; out += hex[c & 15]; }
        out += '}';
        break;
    }
    }
}

void writeObject(std::string& out, const DfmObject& obj, int indent)
{
    out += std::string(indent, ' ') + "object " + (obj.name.IsEmpty() ? "" : obj.name.str() + ": ") + obj.className.str() + '\n';
    writeProps(out, obj.props, indent + 2);
    for (const auto& c : obj.children) writeObject(out, c, indent + 2);
    out += std::string(indent, ' ') + "end\n";
}

} // namespace

DfmObject ParseDfm(const std::string& text, const AnsiString& source)
{
    Parser p(text, source);
    return p.Document();
}

std::string WriteDfm(const DfmObject& obj)
{
    std::string out;
    writeObject(out, obj, 0);
    return out;
}

// ---------------------------------------------------------------- class registry

namespace {
std::map<std::string, ComponentFactory>& registry()
{
    static std::map<std::string, ComponentFactory> r;
    return r;
}
} // namespace

void RegisterLayerClasses(); // Controls.cpp and friends

void RegisterComponentClass(const char* name, ComponentFactory factory)
{
    registry()[name] = std::move(factory);
}

TComponent* CreateComponentOfClass(const AnsiString& name, TComponent* owner)
{
    static std::once_flag once;
    std::call_once(once, RegisterLayerClasses);
    auto it = registry().find(name.str());
    return it == registry().end() ? nullptr : it->second(owner);
}

// ---------------------------------------------------------------- loader

TFormLoader::TFormLoader(TComponent* root, const THandlerTable* handlers, const AnsiString& source)
    : root_(root), handlers_(handlers), source_(source)
{
}

void TFormLoader::Fail(const AnsiString& msg, int line) const
{
    throw EFormResourceError(source_ + ":" + IntToStr(line) + ": " + msg);
}

void TFormLoader::Reference(const DfmValue& v, std::function<void(TComponent*)> set)
{
    v.AsIdent();
    fixups_.emplace_back(v, std::move(set));
}

void TFormLoader::Apply(TComponent* target, const std::vector<DfmProp>& props)
{
    for (const auto& p : props)
        if (!target->SetProperty(p.name, p.value, *this))
            Fail("unknown property '" + p.name + "' of " + target->ClassName(), p.line);
}

void TFormLoader::LoadInto(TComponent* target, const DfmObject& obj)
{
    if (!obj.name.IsEmpty()) target->Name = obj.name;
    Apply(target, obj.props);
    for (const auto& childObj : obj.children) {
        TComponent* child = CreateComponentOfClass(childObj.className, root_);
        if (!child) Fail("unknown class '" + childObj.className + "'", childObj.line);
        child->BeginLoad();
        target->ResourceChildAdded(child);
        LoadInto(child, childObj);
    }
    target->Loaded();
}

void TFormLoader::Load(const DfmObject& obj)
{
    root_->BeginLoad();
    LoadInto(root_, obj);
    for (auto& [v, set] : fixups_) {
        TComponent* c = SameText(v.s, root_->Name) ? root_ : root_->FindComponent(v.s);
        if (!c) Fail("unknown component '" + v.s + "'", v.line);
        set(c);
    }
    fixups_.clear();
}

// ---------------------------------------------------------------- fonts

bool SetFontProperty(TFont& font, const AnsiString& name, const DfmValue& v)
{
    if (name == "Name") font.Name = v.AsString();
    else if (name == "Height") font.Height = v.AsInt();
    else if (name == "Size") font.Size = v.AsInt();
    else if (name == "Color") {
        TColor c = 0;
        if (v.kind == DfmValue::Integer) c = v.AsInt();
        else if (!IdentToColor(v.AsIdent(), c)) return false;
        font.Color = c;
    } else if (name == "Charset") {
        if (v.kind == DfmValue::Integer) font.Charset = static_cast<TFontCharset>(v.AsInt());
        else if (v.AsIdent() == "SHIFTJIS_CHARSET") font.Charset = SHIFTJIS_CHARSET;
        else if (v.AsIdent() == "DEFAULT_CHARSET") font.Charset = DEFAULT_CHARSET;
        else if (v.AsIdent() == "ANSI_CHARSET") font.Charset = ANSI_CHARSET;
        else return false;
    } else if (name == "Style") {
        if (v.kind != DfmValue::SetOf) return false;
        TFontStyles s;
        for (const auto& n : v.names) {
            if (n == "fsBold") s << fsBold;
            else if (n == "fsItalic") s << fsItalic;
            else if (n == "fsUnderline") s << fsUnderline;
            else if (n == "fsStrikeOut") s << fsStrikeOut;
            else return false;
        }
        font.Style = s;
    } else if (name == "Pitch") {
        v.AsIdent(); // the pitch follows the face here
    } else {
        return false;
    }
    return true;
}

void GetFontProperties(const TFont& font, const AnsiString& prefix, std::vector<std::pair<AnsiString, DfmValue>>& out)
{
    out.emplace_back(prefix + "Charset", DfmValue::Int(font.Charset));
    out.emplace_back(prefix + "Color", DfmValue::Int(font.Color));
    out.emplace_back(prefix + "Height", DfmValue::Int(font.Height));
    out.emplace_back(prefix + "Name", DfmValue::Str(font.Name));
    std::vector<AnsiString> styles;
    TFontStyles st = font.Style;
    if (st.Contains(fsBold)) styles.push_back("fsBold");
    if (st.Contains(fsItalic)) styles.push_back("fsItalic");
    if (st.Contains(fsUnderline)) styles.push_back("fsUnderline");
    if (st.Contains(fsStrikeOut)) styles.push_back("fsStrikeOut");
    out.emplace_back(prefix + "Style", DfmValue::Names(styles));
}

std::string FormResourceText(const AnsiString& unit)
{
    QFile f(QString::fromUtf8((":/forms/" + unit + ".dfm").c_str()));
    if (!f.open(QIODevice::ReadOnly)) throw EFormResourceError("no form resource '" + unit + "'");
    return f.readAll().toStdString();
}

const DfmObject& ParsedFormResource(const AnsiString& unit)
{
    // The compiled-in texts never change: each is parsed once. One that fails is not kept,
    // so that every creation from it fails as the first did.
    static std::mutex lock;
    static std::map<std::string, DfmObject> parsed;
    std::lock_guard guard(lock);
    auto it = parsed.find(unit.str());
    if (it == parsed.end()) it = parsed.emplace(unit.str(), ParseDfm(FormResourceText(unit), unit + ".dfm")).first;
    return it->second;
}

// ---------------------------------------------------------------- components

bool TPersistent::SetProperty(const AnsiString&, const DfmValue&, TFormLoader&) { return false; }
void TPersistent::GetStreamedProperties(std::vector<std::pair<AnsiString, DfmValue>>&) const {}

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    if (owner_) owner_->InsertComponent(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    destroying_ = true;
    while (!components_.empty()) {
        TComponent* c = components_.back();
        components_.pop_back();
        c->BeforeDestruction();
        c->owner_ = nullptr;
        delete c;
    }
}

void TComponent::RemoveComponent(TComponent* c)
{
    std::erase(components_, c);
}

TComponent* TComponent::FindComponent(const AnsiString& name) const
{
    for (TComponent* c : components_)
        if (SameText(c->name_, name)) return c;
    return nullptr;
}

bool TComponent::SetProperty(const AnsiString& name, const DfmValue& v, TFormLoader& loader)
{
    if (name == "Tag") { Tag = v.AsInt(); return true; }
    if (name == "Name") { Name = v.AsString(); return true; }
    return TPersistent::SetProperty(name, v, loader);
}

void TComponent::ResourceChildAdded(TComponent*) {}

void TComponent::GetStreamedProperties(std::vector<std::pair<AnsiString, DfmValue>>& out) const
{
    if (tag_ != 0) out.emplace_back("Tag", DfmValue::Int(tag_));
}

} // namespace vcl
