#include "Streaming.h"

#include "vcl/FileStream.h"
#include "vcl/FormReader.h"

#include <memory>
#include <string_view>

namespace vcl {

// Layout: "TPF0", class name, component name (each a byte count and bytes), then the
// properties as name + tag + value, ended by an empty name. Tags: 1 int32, 2 string
// (uint32 count + UTF-8 bytes), 3 identifier, 4 set (count + identifiers), 5 false, 6 true.
namespace {
enum Tag : uint8_t { tInt = 1, tString = 2, tIdent = 3, tSet = 4, tFalse = 5, tTrue = 6 };

void putByte(std::string& out, uint8_t b) { out += static_cast<char>(b); }
void putU32(std::string& out, uint32_t v) { for (int i = 0; i < 4; ++i) putByte(out, static_cast<uint8_t>(v >> (8 * i))); }
void putShort(std::string& out, const AnsiString& s)
{
    if (s.Length() > 255) throw EFilerError("name too long for a component stream: " + s);
    putByte(out, static_cast<uint8_t>(s.Length()));
    out += s.str();
}

class Reader {
public:
    explicit Reader(std::string_view data) : d_(data) {}
    uint8_t byte()
    {
        if (p_ >= d_.size()) fail();
        return static_cast<uint8_t>(d_[p_++]);
    }
    uint32_t u32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(byte()) << (8 * i);
        return v;
    }
    AnsiString bytes(size_t n)
    {
        if (n > d_.size() - p_) fail();
        AnsiString s(d_.data() + p_, n);
        p_ += n;
        return s;
    }
    AnsiString shortString() { return bytes(byte()); }
    [[noreturn]] static void fail() { throw EReadError("Stream read error"); }

private:
    std::string_view d_;
    size_t p_ = 0;
};

std::string readAll(TStream& stream)
{
    int64_t size = stream.Size - stream.Position;
    if (size < 0 || size > 16 * 1024 * 1024) throw EReadError("Stream read error");
    std::string data(static_cast<size_t>(size), '\0');
    if (size) stream.ReadBuffer(data.data(), static_cast<int>(size));
    return data;
}
} // namespace

void WriteComponent(TStream& stream, const TComponent& component)
{
    std::string out = "TPF0";
    putShort(out, component.ClassName());
    putShort(out, component.Name);
    std::vector<std::pair<AnsiString, DfmValue>> props;
    component.GetStreamedProperties(props);
    for (const auto& [name, v] : props) {
        putShort(out, name);
        switch (v.kind) {
        case DfmValue::Integer: putByte(out, tInt); putU32(out, static_cast<uint32_t>(v.i)); break;
        case DfmValue::String: putByte(out, tString); putU32(out, static_cast<uint32_t>(v.s.Length())); out += v.s.str(); break;
        case DfmValue::Ident:
            if (v.s == "True" || v.s == "False") putByte(out, v.s == "True" ? tTrue : tFalse);
            else { putByte(out, tIdent); putShort(out, v.s); }
            break;
        case DfmValue::SetOf:
            putByte(out, tSet);
            putByte(out, static_cast<uint8_t>(v.names.size()));
            for (const auto& n : v.names) putShort(out, n);
            break;
        default: throw EFilerError("property '" + name + "' cannot be streamed");
        }
    }
    putByte(out, 0);
    stream.WriteBuffer(out.data(), static_cast<int>(out.size()));
}

void ReadComponent(TStream& stream, TComponent& component)
{
    const std::string data = readAll(stream);
    Reader r(data);
    if (r.bytes(4) != "TPF0") Reader::fail();
    AnsiString className = r.shortString();
    if (className != component.ClassName()) throw EReadError("Stream holds a " + className + ", not a " + component.ClassName());
    r.shortString(); // the name stays the component's own
    std::vector<DfmProp> props;
    for (;;) {
        AnsiString name = r.shortString();
        if (name.IsEmpty()) break;
        if (name == "Name") Reader::fail(); // the name stays the component's own here too
        DfmProp p;
        p.name = name;
        switch (r.byte()) {
        case tInt: p.value = DfmValue::Int(static_cast<int32_t>(r.u32())); break;
        case tString: p.value = DfmValue::Str(r.bytes(r.u32())); break;
        case tIdent: p.value = DfmValue::Id(r.shortString()); break;
        case tFalse: p.value = DfmValue::Bool(false); break;
        case tTrue: p.value = DfmValue::Bool(true); break;
        case tSet: {
            std::vector<AnsiString> names;
            for (int n = r.byte(); n > 0; --n) names.push_back(r.shortString());
            p.value = DfmValue::Names(names);
            break;
        }
        default: Reader::fail();
        }
        props.push_back(std::move(p));
    }
    // Everything is tried on a scratch component first, so a bad stream changes nothing.
    std::unique_ptr<TComponent> scratch(CreateComponentOfClass(component.ClassName(), nullptr));
    if (!scratch) throw EReadError(AnsiString("Class ") + component.ClassName() + " not found");
    TFormLoader loader(nullptr, nullptr, "stream");
    try {
        loader.Apply(scratch.get(), props);
    } catch (const EFormResourceError& e) {
        throw EReadError("Error reading " + className + ": " + e.Message);
    }
    loader.Apply(&component, props);
}

} // namespace vcl
