#include "win/Registry.h"

#include "win/Files.h"
#include "win/InputFile.h"
#include "win/PlatformDir.h"

#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

namespace win::reg {

namespace {

// ---- the tree -------------------------------------------------------------------------

struct NamedValue {
    std::string name; // as created
    Value value;
};

struct KeyData {
    std::string path; // as created, "" for the root
    std::map<std::string, NamedValue> values; // by folded name
};

// Orders paths part by part: the separator sorts before every other byte, so a key's
// descendants follow it as one run of paths starting with key + separator (byte order
// would put "a\b-" between "a\b" and "a\b\c").
struct PathLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        auto rank = [](char c) { return c == '\\' ? 0 : static_cast<unsigned char>(c) + 1; };
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [&](char x, char y) { return rank(x) < rank(y); });
    }
};

// Flat: keys by folded full path.
using Hive = std::map<std::string, KeyData, PathLess>;

std::string fold(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toCaseFolded().toUtf8().toStdString();
}

// The registry's own limit. Every level of a key is a key of its own holding its whole path,
// in memory and as a line of the file, so a path much deeper would grow with its square.
constexpr size_t kMaxLevels = 512;

bool splitPath(const std::string& path, std::vector<std::string>& parts)
{
    parts.clear();
    if (path.empty()) return true;
    size_t start = 0;
    while (true) {
        if (parts.size() == kMaxLevels) return false;
        size_t end = path.find('\\', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty()) return false;
        for (unsigned char c : part)
            if (c < 0x20 || c == 0x7f) return false;
        parts.push_back(std::move(part));
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

Hive emptyHive()
{
    Hive h;
    h[""] = KeyData{};
    return h;
}

// Creates the key with its parents; returns it. The parts are valid. Only the missing levels
// are made: a file lists each key after its parent, and looking at every level of every line
// again would cost a deep tree the cube of its depth.
KeyData& createKey(Hive& hive, const std::vector<std::string>& parts)
{
    std::string folded;
    std::vector<size_t> ends; // of each level's path in folded
    for (const std::string& part : parts) {
        folded += (folded.empty() ? "" : "\\") + fold(part);
        ends.push_back(folded.size());
    }
    // The deepest level there is; all above it are there too.
    size_t level = parts.size();
    auto found = hive.end();
    while (level > 0 && (found = hive.find(folded.substr(0, ends[level - 1]))) == hive.end()) --level;
    KeyData* key = level > 0 ? &found->second : &hive[""];
    for (; level < parts.size(); ++level) {
        KeyData& child = hive[folded.substr(0, ends[level])];
        child.path = key->path.empty() ? parts[level] : key->path + "\\" + parts[level];
        key = &child;
    }
    return *key;
}

std::string foldedPath(const std::vector<std::string>& parts)
{
    std::string r;
    for (const std::string& p : parts) r += (r.empty() ? "" : "\\") + fold(p);
    return r;
}

const KeyData* findKey(const Hive& hive, const std::string& path)
{
    std::vector<std::string> parts;
    if (!splitPath(path, parts)) return nullptr;
    auto it = hive.find(foldedPath(parts));
    return it == hive.end() ? nullptr : &it->second;
}

KeyData* findKey(Hive& hive, const std::string& path)
{
    return const_cast<KeyData*>(findKey(std::as_const(hive), path));
}

const char* hiveName(HKEY root)
{
    switch (root) {
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    default: return nullptr;
    }
}

// ---- the file layout ------------------------------------------------------------------

void appendQuoted(std::string& out, const std::string& s)
{
    out += '"';
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    out += '"';
}

std::string serialize(const Hive& hive, const std::string& name)
{
    std::string out = "REGEDIT4\n\n";
    for (const auto& [folded, key] : hive) {
        if (folded.empty() && key.values.empty()) continue;
        out += '[' + name + (key.path.empty() ? "" : "\\" + key.path) + "]\n";
        for (const auto& [vf, nv] : key.values) {
            if (nv.name.empty()) out += '@';
            else appendQuoted(out, nv.name);
            out += '=';
            switch (nv.value.type) {
            case ValueType::String: appendQuoted(out, nv.value.s); break;
            case ValueType::DWord: {
                char buf[16];
                std::snprintf(buf, sizeof buf, "dword:%08x", nv.value.dw);
                out += buf;
                break;
            }
            case ValueType::Other: out += nv.value.s; break;
            }
            out += '\n';
        }
        out += '\n';
    }
    return out;
}

// Reads a quoted text starting at line[pos] == '"'; pos ends after the closing quote.
bool readQuoted(const std::string& line, size_t& pos, std::string& out)
{
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') { ++pos; return true; }
        if (c != '\\') { out += c; continue; }
        if (++pos >= line.size()) return false;
        switch (line[pos]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        default: return false;
        }
    }
    return false;
}

bool parseHex32(const std::string& s, uint32_t& out)
{
    if (s.size() != 8) return false;
    out = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        out = out << 4 | static_cast<uint32_t>(d);
    }
    return true;
}

