#include "Library.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include <dlfcn.h>

namespace win {

std::string ProgramLibraryFolder()
{
    // The program's own file, known before the application object exists.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QCoreApplication::applicationDirPath().toStdString() : program.parent_path().string();
}

HMODULE LoadLibrary(const std::string& name)
{
    std::string path;
    if (name.find('/') != std::string::npos) {
        path = name;
    } else {
        QString base = QString::fromStdString(name);
        if (base.endsWith(QStringLiteral(".DLL"), Qt::CaseInsensitive)) base.chop(4);
        path = ProgramLibraryFolder() + "/lib" + base.toLower().toStdString() + ".so";
    }
    if (!QFileInfo(QString::fromStdString(path)).isFile()) return nullptr;
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    if (!module) return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

void FreeLibrary(HMODULE module)
{
    if (module) dlclose(module);
}

} // namespace win
