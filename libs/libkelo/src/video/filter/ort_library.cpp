#include "video/filter/ort_library.h"

#include <QFileInfo>
#include <QtGlobal>
#include <cstdlib>
#include <dlfcn.h>

namespace {

const char* const kDisableReporting = "ORT_DISABLE_TELEMETRY";

// The library's usage reporting stays off ("1" turns it off, "0" does not):
// it collects details of this machine for an upload service, and its worker
// thread, started with the first environment and stopped only by the
// library's own exit handlers, could still read the library's data after
// other exit handlers had freed it. Set while the program starts, before any
// thread could read the environment and long before the library is opened.
[[maybe_unused]] const bool reportingDisabled = [] {
    ::setenv(kDisableReporting, "1", 1);
    return true;
}();

QString& overridePath()
{
    static QString path;
    return path;
}

OrtLibrary::Loaded open()
{
    OrtLibrary::Loaded loaded;
    loaded.path = OrtLibrary::path();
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

QString OrtLibrary::path() { return overridePath().isEmpty() ? defaultPath() : overridePath(); }

void OrtLibrary::setPathForTesting(const QString& path) { overridePath() = path; }
