// Any bytes as each hive file of a private platform folder, read as a fresh process reads it:
// every key and value enumerated and read as the settings loader reads them, then one value
// written back as the settings writer does. The rewrite must keep everything that was read,
// a flawed file must be kept aside whole, and the hive read again from the new file must be
// the one that was written.
#include "vcl/Registry.h"
#include "win/Registry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using win::reg::Value;

struct Key {
    std::string path;
    std::vector<std::pair<std::string, Value>> values;
    bool operator==(const Key&) const = default;
};
using Tree = std::vector<Key>;

void check(bool ok)
{
    if (!ok) __builtin_trap();
}

// Memory-backed where there is one: every input is written and renamed twice. Removed at
// the end of the run.
struct PlatformFolder {
    fs::path dir;
    PlatformFolder()
    {
        std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        std::string pattern = base + "/fuzz-hive-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        setenv("ZEMBRANT_PLATFORM_DIR", pattern.c_str(), 1);
        dir = pattern;
    }
    ~PlatformFolder()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Every key under path, depth first, with its values; each value also read as the settings
// loader reads it, through TRegistry.
void readKey(HKEY root, const std::string& path, Tree& tree)
{
    Key key{path, {}};
    vcl::TRegistry reg;
    reg.RootKey = root;
    check(reg.OpenKey(vcl::AnsiString("\\" + path), false));
    for (const std::string& name : win::reg::ValueNames(root, path)) {
        auto value = win::reg::GetValue(root, path, name);
        check(value.has_value());
        const vcl::AnsiString text = reg.ReadString(vcl::AnsiString(name));
        check(text.str() == (value->type == win::reg::ValueType::String ? value->s : std::string()));
        try {
            check(static_cast<uint32_t>(reg.ReadInteger(vcl::AnsiString(name))) == value->dw
                  && value->type == win::reg::ValueType::DWord);
        } catch (const vcl::ERegistryException&) {
            check(value->type != win::reg::ValueType::DWord);
        }
        key.values.emplace_back(name, std::move(*value));
    }
    tree.push_back(std::move(key));
    for (const std::string& child : win::reg::SubKeyNames(root, path))
        readKey(root, path.empty() ? child : path + "\\" + child, tree);
}

Tree readHive(HKEY root)
{
    win::reg::DropCache();
    Tree tree;
    readKey(root, "", tree);
    return tree;
}

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void readAndRewrite(HKEY root, const std::string& input)
{
    const fs::path hive = win::reg::HiveFile(root);
    const fs::path aside = hive.string() + ".bad";
    for (const auto& entry : fs::directory_iterator(hive.parent_path()))
        if (entry.path().filename().string().rfind(hive.filename().string() + ".", 0) == 0) fs::remove(entry.path());
    std::ofstream(hive, std::ios::binary | std::ios::trunc) << input;

    Tree before = readHive(root);

    // The first value there is gets another number, as the settings writer writes one; a
    // hive without values gets one at its root.
    Tree expected = before;
    std::string path, name = "RWindowState";
    uint32_t number = 1;
    auto withValue = std::find_if(expected.begin(), expected.end(), [](const Key& k) { return !k.values.empty(); });
    if (withValue != expected.end()) {
        path = withValue->path;
        auto& [firstName, value] = withValue->values.front();
        name = firstName;
        number = value == Value::DWord(1) ? 2 : 1;
        value = Value::DWord(number);
    } else {
        expected.front().values.emplace_back(name, Value::DWord(number));
    }
    {
        vcl::TRegistry reg;
        reg.RootKey = root;
        check(reg.OpenKey(vcl::AnsiString("\\" + path), false));
        reg.WriteInteger(vcl::AnsiString(name), static_cast<int>(number));
    }

    check(readHive(root) == expected);
    // Lines the rewrite dropped are still in the copy beside the hive.
    if (fs::exists(aside)) check(fileText(aside) == input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const PlatformFolder folder;
    const std::string input(reinterpret_cast<const char*>(data), size);
    readAndRewrite(HKEY_CURRENT_USER, input);
    readAndRewrite(HKEY_LOCAL_MACHINE, input);
    return 0;
}
