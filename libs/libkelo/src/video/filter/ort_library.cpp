#include "video/filter/ort_library.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace {

QString& overridePath()
{
    static QString path;
    return path;
}

OrtLibrary::Loaded open()
{
    OrtLibrary::Loaded loaded;
    loaded.path = overridePath().isEmpty() ? OrtLibrary::defaultPath() : overridePath();
    // Kept open for the life of the process: the runtime's environment and
    // threads are ended at exit, never unloaded.
    void* handle = ::dlopen(loaded.path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = ::dlerror();
        loaded.error = QString::fromLocal8Bit(message ? message : "dlopen failed");
        return loaded;
    }
    using GetApiBase = const OrtApiBase* (*)();
    ::dlerror();
    auto entry = reinterpret_cast<GetApiBase>(::dlsym(handle, "OrtGetApiBase"));
    if (!entry) {
        const char* message = ::dlerror();
        loaded.error = QString::fromLocal8Bit(message ? message : "OrtGetApiBase not found");
        return loaded;
    }
    loaded.apiBase = entry();
    if (!loaded.apiBase)
        loaded.error = QStringLiteral("OrtGetApiBase returned no API base");
    return loaded;
}

} // namespace

const OrtLibrary::Loaded& OrtLibrary::load()
{
    static const Loaded loaded = open();
    return loaded;
}

QString OrtLibrary::defaultPath()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(program).absolutePath() + QStringLiteral("/libonnxruntime.so.1");
}

void OrtLibrary::setPathForTesting(const QString& path) { overridePath() = path; }
