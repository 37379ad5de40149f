/*
 * Finds a library beside the code that uses it, opens it and keeps the table its entry point
 * returns. The first call of functions() does this work under the mutex and stores the outcome,
 * which later calls return unchanged, whether it is a table or null.
 */
#include "feature_loader.h"

#include "flog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace featurelibrary {

QString codeDirectoryOf(const void* address)
{
    Dl_info info {};
    if (::dladdr(address, &info) == 0 || !info.dli_fname)
        return QString();
    // Resolves symbolic links, so the folder is the one that holds the real file; empty if that
    // file no longer exists.
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

QString pathBesideCodeOf(const void* address, const QString& fileName)
{
    const QString directory = codeDirectoryOf(address);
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
    // The dlerror() call just before drops any older message, so the one read below belongs to
    // this lookup.
    void* entry = ::dlsym(handle, symbol);
    if (!entry) {
        const char* message = ::dlerror();
        error = QString::fromLocal8Bit(message ? message : "entry point not found");
    }
    return entry;
}

OnceOpenedLibrary::OnceOpenedLibrary(
    QString (*defaultPath)(), const char* entrySymbol, const char* refused, const char* opened)
    : m_defaultPath(defaultPath)
    , m_entrySymbol(entrySymbol)
    , m_refused(refused)
    , m_opened(opened)
{
}

const void* OnceOpenedLibrary::functions(const std::function<void(const void*)>& opened)
{
    // Held through the opening and the callback, so other threads wait for the result. The mutex
    // is not recursive: |opened| must not call functions(), withFunctions() or error() on this
    // object.
    std::lock_guard lock(m_mutex);
    if (m_openTried)
        return m_functions;
    // Set before the attempt, so a failure counts as the one try too.
    m_openTried = true;
    const QString path = m_pathForTesting.isEmpty() ? m_defaultPath() : m_pathForTesting;
    using Entry = const void* (*)();
    if (const auto entry = reinterpret_cast<Entry>(openEntryPoint(path, m_entrySymbol, m_error))) {
        m_functions = entry();
        // The library opened here but gave no table; openEntryPoint() left no reason, so one is
        // set.
        if (!m_functions)
            m_error = QStringLiteral("the entry point offers no functions");
    }
    if (!m_functions) {
        FLOG_ERROR << m_refused << flog::makeField("path", path) << flog::makeField("error", m_error);
        return nullptr;
    }
    FLOG_INFO << m_opened << flog::makeField("path", path);
    if (opened)
        opened(m_functions);
    return m_functions;
}

QString OnceOpenedLibrary::error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

// Needs no lock, since the pointer is const after construction.
QString OnceOpenedLibrary::path() const { return m_defaultPath(); }

void OnceOpenedLibrary::setPathForTesting(const QString& path)
{
    std::lock_guard lock(m_mutex);
    m_pathForTesting = path;
}

} // namespace featurelibrary