// Reads every line it can. A line that does not parse is skipped, and so are the values
// under a key line that does not parse (their key is unknown); returns false when any
// line was skipped.
bool parse(const std::string& text, const std::string& name, Hive& hive)
{
    hive = emptyHive();
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
        }
    }
    if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
    // Without its header the first line is read like the others.
    const bool header = !lines.empty() && lines[0] == "REGEDIT4";
    bool sound = header;

    const std::string foldedName = fold(name);
    KeyData* key = nullptr;
    auto keyLine = [&](const std::string& line) -> KeyData* {
        if (line.size() < 2 || line.back() != ']') return nullptr;
        std::string inner = line.substr(1, line.size() - 2);
        size_t sep = inner.find('\\');
        if (fold(inner.substr(0, sep)) != foldedName) return nullptr;
        std::vector<std::string> parts;
        if (!splitPath(sep == std::string::npos ? "" : inner.substr(sep + 1), parts)) return nullptr;
        if (sep != std::string::npos && parts.empty()) return nullptr;
        return &createKey(hive, parts);
    };
    // Reads the value starting on line i into the open key; i ends on its last line.
    auto valueLine = [&](size_t& i) {
        const std::string& line = lines[i];
        size_t pos = 0;
        std::string valueName;
        if (line[0] == '@') pos = 1;
        else if (line[0] != '"' || !readQuoted(line, pos, valueName)) return false;
        if (pos >= line.size() || line[pos] != '=') return false;
        ++pos;
        Value value;
        if (pos < line.size() && line[pos] == '"') {
            if (!readQuoted(line, pos, value.s) || pos != line.size()) return false;
        } else if (line.compare(pos, 6, "dword:") == 0) {
            value.type = ValueType::DWord;
            if (!parseHex32(line.substr(pos + 6), value.dw)) return false;
        } else {
            // hex:, hex(2): and the like; kept verbatim, continuation lines included.
            value.type = ValueType::Other;
            value.s = line.substr(pos);
            if (value.s.empty() || value.s[0] == '-') return false;
            size_t last = i;
            while (value.s.back() == '\\') {
                // Every line left ends in a continuation, so none of them can parse either:
                // skipping them all keeps a file of such lines from being scanned from each.
                if (++last >= lines.size()) {
                    i = lines.size() - 1;
                    return false;
                }
                value.s += '\n' + lines[last];
            }
            i = last;
        }
        key->values[fold(valueName)] = NamedValue{valueName, std::move(value)};
        return true;
    };
    for (size_t i = header ? 1 : 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == ';') continue;
        bool ok;
        if (line[0] == '[') ok = (key = keyLine(line)) != nullptr;
        else ok = key && valueLine(i);
        sound = sound && ok;
    }
    return sound;
}

