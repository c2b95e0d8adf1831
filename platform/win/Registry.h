// The registry stand-in: HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE as two text files in
// the platform folder, in the registry export layout ("REGEDIT4"). Key and value names
// are case-insensitive and keep the case they were created with. Every change is
// written to its file at once (temporary file, fsync, rename); a file changed on disk by
// another process is read again. Lines of a file that do not parse are skipped; before
// such a file is first rewritten, its text is kept in a new "<file>.bad" (".bad.1", ...).
// A hive file that cannot be read is never replaced: every change to it fails.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using HKEY = uint32_t;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

namespace win::reg {

enum class ValueType { String, DWord, Other };

struct Value {
    ValueType type = ValueType::String;
    std::string s;    // String: the text. Other: the file's text after "=", kept as it is.
    uint32_t dw = 0;  // DWord

    static Value Str(std::string text) { return {ValueType::String, std::move(text), 0}; }
    static Value DWord(uint32_t v) { return {ValueType::DWord, {}, v}; }
    friend bool operator==(const Value&, const Value&) = default;
};

// Key paths are "A\B\C": backslash separated, no leading backslash, "" is the hive's root.
// An unknown root or a malformed path (empty part, control characters, more than 512 levels)
// fails.
bool KeyExists(HKEY root, const std::string& path);
bool CreateKey(HKEY root, const std::string& path);      // with its parents; true if it exists
bool DeleteKey(HKEY root, const std::string& path);      // with its subkeys; not the root
std::vector<std::string> SubKeyNames(HKEY root, const std::string& path);
std::vector<std::string> ValueNames(HKEY root, const std::string& path);
std::optional<Value> GetValue(HKEY root, const std::string& path, const std::string& name);
// The key must exist. Values of type Other are only ever read from a file, never set.
bool SetValue(HKEY root, const std::string& path, const std::string& name, const Value& value);
bool DeleteValue(HKEY root, const std::string& path, const std::string& name);

// Full path of the hive's file ("" for an unknown root).
std::string HiveFile(HKEY root);
// Forgets what was read, as a fresh process would.
void DropCache();
// Test hook: called after the temporary file is written and before it replaces the hive.
// An exception it throws leaves the old file in place and propagates.
void SetBeforeRenameHook(std::function<void()> hook);

} // namespace win::reg
