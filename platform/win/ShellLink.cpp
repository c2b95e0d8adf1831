#include "win/ShellLink.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cstring>
#include <string>

namespace win {

const GUID CLSID_ShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const GUID IID_IShellLinkA = {0x000214EE, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const GUID IID_IPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

// The escapes of a value of type string.
std::string escapeString(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    if (!out.empty() && out[0] == ' ') out.replace(0, 1, "\\s");
    return out;
}

std::string unescapeString(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) { out += s[i]; continue; }
        switch (s[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        default: out += s[i];
        }
    }
    return out;
}

// One argument of Exec: always quoted, so that every reserved character is safe; inside
// the quotes '"', '`', '$' and '\' are escaped; a literal '%' is "%%".
std::string quoteArgument(const std::string& arg)
{
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

// The first argument of an Exec value (after the string escapes are undone).
std::string firstArgument(const std::string& exec)
{
    std::string out;
    size_t i = 0;
    if (i < exec.size() && exec[i] == '"') {
        for (++i; i < exec.size() && exec[i] != '"'; ++i) {
            if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
            out += exec[i];
        }
    } else {
        while (i < exec.size() && exec[i] != ' ') out += exec[i++];
    }
    std::string plain;
    for (size_t k = 0; k < out.size(); ++k) {
        plain += out[k];
        if (out[k] == '%' && k + 1 < out.size() && out[k + 1] == '%') ++k;
    }
    return plain;
}

class ShellLink final : public IShellLinkA, public IPersistFile {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IShellLinkA) *object = static_cast<IShellLinkA*>(this);
        else if (iid == IID_IPersistFile) *object = static_cast<IPersistFile*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return ++refs_; }
    uint32_t Release() override
    {
        const uint32_t left = --refs_;
        if (!left) delete this;
        return left;
    }

    HRESULT SetPath(const char* file) override { return set(target_, file); }
    HRESULT GetPath(char* file, int size, void*, DWORD) override
    {
        if (!file || size <= 0) return E_INVALIDARG;
        if (target_.size() + 1 > static_cast<size_t>(size)) return E_FAIL;
        std::memcpy(file, target_.c_str(), target_.size() + 1);
        return target_.empty() ? S_FALSE : S_OK;
    }
    HRESULT SetDescription(const char* name) override { return set(description_, name); }
    HRESULT SetArguments(const char* arguments) override { return set(arguments_, arguments); }
    HRESULT SetIconLocation(const char* path, int) override { return set(icon_, path); }
    HRESULT SetCategories(const char* categories) override { return set(categories_, categories); }

    HRESULT Load(const WCHAR* fileName, DWORD) override
    {
        if (!fileName) return E_POINTER;
        QFile f(QString::fromUtf16(fileName));
        if (!f.open(QIODevice::ReadOnly)) return E_FAIL;
        bool inEntry = false;
        target_.clear();
        while (!f.atEnd()) {
            const std::string line = f.readLine().trimmed().toStdString();
            if (!line.empty() && line[0] == '[') inEntry = line == "[Desktop Entry]";
            else if (inEntry && line.rfind("Exec=", 0) == 0) target_ = firstArgument(unescapeString(line.substr(5)));
            else if (inEntry && line.rfind("Comment=", 0) == 0) description_ = unescapeString(line.substr(8));
            else if (inEntry && line.rfind("Icon=", 0) == 0) icon_ = unescapeString(line.substr(5));
        }
        return S_OK;
    }

    HRESULT Save(const WCHAR* fileName, BOOL) override
    {
        if (!fileName || target_.empty()) return E_INVALIDARG;
        const QString path = QString::fromUtf16(fileName);
        QString name = QFileInfo(path).fileName();
        if (name.endsWith(QStringLiteral(".desktop"))) name.chop(8);
        std::string text = "[Desktop Entry]\nType=Application\n";
        text += "Name=" + escapeString(name.toStdString()) + "\n";
        if (!description_.empty()) text += "Comment=" + escapeString(description_) + "\n";
        const std::string exec = arguments_.empty() ? quoteArgument(target_) : quoteArgument(target_) + " " + arguments_;
        text += "Exec=" + escapeString(exec) + "\n";
        text += "TryExec=" + escapeString(target_) + "\n";
        if (!icon_.empty()) text += "Icon=" + escapeString(icon_) + "\n";
        if (!categories_.empty()) text += "Categories=" + escapeString(categories_) + "\n";
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return E_FAIL;
        f.write(text.data(), static_cast<qint64>(text.size()));
        if (!f.commit()) return E_FAIL;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        return S_OK;
    }

private:
    static HRESULT set(std::string& field, const char* value)
    {
        if (!value) return E_INVALIDARG;
        field = value;
        return S_OK;
    }

    uint32_t refs_ = 1;
    std::string target_, description_, arguments_, icon_, categories_;
};

} // namespace

HRESULT CreateShellLink(REFIID iid, void** object)
{
    auto* link = new ShellLink;
    const HRESULT hr = link->QueryInterface(iid, object);
    link->Release();
    return hr;
}

} // namespace win