// ---- files and the cache --------------------------------------------------------------

struct FileId {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    bool operator==(const FileId& o) const
    {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size
            && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

FileId fileId(const std::string& path)
{
    FileId id;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return id;
    id.exists = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    id.mtime = st.st_mtim;
    return id;
}

struct Cached {
    Hive hive;
    // The file's text when some lines did not parse: kept aside before the file is replaced.
    std::optional<std::string> flawed;
    bool unreadable = false; // what the file holds is unknown: it is never replaced
    FileId id;
};

std::recursive_mutex mutex;
std::map<std::string, Cached> cache; // by file path
std::function<void()> beforeRename;

// Only a regular file is read: anything else at the hive's path fails.
bool readHive(const std::string& path, std::string& text)
{
    int fd = OpenInputFile(path.c_str());
    if (fd < 0) return false;
    text.clear();
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return n == 0;
}

// Keeps the text of a flawed hive in the first free "<hive>.bad", "<hive>.bad.1", ...:
// an earlier copy is never overwritten.
bool keepAside(const std::string& path, const std::string& text)
{
    for (int n = 0;; ++n) {
        const std::string aside = path + ".bad" + (n ? "." + std::to_string(n) : "");
        int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (!ok) ::unlink(aside.c_str());
        return ok;
    }
}

void setString(Hive& hive, const std::string& path, const char* name, const std::string& text)
{
    std::vector<std::string> parts;
    splitPath(path, parts);
    createKey(hive, parts).values[fold(name)] = NamedValue{name, Value::Str(text)};
}

// What Windows itself would have put there.
Hive seeded(HKEY root)
{
    Hive h = emptyHive();
    if (root == HKEY_LOCAL_MACHINE) {
        const std::string windows = WindowsFolder();
        setString(h, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "SystemRoot", windows);
        setString(h, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Setup", "SysDir", windows + "/System");
    } else {
        setString(h, "Control Panel\\desktop", "TileWallpaper", "0");
        setString(h, "Control Panel\\desktop", "Wallpaper", "");
        const std::string folders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
        setString(h, folders, "Desktop", DesktopFolder());
        setString(h, folders, "Programs", ProgramsFolder());
    }
    return h;
}

// The hive as the file has it now. Call with the mutex held.
Cached* load(HKEY root, std::string& path)
{
    const char* name = hiveName(root);
    if (!name) return nullptr;
    path = PlatformDir() + "/" + name + ".reg";
    FileId id = fileId(path);
    auto it = cache.find(path);
    if (it != cache.end() && id.exists && it->second.id == id) return &it->second;

    Cached c;
    if (!id.exists) {
        c.hive = seeded(root);
        if (ReplaceFileContents(path, serialize(c.hive, name), beforeRename)) id = fileId(path);
    } else {
        std::string text;
        if (!readHive(path, text)) {
            c.hive = emptyHive();
            c.unreadable = true;
        } else if (!parse(text, name, c.hive)) {
            c.flawed = std::move(text);
        }
    }
    c.id = id;
    return &(cache[path] = std::move(c));
}

enum class Change { Failed, None, Done };

template <class F>
bool modify(HKEY root, F&& change)
{
    std::lock_guard lock(mutex);
    std::string path;
    Cached* c = load(root, path);
    if (!c || c->unreadable) return false;
    Hive copy = c->hive;
    Change r = change(copy);
    if (r != Change::Done) return r == Change::None;
    // The rewrite drops the lines that did not parse; they are kept aside first, once.
    if (c->flawed) {
        if (!keepAside(path, *c->flawed)) return false;
        c->flawed.reset();
    }
    // The cache takes the new tree only once the file has it.
    if (!ReplaceFileContents(path, serialize(copy, hiveName(root)), beforeRename)) return false;
    c->hive = std::move(copy);
    c->id = fileId(path);
    return true;
}

template <class F>
auto inspect(HKEY root, F&& read) -> decltype(read(std::declval<const Hive&>()))
{
    std::lock_guard lock(mutex);
    std::string path;
    Cached* c = load(root, path);
    if (!c) return {};
    return read(c->hive);
}

} // namespace

bool KeyExists(HKEY root, const std::string& path)
{
    return inspect(root, [&](const Hive& h) { return findKey(h, path) != nullptr; });
}

bool CreateKey(HKEY root, const std::string& path)
{
    std::vector<std::string> parts;
    if (!splitPath(path, parts)) return false;
    return modify(root, [&](Hive& h) {
        if (h.count(foldedPath(parts))) return Change::None;
        createKey(h, parts);
        return Change::Done;
    });
}

bool DeleteKey(HKEY root, const std::string& path)
{
    std::vector<std::string> parts;
    if (!splitPath(path, parts) || parts.empty()) return false;
    return modify(root, [&](Hive& h) {
        const std::string folded = foldedPath(parts);
        auto it = h.find(folded);
        if (it == h.end()) return Change::Failed;
        const std::string prefix = folded + "\\";
        auto end = std::next(it);
        while (end != h.end() && end->first.compare(0, prefix.size(), prefix) == 0) ++end;
        h.erase(it, end);
        return Change::Done;
    });
}

std::vector<std::string> SubKeyNames(HKEY root, const std::string& path)
{
    return inspect(root, [&](const Hive& h) {
        std::vector<std::string> names;
        std::vector<std::string> parts;
        if (!splitPath(path, parts)) return names;
        const std::string folded = foldedPath(parts);
        auto it = h.find(folded);
        if (it == h.end()) return names;
        const std::string prefix = folded.empty() ? "" : folded + "\\";
        const size_t skip = it->second.path.empty() ? 0 : it->second.path.size() + 1;
        for (++it; it != h.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
            if (it->first.find('\\', prefix.size()) == std::string::npos)
                names.push_back(it->second.path.substr(skip));
        return names;
    });
}

std::vector<std::string> ValueNames(HKEY root, const std::string& path)
{
    return inspect(root, [&](const Hive& h) {
        std::vector<std::string> names;
        if (const KeyData* key = findKey(h, path))
            for (const auto& [f, nv] : key->values) names.push_back(nv.name);
        return names;
    });
}

std::optional<Value> GetValue(HKEY root, const std::string& path, const std::string& name)
{
    return inspect(root, [&](const Hive& h) -> std::optional<Value> {
        const KeyData* key = findKey(h, path);
        if (!key) return std::nullopt;
        auto it = key->values.find(fold(name));
        if (it == key->values.end()) return std::nullopt;
        return it->second.value;
    });
}

bool SetValue(HKEY root, const std::string& path, const std::string& name, const Value& value)
{
    if (value.type == ValueType::Other) return false;
    return modify(root, [&](Hive& h) {
        KeyData* key = findKey(h, path);
        if (!key) return Change::Failed;
        auto it = key->values.find(fold(name));
        if (it == key->values.end()) key->values[fold(name)] = NamedValue{name, value};
        else if (it->second.value == value) return Change::None;
        else it->second.value = value; // keeps the name's first spelling
        return Change::Done;
    });
}

bool DeleteValue(HKEY root, const std::string& path, const std::string& name)
{
    return modify(root, [&](Hive& h) {
        KeyData* key = findKey(h, path);
        if (!key || key->values.erase(fold(name)) == 0) return Change::Failed;
        return Change::Done;
    });
}

std::string HiveFile(HKEY root)
{
    const char* name = hiveName(root);
    return name ? PlatformDir() + "/" + name + ".reg" : std::string();
}

void DropCache()
{
    std::lock_guard lock(mutex);
    cache.clear();
}

void SetBeforeRenameHook(std::function<void()> hook)
{
    std::lock_guard lock(mutex);
    beforeRename = std::move(hook);
}

} // namespace win::reg
