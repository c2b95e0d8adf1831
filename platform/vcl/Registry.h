// TRegistry over the registry stand-in (win/Registry.h).
#pragma once

#include "vcl/Property.h"
#include "vcl/System.h"
#include "win/Registry.h"

namespace vcl {

class TStringList;

class TRegistry {
public:
    TRegistry() = default;                          // root HKEY_CURRENT_USER
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;
    virtual ~TRegistry() = default;

    HKEY GetRootKey() const { return root_; }
    void SetRootKey(HKEY root);                     // closes the open key
    VCL_PROP(TRegistry, HKEY, RootKey);
    AnsiString GetCurrentPath() const { return open_ ? AnsiString(path_) : AnsiString(); }
    VCL_READONLY(TRegistry, AnsiString, CurrentPath);

    // Keys: a leading "\" starts from the root, anything else from the open key.
    bool OpenKey(const AnsiString& key, bool CanCreate);
    void CloseKey();
    bool DeleteKey(const AnsiString& key);
    bool KeyExists(const AnsiString& key);
    void GetKeyNames(TStringList* list);            // subkeys of the open key

    // Values of the open key.
    bool ValueExists(const AnsiString& name);
    AnsiString ReadString(const AnsiString& name);  // "" when missing or not a string
    int ReadInteger(const AnsiString& name);        // ERegistryException when missing or not a DWORD
    bool ReadBool(const AnsiString& name);
    void WriteString(const AnsiString& name, const AnsiString& value);
    void WriteInteger(const AnsiString& name, int value);
    void WriteBool(const AnsiString& name, bool value);
    bool DeleteValue(const AnsiString& name);
    void GetValueNames(TStringList* list);

private:
    std::string resolve(const AnsiString& key) const;
    void write(const AnsiString& name, const win::reg::Value& value);

    HKEY root_ = HKEY_CURRENT_USER;
    bool open_ = false;
    std::string path_; // of the open key, no leading "\"
};

} // namespace vcl
