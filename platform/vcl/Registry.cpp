#include "vcl/Registry.h"

#include "vcl/StringList.h"

namespace vcl {

namespace {
[[noreturn]] void invalidType(const AnsiString& name)
{
    throw ERegistryException("Invalid data type for '" + name + "'");
}
} // namespace

void TRegistry::SetRootKey(HKEY root)
{
    CloseKey();
    root_ = root;
}

std::string TRegistry::resolve(const AnsiString& key) const
{
    std::string k = key.str();
    const bool fromRoot = !k.empty() && k.front() == '\\';
    if (fromRoot) k.erase(0, 1);
    while (!k.empty() && k.back() == '\\') k.pop_back();
    const std::string base = fromRoot || !open_ ? std::string() : path_;
    if (base.empty()) return k;
    return k.empty() ? base : base + "\\" + k;
}

bool TRegistry::OpenKey(const AnsiString& key, bool CanCreate)
{
    const std::string path = resolve(key);
    const bool ok = win::reg::KeyExists(root_, path) || (CanCreate && win::reg::CreateKey(root_, path));
    if (ok) {
        path_ = path;
        open_ = true;
    }
    return ok;
}

void TRegistry::CloseKey()
{
    open_ = false;
    path_.clear();
}

bool TRegistry::DeleteKey(const AnsiString& key) { return win::reg::DeleteKey(root_, resolve(key)); }

bool TRegistry::KeyExists(const AnsiString& key) { return win::reg::KeyExists(root_, resolve(key)); }

void TRegistry::GetKeyNames(TStringList* list)
{
    list->Clear();
    if (!open_) return;
    for (const std::string& n : win::reg::SubKeyNames(root_, path_)) list->Add(AnsiString(n));
}

bool TRegistry::ValueExists(const AnsiString& name)
{
    return open_ && win::reg::GetValue(root_, path_, name.str()).has_value();
}

AnsiString TRegistry::ReadString(const AnsiString& name)
{
    if (!open_) return {};
    // A value stored with another type reads as a missing one.
    auto v = win::reg::GetValue(root_, path_, name.str());
    if (!v || v->type != win::reg::ValueType::String) return {};
    return AnsiString(v->s);
}

int TRegistry::ReadInteger(const AnsiString& name)
{
    auto v = open_ ? win::reg::GetValue(root_, path_, name.str()) : std::nullopt;
    if (!v || v->type != win::reg::ValueType::DWord) invalidType(name);
    return static_cast<int32_t>(v->dw);
}

bool TRegistry::ReadBool(const AnsiString& name) { return ReadInteger(name) != 0; }

void TRegistry::write(const AnsiString& name, const win::reg::Value& value)
{
    if (!open_ || !win::reg::SetValue(root_, path_, name.str(), value))
        throw ERegistryException("Failed to set data for '" + name + "'");
}

void TRegistry::WriteString(const AnsiString& name, const AnsiString& value)
{
    write(name, win::reg::Value::Str(value.str()));
}

void TRegistry::WriteInteger(const AnsiString& name, int value)
{
    write(name, win::reg::Value::DWord(static_cast<uint32_t>(value)));
}

void TRegistry::WriteBool(const AnsiString& name, bool value) { WriteInteger(name, value ? 1 : 0); }

bool TRegistry::DeleteValue(const AnsiString& name)
{
    return open_ && win::reg::DeleteValue(root_, path_, name.str());
}

void TRegistry::GetValueNames(TStringList* list)
{
    list->Clear();
    if (!open_) return;
    for (const std::string& n : win::reg::ValueNames(root_, path_)) list->Add(AnsiString(n));
}

} // namespace vcl
