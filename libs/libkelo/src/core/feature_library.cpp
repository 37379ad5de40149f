#include "core/feature_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace featurelibrary {

QString codeDirectory()
{
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&codeDirectory), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

QString pathBesideCode(const QString& fileName)
{
    const QString directory = codeDirectory();
    return directory.isEmpty() ? QString() : QDir(directory).filePath(fileName);
}

void* openEntryPoint(const QString& path, const char* symbol, QString& error)
{
    if (path.isEmpty()) {
        error = QStringLiteral("the folder of the client's code is unknown");
        return nullptr;
    }
    if (!QFileInfo(path).isAbsolute()) {
        error = QStringLiteral("not an absolute path");
        return nullptr;
    }
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = ::dlerror();
        error = QString::fromLocal8Bit(message ? message : "dlopen failed");
        return nullptr;
    }
    ::dlerror();
    void* entry = ::dlsym(handle, symbol);
    if (!entry) {
        const char* message = ::dlerror();
        error = QString::fromLocal8Bit(message ? message : "entry point not found");
    }
    return entry;
}

} // namespace featurelibrary
