// Form resources: the text layout ("object Name: TClass" ... "end"), its values, and
// the loader that creates the components and binds their event handlers by name.
#pragma once

#include "vcl/Classes.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vcl {

class TFont;
struct DfmProp;

struct DfmValue {
    enum Kind { Integer, Float, String, Ident, SetOf, List, Collection, Binary };
    Kind kind = Integer;
    int64_t i = 0;
    double f = 0;
    AnsiString s;                              // String, Ident
    std::vector<AnsiString> names;             // SetOf
    std::vector<DfmValue> items;               // List
    std::vector<std::vector<DfmProp>> entries; // Collection: one property list per item
    std::string bytes;                         // Binary
    int line = 0;

    // Defined below DfmProp: making a value needs the complete type of its entries.
    static DfmValue Int(int64_t v);
    static DfmValue Str(const AnsiString& v);
    static DfmValue Id(const AnsiString& v);
    static DfmValue Names(std::vector<AnsiString> v);
    static DfmValue Bool(bool v);

    // Typed access; a value of another kind raises EFormResourceError.
    int AsInt() const;
    bool AsBool() const;
    AnsiString AsString() const;
    AnsiString AsIdent() const;
    friend bool operator==(const DfmValue& a, const DfmValue& b);
};

struct DfmProp {
    AnsiString name;
    DfmValue value;
    int line = 0;
};

inline DfmValue DfmValue::Int(int64_t v) { DfmValue d; d.kind = Integer; d.i = v; return d; }
inline DfmValue DfmValue::Str(const AnsiString& v) { DfmValue d; d.kind = String; d.s = v; return d; }
inline DfmValue DfmValue::Id(const AnsiString& v) { DfmValue d; d.kind = Ident; d.s = v; return d; }
inline DfmValue DfmValue::Names(std::vector<AnsiString> v) { DfmValue d; d.kind = SetOf; d.names = std::move(v); return d; }
inline DfmValue DfmValue::Bool(bool v) { return Id(v ? "True" : "False"); }

struct DfmObject {
    AnsiString name;
    AnsiString className;
    std::vector<DfmProp> props;
    std::vector<DfmObject> children;
    int line = 0;
};

// Parses one resource; a syntax error raises EFormResourceError naming the line.
DfmObject ParseDfm(const std::string& text, const AnsiString& source);
// Writes the text layout back (used by tests and tools).
std::string WriteDfm(const DfmObject& obj);

// Handlers a form class offers to its resource, by name.
class THandlerTable {
public:
    template <class F>
    void Add(const std::string& name, F fn) { handlers_[name] = std::move(fn); }
    const std::any* Find(const std::string& name) const
    {
        auto it = handlers_.find(name);
        return it == handlers_.end() ? nullptr : &it->second;
    }
    bool Empty() const { return handlers_.empty(); }

private:
    std::map<std::string, std::any> handlers_;
};

class TFormLoader {
public:
    TFormLoader(TComponent* root, const THandlerTable* handlers, const AnsiString& source);

    // Sets the root's properties and creates its nested objects, then resolves references.
    void Load(const DfmObject& obj);
    // Sets the properties of an existing component only (component streams).
    void Apply(TComponent* target, const std::vector<DfmProp>& props);

    template <class F>
    F Handler(const DfmValue& v)
    {
        AnsiString name = v.AsIdent();
        const std::any* h = handlers_ ? handlers_->Find(name.str()) : nullptr;
        if (!h) Fail("unknown handler '" + name + "'", v.line);
        const F* fn = std::any_cast<F>(h);
        if (!fn) Fail("handler '" + name + "' has the wrong signature", v.line);
        return *fn;
    }
    // A property naming another component: set once every component exists.
    void Reference(const DfmValue& v, std::function<void(TComponent*)> set);
    TComponent* Root() const { return root_; }
    [[noreturn]] void Fail(const AnsiString& msg, int line) const;

private:
    void LoadInto(TComponent* target, const DfmObject& obj);
    TComponent* root_;
    const THandlerTable* handlers_;
    AnsiString source_;
    std::vector<std::pair<DfmValue, std::function<void(TComponent*)>>> fixups_;
};

using ComponentFactory = std::function<TComponent*(TComponent* owner)>;
// The classes that resources may name; the layer registers its own, programs may add theirs.
void RegisterComponentClass(const char* name, ComponentFactory factory);
TComponent* CreateComponentOfClass(const AnsiString& name, TComponent* owner); // null when unknown

// An identifier value looked up in a table of names; false when it is none of them.
template <class E, size_t N>
bool IdentValue(const DfmValue& v, const std::pair<const char*, E> (&names)[N], E& out)
{
    for (const auto& [name, e] : names)
        if (v.AsIdent() == name) { out = e; return true; }
    return false;
}

// Font properties ("Name", "Height", "Style", ...) shared by controls and dialogs.
bool SetFontProperty(TFont& font, const AnsiString& name, const DfmValue& v);
void GetFontProperties(const TFont& font, const AnsiString& prefix, std::vector<std::pair<AnsiString, DfmValue>>& out);

// The text of a form resource compiled into the program (":/forms/<unit>.dfm").
std::string FormResourceText(const AnsiString& unit);
// That resource parsed (a syntax error raises EFormResourceError, as ParseDfm does).
const DfmObject& ParsedFormResource(const AnsiString& unit);

} // namespace vcl
