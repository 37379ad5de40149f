/*
 * Finds the folder this code was loaded from, opens a library there by absolute path and keeps the
 * function table its entry point returns. OnDemandLibraryState runs that chain at most once, under
 * its mutex, and later calls get the stored result. A test path therefore has to be set before the
 * first open().
 */
#include "core/feature_library.h"

#include "flog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace featurelibrary {

QString codeDirectory()
{
    // dladdr() names the object file that contains an address, here that of this very function.
    // canonicalPath() then drops the file name and resolves symbolic links.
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
    // The dlerror() call just before discards any older message, so the text read below belongs to
    // this lookup.
    void* entry = ::dlsym(handle, symbol);
    if (!entry) {
        const char* message = ::dlerror();
        error = QString::fromLocal8Bit(message ? message : "entry point not found");
    }
    return entry;
}

OnDemandLibraryState::OnDemandLibraryState(const char* fileName, const char* symbol, const char* name, const char* loss)
    : m_fileName(fileName)
    , m_symbol(symbol)
    , m_name(name)
    , m_loss(loss)
{
}

const void* OnDemandLibraryState::open(const void* (*call)(void* entry))
{
    std::lock_guard lock(m_mutex);
    // A failure is final too: later calls return null without another attempt or log line.
    if (m_openTried)
        return m_functions;
    m_openTried = true;
    const QString file = m_pathForTesting.isEmpty() ? pathBesideCode(QString::fromUtf8(m_fileName)) : m_pathForTesting;
    if (void* entry = openEntryPoint(file, m_symbol, m_error)) {
        // Runs with the mutex held, so the entry point must not call back into this object, or it
        // would deadlock.
        m_functions = call(entry);
        if (!m_functions)
            m_error = QStringLiteral("the entry point offers no functions");
    }
    if (!m_functions) {
        FLOG_ERROR << m_name << " cannot be opened: " << m_loss << flog::makeField("path", file)
                   << flog::makeField("error", m_error);
        return nullptr;
    }
    FLOG_INFO << "opened " << m_name << flog::makeField("path", file);
    return m_functions;
}

QString OnDemandLibraryState::error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

QString OnDemandLibraryState::path() const { return pathBesideCode(QString::fromUtf8(m_fileName)); }

void OnDemandLibraryState::setPathForTesting(const QString& path)
{
    std::lock_guard lock(m_mutex);
    m_pathForTesting = path;
}

} // namespace featurelibrary
